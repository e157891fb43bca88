// The windows under a real X11 window manager (openbox on an Xvfb server and
// a session bus of the test's own): the frame hints each window gives, what the window manager
// then offers, the main window's label when minimised, and dialogs that come
// back when the window manager minimises them anyway. Skipped only where Xvfb,
// dbus-daemon, openbox, xprop, xdotool or wmctrl are not installed.

#include "gamefixture.h"
#include "xsession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>

using namespace veltrane;

namespace {

constexpr int WaitMs = 20000;

// Four knights that cover the 4x4 board: a finish that opens the result window.
const Squares Cover4 = {{1, 2}, {1, 3}, {2, 2}, {2, 3}};

QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(WaitMs))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The value of a window's property as xprop prints it, or empty when unset.
QString windowProperty(WId window, const char *name)
{
    const QString line = run(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), QString::number(window), QString(name)});
    const qsizetype equals = line.indexOf(QLatin1String(" = "));
    return equals < 0 ? QString() : line.mid(equals + 3);
}

// "Normal" or "Iconic", from ICCCM's WM_STATE, which the window manager keeps.
QString wmState(WId window)
{
    const QString out =
        run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_STATE")});
    const qsizetype at = out.indexOf(QLatin1String("window state: "));
    return at < 0 ? QString() : out.mid(at + 14).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QStringList allowedActions(WId window)
{
    return windowProperty(window, "_NET_WM_ALLOWED_ACTIONS").split(QStringLiteral(", "));
}

// The window manager has taken the window on: it has said what it allows.
bool managed(WId window)
{
    return QTest::qWaitFor(
        [window] { return !windowProperty(window, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, WaitMs);
}

void xdotool(const QStringList &args)
{
    run(QStringLiteral("xdotool"), args);
}

// The window manager has given the window the focus. Until then a request
// about it may be taken for the window that had the focus before.
bool activeWindowIs(WId window)
{
    return QTest::qWaitFor(
        [window] {
            const QString out =
                run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
            bool ok = false;
            return out.section(QLatin1Char('#'), 1).trimmed().toULongLong(&ok, 16) == window && ok;
        },
        WaitMs);
}

// Sends a request about a window until what it asks for has happened: on a
// loaded machine the window manager may still be settling the window and
// drop the first.
bool requestUntil(const QString &program, const QStringList &request,
                  const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < WaitMs) {
        run(program, request);
        if (QTest::qWaitFor(done, 2000))
            return true;
    }
    return false;
}

// Notes when Qt learns that the window manager minimised a window.
class MinimiseWatcher : public QObject
{
public:
    explicit MinimiseWatcher(QWidget *w) : m_widget(w) { w->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WindowStateChange && m_widget->isMinimized())
            seen = true;
        return false;
    }

private:
    QWidget *m_widget;
};

} // namespace

class WindowManagerTest : public QObject
{
    Q_OBJECT
public:
    explicit WindowManagerTest(QString whyNot) : m_whyNot(std::move(whyNot)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dialogFrames_data();
    void dialogFrames();
    void dialogsComeBackWhenMinimised_data();
    void dialogsComeBackWhenMinimised();
    void instructionsCloseFromTheFrame();
    void mainWindowKeepsItsButtonsAndIsLabelledVeltrane();

private:
    QDialog *dialog(const QString &name) { return m_game.child<QDialog>(qPrintable(name)); }
    void open(const QString &window);

    QString m_whyNot;
    GameFixture m_game;
};

void WindowManagerTest::initTestCase()
{
    for (const char *tool : {"xprop", "xdotool", "wmctrl"})
        if (m_whyNot.isEmpty() && QStandardPaths::findExecutable(QString(tool)).isEmpty())
            m_whyNot = QStringLiteral("%1 is not installed").arg(tool);
    if (!m_whyNot.isEmpty())
        QSKIP(qPrintable(m_whyNot));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_game.isValid());
    QVERIFY(m_game.start());
    QVERIFY(managed(m_game.form().winId()));
}

void WindowManagerTest::cleanupTestCase()
{
    m_game.stop();
}

// Each dialog is opened the player's way; the result window by a finish.
void WindowManagerTest::open(const QString &window)
{
    if (window == "ResultDlg") {
        m_game.choose(MinPuzzle, 4);
        m_game.play(Cover4);
        return;
    }
    const char *command = window == "HighDlg"    ? "cmHigh"
                          : window == "InstrDlg" ? "cmInstructions"
                                                 : "cmAbout";
    m_game.action(command)->trigger();
}

void WindowManagerTest::dialogFrames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("motifHints");
    // flags: functions and decorations given; functions: move (and close);
    // decorations: border and title, no window menu, no minimise or maximise.
    const QString titleOnly = QStringLiteral("0x3, 0x4, 0xa, 0x0, 0x0");
    const QString closeOnly = QStringLiteral("0x3, 0x24, 0xa, 0x0, 0x0");
    QTest::newRow("result: title bar only") << "ResultDlg" << titleOnly;
    QTest::newRow("records: title bar only") << "HighDlg" << titleOnly;
    QTest::newRow("about: title bar only") << "AboutBox" << titleOnly;
    QTest::newRow("instructions: close button only") << "InstrDlg" << closeOnly;
}

