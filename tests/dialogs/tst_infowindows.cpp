// Captions, fixed texts and frames of the four dialogs, and the two windows
// of the Help menu: the instructions that keep what the player did with
// them, and the About window.

#include "about.h"
#include "dialogdriver.h"
#include "high.h"
#include "instr.h"
#include "msg.h"

#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>

using namespace veltrane;

namespace {

// What one showing of the instructions window held.
struct InstructionsShown
{
    // Stays -1 when the showing failed, a value no real page has, so a caller comparing the page
    // fails as well.
    int page = -1;
    QString maxText, minText;
    QPoint place;
    bool textReachable = false; // the shown page's text fits, or can be scrolled to
};

} // namespace

class InfoWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void fixedTexts_data();
    void fixedTexts();
    void frames_data();
    void frames();
    // Has to come after fixedTexts, since the slots run in the order declared and this one types
    // into the second memo, whose original text fixedTexts compares.
    void instructionsKeepPageTextAndPlace();
    void aboutShowsTheIconAndClosesWithEnter();

private:
    QDialog *dialog(const QString &name);
    TInstrDlg *instrDlg() { return m_game.child<TInstrDlg>("InstrDlg"); }
    TAboutBox *aboutBox() { return m_game.child<TAboutBox>("AboutBox"); }
    InstructionsShown showInstructions(const std::function<void()> &close);

    // One running game serves all the tests, so whatever a test changes in a window is still there
    // for the next one. The checks of a first showing rely on no earlier test having opened that
    // window.
    GameFixture m_game;
};

void InfoWindowsTest::initTestCase()
{
    QVERIFY(m_game.isValid());
    QVERIFY(m_game.start());
}

void InfoWindowsTest::cleanupTestCase()
{
    m_game.stop();
}

QDialog *InfoWindowsTest::dialog(const QString &name)
{
    return m_game.child<QDialog>(qPrintable(name));
}

void InfoWindowsTest::fixedTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window's caption
    QTest::addColumn<QString>("text");

    // Takes the text as a QString, so the joined memo pages pass through the same helper as the
    // short literals.
    const auto row = [](const char *name, const char *window, const char *control,
                        const QString &text) {
        QTest::newRow(name) << QString(window) << QString(control) << text;
    };
    row("result caption", "ResultDlg", "", "Veltrane Result");
    row("result button", "ResultDlg", "BitBtn1", "OK");
    row("records caption", "HighDlg", "", "Records");
    row("records left heading", "HighDlg", "Label1", "Max Knights");
    row("records right heading", "HighDlg", "Label2", "Min Knights");
    row("records button", "HighDlg", "OKBtn", "OK");
    row("instructions caption", "InstrDlg", "", "Instructions");
    // Joined with line feeds because toPlainText() separates the lines of a document that way.
    row("instructions first memo", "InstrDlg", "Memo1", MaxInstructions.join('\n'));
    row("instructions second memo", "InstrDlg", "Memo2", MinInstructions.join('\n'));
    row("instructions OK", "InstrDlg", "OKBtn", "OK");
    row("instructions Cancel", "InstrDlg", "CancelBtn", "Cancel");
    row("about caption", "AboutBox", "", "About Veltrane");
    row("about product line", "AboutBox", "ProductName", "The Veltrane Problem");
    row("about button", "AboutBox", "OKButton", "OK");
}

void InfoWindowsTest::fixedTexts()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);

    QDialog *dlg = dialog(window);
    // The dialogs are built when the game starts, so their texts are read here without showing
    // them.
    if (control.isEmpty()) {
        QCOMPARE(dlg->windowTitle(), text);
        return;
    }
    QWidget *widget = dlg->findChild<QWidget *>(control);
    QVERIFY(widget);
    if (const QTextDocument *memo = memoDocument(widget))
        QCOMPARE(memo->toPlainText(), text);
    else
        QCOMPARE(widget->property("text").toString(), text);
}

void InfoWindowsTest::frames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<bool>("hasClose");

    QTest::newRow("result: no system menu")
        << QStringLiteral("ResultDlg") << QSize(306, 93) << false;
    QTest::newRow("records: no system menu")
        << QStringLiteral("HighDlg") << QSize(204, 184) << false;
    QTest::newRow("instructions: keeps its Close")
        << QStringLiteral("InstrDlg") << QSize(356, 219) << true;
    QTest::newRow("about: no system menu")
        << QStringLiteral("AboutBox") << QSize(344, 111) << false;
}

void InfoWindowsTest::frames()
{
    QFETCH(QString, window);
    QFETCH(QSize, clientSize);
    QFETCH(bool, hasClose);

    QDialog *dlg = dialog(window);
    const Qt::WindowFlags flags = dlg->windowFlags();
    // With this hint Qt drops its default title bar controls, so the flags checked next decide
    // which ones the window asks for.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(flags.testFlag(Qt::WindowSystemMenuHint), hasClose);
    QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), hasClose);
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Equal minimum and maximum sizes are what makes the window impossible to resize.
    QCOMPARE(dlg->minimumSize(), clientSize);
    QCOMPARE(dlg->maximumSize(), clientSize);
    QCOMPARE(dlg->parentWidget(), &m_game.form());
}

