// What the screen reader suites share: the game played by keys alone with
// Orca listening, on a private X server with openbox, a private session and
// AT-SPI bus and a home of its own (tests/accessibility/atspi-session.py
// --desktop). Keys go in through xdotool as a player types them; what Orca
// says is read from its debug log, where every utterance is a line
// "SPEECH OUTPUT: '...'".
//
// Nothing here depends on the language the game or Orca speaks: each suite
// brings the sentences it expects, and the way the game names a square.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Generous: Orca under a loaded machine. Only a hang turns into a failure.
constexpr int Deadline = 60000;

struct Square
{
    int col = 0;
    int row = 0;
    bool operator==(const Square &) const = default;
};

using Squares = QList<Square>;

// The squares of an n x n board one knight move from s.
Squares knightSquares(Square s, int n = 5);

// Orca's debug log, read as it grows.
class OrcaLog
{
public:
    struct Line
    {
        QString speech; // what was spoken, or empty
        bool echo = false;
        QString keyPressed; // the key Orca began to handle, or empty
        double time = -1;   // seconds into the day, as Orca stamped it
    };

    explicit OrcaLog(QString path) : m_path(std::move(path)) {}

    int size();
    // The utterances from line `from` on, without Orca's echo of the keys.
    QStringList spokenFrom(int from);
    // Every line from `from` on, keys and echoes marked, for a failure's report.
    QStringList linesFrom(int from);
    // Milliseconds from Orca's taking the key, the first time from line
    // `from` on, to the first thing it said after it but the key's echo;
    // -1 when either is missing.
    double keyToSpeech(int from, const QString &key);
    bool keyHandledFrom(int from, const QString &key);
    // Waits until an utterance from line `from` on matches.
    bool waitFor(int from, const QRegularExpression &pattern);
    // Waits until Orca, having taken the key from line `from` on, says a
    // line that matches: what it says for the key itself, not for anything
    // it was still saying before.
    bool waitForAfterKey(int from, const QString &key, const QRegularExpression &pattern);

private:
    void refresh();
    void parse(const QString &text);

    QString m_path;
    qint64 m_read = 0;
    QByteArray m_pending;
    QList<Line> m_lines;
    bool m_echoNext = false;
    qsizetype m_keyAwaitsTime = -1; // the key line the next stamped line gives its time
};

// What one key made Orca say, and how the key is named to xdotool and in
// Orca's log.
struct Key
{
    const char *xdotool;
    const char *orca;
};

inline const Key Space{"space", "space"};
inline const Key KeyN{"n", "n"};
inline const Key BackSpace{"BackSpace", "BackSpace"};
inline const Key Home{"Home", "Home"};
inline const Key Return{"Return", "Return"};
inline const Key F2{"F2", "F2"};
inline const Key Left{"Left", "Left"};
inline const Key Right{"Right", "Right"};
inline const Key Up{"Up", "Up"};
inline const Key Down{"Down", "Down"};
inline const Key Escape{"Escape", "Escape"};
inline const Key KeyM{"m", "m"};
inline const Key KeyS{"s", "s"};
inline const Key KeyF{"f", "f"};
inline const Key F1{"F1", "F1"};
inline const Key Question{"question", "?"};
inline const Key Digits[] = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"},
                             {"6", "6"}, {"7", "7"}, {"8", "8"}, {"9", "9"}};
// Orca's Where Am I on the desktop layout: Orca takes the key, the game never
// sees it. Orca's log names the key by the text it types.
inline const Key WhereAmI{"KP_Enter", "Return"};

QRegularExpression exactly(const QString &text);
qsizetype timesSaid(const QStringList &spoken, const QString &line);
QString joined(const QStringList &spoken);
// What xdotool prints, or nothing when it failed.
std::optional<QString> xdotool(const QStringList &args);

// A suite's test object: Orca and the game it listens to, started once for
// the suite, and the keys. Failures are reported with the test's QVERIFY, so
// a caller checks QTest::currentTestFailed() after the start functions.
class ScreenReaderFixture : public QObject
{
protected:
    // The game's name for a square, in the language under test.
    virtual QString placeName(Square square) const = 0;

    // Starts Orca and waits for its first words, which say it listens.
    // Must run inside tests/accessibility/atspi-session.py --desktop.
    void startOrca(const QRegularExpression &firstWords);
    // Starts the game, its records in the session's own data folder;
    // returns the log's line from which what Orca says of it comes.
    int startGame();
    void stopGameAndOrca(); // for cleanupTestCase
    void beginFunction();   // for init
    // For cleanup: a failed function's keys and speech where the test's
    // output shows them, and Orca's whole log kept beside the test.
    void reportFailure();

    // Sends a key, waits until Orca has handled it and said a line that
    // matches, and returns all Orca said for it but its echo of the key.
    QStringList press(const Key &key, const QRegularExpression &expected);
    QStringList press(const Key &key, const QString &expected)
    {
        return press(key, exactly(expected));
    }
    void sendKey(const char *key);
    // Each key in turn, waiting for Orca to say something for it; the last
    // one must make it say `expected`. Returns what was said for the last key.
    QStringList pressKeys(const QStringList &keys, const QRegularExpression &expected);
    // Arrows from the cursor to `to`, each step heard as one line; counts the keys.
    void walkTo(Square to, int &keys);
    // Orca's Where Am I, until it has said the cell it ends with (matched by
    // `cell`): Orca has then said all it had to say for what came before,
    // since it handles its own keys in turn with the game's events. Returns
    // what was said from line `from` on.
    QStringList settle(int from, const QRegularExpression &cell);

    QTemporaryDir m_dir;
    int m_functionStart = 0; // the log's line where the running test function began
    QProcess m_orca;
    QProcess m_game;
    std::unique_ptr<OrcaLog> m_log;
    Square m_cursor{1, 1};
    QHash<QString, QList<double>> m_keyToSpeech; // milliseconds, by Orca's name of the key
};
