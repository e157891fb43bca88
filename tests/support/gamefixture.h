// The game as a test drives it: its own records directory, the real main
// window with its four dialogs, and presses on the board's squares.
#pragma once

#include "enginetest.h"
#include "game.h"
#include "main.h"
#include "paintbox.h"

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// Installs the game's translation for the languages the test was started
// with (LANGUAGE and the rest, as the game reads them) from this build's
// translations, as the game does at its start; returns the language
// installed, empty for English. Call right after the QApplication.
QString installDesktopLanguage();

// The middle of a square, in the board's pixels.
QPoint squareCentre(Square s);

// A widget or action of a window, found by the name the game gives it.
template <typename T> T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// A game with a records directory of its own, so no test touches the
// player's records. Widgets are found by the names the game gives them.
class GameFixture
{
public:
    GameFixture(); // points XDG_DATA_HOME at a new, empty directory
    ~GameFixture();
    GameFixture(const GameFixture &) = delete;
    GameFixture &operator=(const GameFixture &) = delete;

    bool isValid() const { return m_home.isValid(); }
    QString dataHome() const { return m_home.path(); }
    QString recordsPath() const;

    // Writes the records file as an earlier run would have left it, dated
    // in the past so that any later write shows in its time stamp.
    bool writeRecords(const QByteArray &bytes) const;
    QByteArray readRecords() const; // empty when there is no file

    // Builds the game (the records load then) and shows its main window;
    // false when the window never came. The four dialogs are made at once,
    // as each would be when first asked for, so a test finds them by name.
    bool start();
    void stop();

    Game &game() { return *m_game; }
    TMainForm &form() { return m_game->MainForm; }
    const veltrane::Puzzle &puzzle() const { return m_game->puzzle; }
    TPaintBox *board();
    QAction *action(const char *name);

    template <typename T> T *child(const char *name) { return ::child<T>(&form(), name); }

    void press(Square s, Qt::MouseButton button = Qt::LeftButton);
    void play(const Squares &squares); // a left press on each, in turn
    // The puzzle and board size commands, as the player gives them.
    void choose(veltrane::PuzzleKind puzzle, int size);

private:
    QTemporaryDir m_home;
    std::unique_ptr<Game> m_game;
};

inline QDateTime oldFileTime()
{
    return QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
}

// Runs `act` once `dialog` is the active modal window, from inside its exec().
// Any other modal window that turns up meanwhile is closed and noted, and so
// is the dialog itself if the action left it open: a fault fails the test
// instead of hanging it.
class WhenShown : public QObject
{
public:
    WhenShown(QDialog *dialog, std::function<void()> act);

    bool fired() const { return m_fired; }
    bool strayWindow() const { return m_stray; }
    bool leftOpen() const { return m_leftOpen; }

private:
    void poll();

    // Only ends a test that would hang: activation takes milliseconds.
    static constexpr qint64 NeverActivatedMs = 60000;

    QDialog *m_dialog;
    std::function<void()> m_act;
    QTimer m_timer;
    QElapsedTimer m_shown;
    bool m_fired = false;
    bool m_stray = false;
    bool m_leftOpen = false;
};

// Closes every modal window that opens (the result window after a finish)
// for as long as it lives, so a test can play through a finish.
class ModalCloser : public QObject
{
public:
    // `closing` hears of each window before it is closed.
    explicit ModalCloser(std::function<void(QWidget *)> closing = {});

private:
    QTimer m_timer;
};