// What each dialog asks of the window manager, read back from the server
// while it is shown, and what openbox then allows: moving, never resizing
// or maximising.
void WindowManagerTest::dialogFrames()
{
    QFETCH(QString, window);
    QFETCH(QString, motifHints);
    QDialog *dlg = dialog(window);
    bool wasManaged = false;
    QString hints, type, state;
    QStringList actions;
    WhenShown shown(dlg, [&] {
        const WId id = dlg->winId();
        wasManaged = managed(id);
        hints = windowProperty(id, "_MOTIF_WM_HINTS");
        type = windowProperty(id, "_NET_WM_WINDOW_TYPE");
        state = windowProperty(id, "_NET_WM_STATE");
        actions = allowedActions(id);
        dlg->done(0);
    });
    open(window);
    QVERIFY(shown.fired());
    QVERIFY(!shown.strayWindow());
    QVERIFY(wasManaged);
    QCOMPARE(hints, motifHints);
    QVERIFY2(type.startsWith(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")), qPrintable(type));
    QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_MODAL")), qPrintable(state));
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")));
    for (const char *never :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        QVERIFY2(!actions.contains(QString(never)), qPrintable(actions.join(", ")));
}

void WindowManagerTest::dialogsComeBackWhenMinimised_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("throughMainWindow");
    const std::pair<const char *, const char *> windows[] = {{"result", "ResultDlg"},
                                                             {"records", "HighDlg"},
                                                             {"instructions", "InstrDlg"},
                                                             {"about", "AboutBox"}};
    for (const auto &[label, window] : windows) {
        QTest::addRow("%s minimised", label) << window << false;
        QTest::addRow("main window minimised under %s", label) << window << true;
    }
}

// openbox minimises a dialog when asked, whatever its hints, and a modal
// dialog's main window with it. The game brings both straight back, with the
// dialog still the modal window.
void WindowManagerTest::dialogsComeBackWhenMinimised()
{
    QFETCH(QString, window);
    QFETCH(bool, throughMainWindow);
    QDialog *dlg = dialog(window);
    QWidget *main = &m_game.form();
    MinimiseWatcher watcher(dlg);
    bool wasManaged = false, minimised = false, back = false, stillModal = false;
    WhenShown shown(dlg, [&] {
        wasManaged = managed(dlg->winId()) && activeWindowIs(dlg->winId());
        const WId target = throughMainWindow ? main->winId() : dlg->winId();
        minimised = requestUntil(QStringLiteral("xdotool"),
                                 {QStringLiteral("windowminimize"), QString::number(target)},
                                 [&] { return watcher.seen; });
        back = QTest::qWaitFor(
            [&] {
                return wmState(dlg->winId()) == "Normal" && wmState(main->winId()) == "Normal" &&
                       !dlg->isMinimized() && !main->isMinimized();
            },
            WaitMs);
        stillModal = QApplication::activeModalWidget() == dlg && dlg->isVisible();
        dlg->done(0);
    });
    open(window);
    QVERIFY(shown.fired());
    QVERIFY(wasManaged);
    QVERIFY2(minimised, "the window manager never minimised the dialog");
    QVERIFY(back);
    QVERIFY(stillModal);
}

// The instructions window's one frame button, Close, as openbox gives it:
// the close a pager or a task bar asks for (_NET_CLOSE_WINDOW), which openbox
// carries out as the button's, and as Alt+F4's. The request names the
// dialog, so asking again, when openbox dropped it, can close nothing else.
void WindowManagerTest::instructionsCloseFromTheFrame()
{
    QDialog *dlg = dialog("InstrDlg");
    bool closed = false;
    const QStringList actions = [&] {
        QStringList seen;
        WhenShown shown(dlg, [&] {
            if (!managed(dlg->winId()))
                return;
            seen = allowedActions(dlg->winId());
            const QString id = QStringLiteral("0x%1").arg(dlg->winId(), 0, 16);
            closed = requestUntil(QStringLiteral("wmctrl"),
                                  {QStringLiteral("-i"), QStringLiteral("-c"), id},
                                  [dlg] { return !dlg->isVisible(); });
        });
        open("InstrDlg");
        return seen;
    }();
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
    QVERIFY(closed);
}

// The main window has every frame button, and minimised it is labelled
// "Veltrane", not with its caption.
void WindowManagerTest::mainWindowKeepsItsButtonsAndIsLabelledVeltrane()
{
    QWidget *main = &m_game.form();
    const WId id = main->winId();
    const QStringList actions = allowedActions(id);
    for (const char *wanted :
         {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
          "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MOVE"})
        QVERIFY2(actions.contains(QString(wanted)), qPrintable(actions.join(", ")));
    QCOMPARE(windowProperty(id, "_NET_WM_ICON_NAME"), QStringLiteral("\"Veltrane\""));

    xdotool({QStringLiteral("windowminimize"), QString::number(id)});
    QVERIFY(QTest::qWaitFor([id] { return wmState(id) == "Iconic"; }, WaitMs));
    QVERIFY(QTest::qWaitFor([main] { return main->isMinimized(); }, WaitMs));
    QCOMPARE(windowProperty(id, "_NET_WM_VISIBLE_ICON_NAME"), QStringLiteral("\"Veltrane\""));

    xdotool({QStringLiteral("windowactivate"), QString::number(id)});
    QVERIFY(QTest::qWaitFor([id] { return wmState(id) == "Normal"; }, WaitMs));
}

int main(int argc, char *argv[])
{
    XSession session;
    if (session.isRunning())
        session.enter();
    QApplication app(argc, argv);
    WindowManagerTest test(session.isRunning() ? QString() : session.whyNot());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowmanager.moc"