// Opens the window through its menu action, records its state and only then runs `close`. The
// result therefore shows what earlier showings left behind, not what `close` does during this one.
InstructionsShown InfoWindowsTest::showInstructions(const std::function<void()> &close)
{
    InstructionsShown shown;
    TInstrDlg *dlg = instrDlg();
    WhenShown closer(dlg, [&] {
        shown.page = child<QTabWidget>(dlg, "TabbedNotebook1")->currentIndex();
        shown.maxText = child<QTextEdit>(dlg, "Memo1")->toPlainText();
        shown.minText = child<QTextEdit>(dlg, "Memo2")->toPlainText();
        shown.place = dlg->frameGeometry().topLeft();
        // Only the memo on the current page is looked at: on the hidden page a scroll bar is not
        // visible even when the text needs one.
        const auto *memo =
            shown.page == 0 ? child<QTextEdit>(dlg, "Memo1") : child<QTextEdit>(dlg, "Memo2");
        // A maximum of 0 means there is nothing to scroll, so the whole text is in view.
        shown.textReachable =
            memo->verticalScrollBar()->maximum() == 0 || memo->verticalScrollBar()->isVisible();
        close();
    });
    m_game.action("cmInstructions")->trigger();
    // QVERIFY returns without a value and cannot be used in a function that returns one, so a
    // failed showing is reported through the page number.
    if (!closer.fired() || closer.strayWindow() || closer.leftOpen())
        shown.page = -1;
    return shown;
}

// Opened at its fixed first place on the first page; the page chosen, text
// typed and the place the player left it at are still there at the next
// showings, whether it was closed by OK, Cancel or the window's Close.
void InfoWindowsTest::instructionsKeepPageTextAndPlace()
{
    TInstrDlg *dlg = instrDlg();
    const QString typed = QStringLiteral(" My own note.");
    const QPoint leftAt(120, 90);
    QTabBar *tabs = child<QTabWidget>(dlg, "TabbedNotebook1")->tabBar();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Max Knights"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Min Knights"));

    // Each memo stands at (8, 8) of the page area, which begins at (5, 26).
    QPoint memo1At, memo2At;
    const InstructionsShown first = showInstructions([&] {
        // Each memo's position is read while its own page is showing: the first before the click
        // on the second tab, the other after it.
        memo1At = child<QTextEdit>(dlg, "Memo1")->mapTo(dlg, QPoint(0, 0));
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        memo2At = child<QTextEdit>(dlg, "Memo2")->mapTo(dlg, QPoint(0, 0));
        // The cursor goes to the end first, so the note is appended and the expected text is
        // simply the original page followed by it.
        child<QTextEdit>(dlg, "Memo2")->moveCursor(QTextCursor::End);
        QTest::keyClicks(child<QTextEdit>(dlg, "Memo2"), typed);
        dlg->move(leftAt);
        child<QPushButton>(dlg, "OKBtn")->click();
    });
    QCOMPARE(first.page, 0);
    QVERIFY(first.textReachable);
    QCOMPARE(first.place, QPoint(448, 186));
    // The page area's origin plus the memo's offset: 5 + 8 = 13 and 26 + 8 = 34.
    QCOMPARE(memo1At, QPoint(13, 34));
    QCOMPARE(memo2At, QPoint(13, 34));

    const QString edited = MinInstructions.join('\n') + typed;
    // Cancel must not undo anything: the third showing still expects the edited text, the second
    // page and the same place.
    const InstructionsShown second =
        showInstructions([&] { child<QPushButton>(dlg, "CancelBtn")->click(); });
    QCOMPARE(second.page, 1);
    QVERIFY(second.textReachable);
    QCOMPARE(second.minText, edited);
    QCOMPARE(second.maxText, MaxInstructions.join('\n'));
    QCOMPARE(second.place, leftAt);

    const InstructionsShown third = showInstructions([&] { dlg->close(); });
    QCOMPARE(third.page, 1);
    QCOMPARE(third.minText, edited);
    QCOMPARE(third.place, leftAt);
}

// Centred at its first showing, the icon twice, OK focused and the default.
void InfoWindowsTest::aboutShowsTheIconAndClosesWithEnter()
{
    TAboutBox *dlg = aboutBox();
    QPoint place, centred;
    QImage programIcon, image1;
    bool okFocused = false;
    bool closedByEnter = false;
    // The checks wait until the window has closed, because a failing QVERIFY in here would return
    // only from the lambda and the test would carry on. The values are therefore copied out while
    // the window is showing.
    WhenShown closer(dlg, [&] {
        place = dlg->frameGeometry().topLeft();
        centred = centredFramePosition(dlg);
        programIcon = child<QLabel>(dlg, "ProgramIcon")->pixmap().toImage();
        image1 = child<QLabel>(dlg, "Image1")->pixmap().toImage();
        okFocused = QApplication::focusWidget() == child<QPushButton>(dlg, "OKButton");
        QWidget *focused = QApplication::focusWidget();
        // The key goes to the focused widget, as a real key press would, and to the dialog only
        // when nothing has the focus.
        QTest::keyClick(focused ? focused : dlg, Qt::Key_Return);
        closedByEnter = !dlg->isVisible();
    });
    m_game.action("cmAbout")->trigger();

    QVERIFY(closer.fired());
    QVERIFY(!closer.strayWindow());
    // Horizontal and vertical differences are added: one pixel off each way passes, two one way
    // and one the other does not.
    QVERIFY((place - centred).manhattanLength() <= 2);
    const QImage icon = QPixmap(QStringLiteral(":/veltrane.ico")).toImage();
    // Images of different formats compare unequal even with the same picture, so both are brought
    // to one format first.
    QCOMPARE(programIcon.convertToFormat(QImage::Format_ARGB32),
             icon.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(image1, programIcon);
    QVERIFY(okFocused);
    QVERIFY(child<QPushButton>(dlg, "OKButton")->isDefault());
    QVERIFY(closedByEnter);
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code of the class declared in this source file.
QTEST_MAIN(InfoWindowsTest)
#include "tst_infowindows.moc"
