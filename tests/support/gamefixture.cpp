/*
 * Runs the real game inside a test, with a temporary home folder for its data, and plays it
 * through simulated clicks and triggered menu actions. Constructing the fixture redirects the data
 * folder, start() builds and shows the game, and stop() or the destructor ends it. A modal dialog
 * blocks the test in its own event loop, so the two helpers at the end work from timers, which
 * keep firing there: one acts on an expected dialog, the other closes whatever modal window comes
 * up. Both have to exist before the dialog opens.
 */
#include "gamefixture.h"

#include "app.h"
#include "language.h"
#include "records.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTest>

QString installDesktopLanguage()
{
    return installTranslations(QLocale::system().uiLanguages(),
                               QStringLiteral(VELTRANE_TRANSLATIONS_DIR),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QPoint squareCentre(Square s)
{
    return TPaintBox::cellRect(s).topLeft() +
           QPoint(TPaintBox::CellSize / 2, TPaintBox::CellSize / 2);
}

GameFixture::GameFixture()
{
    // Comes before the application is set up, so that no data folder is looked up in the user's
    // real home.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    setUpApplication();
}

GameFixture::~GameFixture()
{
    // Ends the game while the temporary home still exists; members are destroyed after this body.
    stop();
}

QString GameFixture::recordsPath() const
{
    return QFile::decodeName(veltrane::makeRecordsFileName(veltrane::WindowsDirPath()));
}

bool GameFixture::writeRecords(const QByteArray &bytes) const
{
    const QString path = recordsPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // The flush has to precede setting the time, as bytes written out later would renew it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // With a fixed modification time, a later write shows even if it leaves the same bytes.
    return file.setFileTime(oldFileTime(), QFileDevice::FileModificationTime);
}

QByteArray GameFixture::readRecords() const
{
    QFile file(recordsPath());
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool GameFixture::start()
{
    m_game = std::make_unique<Game>();
    form().show();
    form().aboutBox();
    form().highDlg();
    form().instrDlg();
    form().resultDlg();
    return QTest::qWaitForWindowExposed(&form());
}

void GameFixture::stop()
{
    m_game.reset();
}

TPaintBox *GameFixture::board()
{
    return child<TPaintBox>("PaintBox1");
}

QAction *GameFixture::action(const char *name)
{
    return child<QAction>(name);
}

void GameFixture::press(Square s, Qt::MouseButton button)
{
    QTest::mouseClick(board(), button, Qt::NoModifier, squareCentre(s));
}

void GameFixture::play(const Squares &squares)
{
    for (const Square &s : squares)
        press(s);
}

void GameFixture::choose(veltrane::PuzzleKind puzzle, int size)
{
    action(puzzle == veltrane::MinPuzzle ? "cmMinQ" : "cmMaxQ")->trigger();
    // Indexed by size, from 4 to 12: size 8 gives entry 4, "N8".
    const char *const sizes[] = {"N4", "N5", "N6", "N7", "N8", "N91", "N101", "N111", "N121"};
    action(sizes[size - veltrane::MinBoardSize])->trigger();
}

WhenShown::WhenShown(QDialog *dialog, std::function<void()> act)
    : m_dialog(dialog), m_act(std::move(act))
{
    connect(&m_timer, &QTimer::timeout, this, &WhenShown::poll);
    m_timer.start(10);
}

void WhenShown::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // An unexpected dialog is noted and closed, since it would block the test; polling goes on for
    // the awaited one.
    if (modal != m_dialog) {
        m_stray = true;
        modal->close();
        return;
    }
    // The window system activates a shown window a moment later, and only
    // then does it hold the focus; on a loaded machine a poll can fall in
    // between. A window that is never activated is closed without acting,
    // so the test fails on fired() instead of hanging.
    if (!m_shown.isValid())
        m_shown.start();
    if (!m_dialog->isActiveWindow()) {
        if (m_shown.hasExpired(NeverActivatedMs)) {
            m_timer.stop();
            m_dialog->done(-1);
        }
        return;
    }
    // Stopped before acting, because the action may run an event loop of its own, in which another
    // poll would act again.
    m_timer.stop();
    m_fired = true;
    m_act();
    // Whatever the action did, the test must not stay inside exec().
    if (m_dialog->isVisible()) {
        m_leftOpen = true;
        m_dialog->done(-1);
    }
}

ModalCloser::ModalCloser(std::function<void(QWidget *)> closing)
{
    // The timer repeats, so several dialogs in a row are closed, each within about 20 ms. An empty
    // function just skips the extra step.
    connect(&m_timer, &QTimer::timeout, this, [closing] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            if (closing)
                closing(w);
            w->close();
        }
    });
    m_timer.start(20);
}
