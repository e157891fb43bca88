/*
 * Plays the game with real key presses sent through xdotool while the Orca screen reader runs
 * beside it, and learns from Orca's debug log what was spoken. New log text is parsed into entries
 * that hold a key press or an utterance, and queries read the log again first. The entry count
 * noted before an action is where its queries start, so earlier speech doesn't count. startOrca
 * comes before startGame, which needs the log object it makes.
 */
#include "screenreaderfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <utility>

// Squares count from 1. Moves come out by row, then by column: from {1, 1} on a 4x4 board only {3,
// 2} and then {2, 3} stay within the edges.
Squares knightSquares(Square s, int n)
{
    Squares out;
    for (const auto &[dc, dr] :
         {std::pair(-1, -2), {1, -2}, {-2, -1}, {2, -1}, {-2, 1}, {2, 1}, {-1, 2}, {1, 2}})
        if (s.col + dc >= 1 && s.col + dc <= n && s.row + dr >= 1 && s.row + dr <= n)
            out.append({s.col + dc, s.row + dr});
    return out;
}

int OrcaLog::size()
{
    refresh();
    return int(m_lines.size());
}

QStringList OrcaLog::spokenFrom(int from)
{
    refresh();
    QStringList out;
    for (qsizetype i = from; i < m_lines.size(); ++i)
        if (!m_lines[i].speech.isEmpty() && !m_lines[i].echo)
            out << m_lines[i].speech;
    return out;
}

QStringList OrcaLog::linesFrom(int from)
{
    refresh();
    QStringList out;
    for (qsizetype i = from; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (!line.keyPressed.isEmpty())
            out << QStringLiteral("[key %1]").arg(line.keyPressed);
        else if (!line.speech.isEmpty())
            out << (line.echo ? QStringLiteral("(echo) ") : QString()) + line.speech;
    }
    return out;
}

// Milliseconds from the first timed press of key to the first timed speech after it that isn't an
// echo, or -1 when there is no such pair. Times are seconds of the day: 36001.20 and 36001.45 give
// about 250.
double OrcaLog::keyToSpeech(int from, const QString &key)
{
    refresh();
    for (qsizetype i = from; i < m_lines.size(); ++i) {
        if (m_lines[i].keyPressed != key || m_lines[i].time < 0)
            continue;
        for (qsizetype j = i + 1; j < m_lines.size(); ++j)
            if (!m_lines[j].speech.isEmpty() && !m_lines[j].echo && m_lines[j].time >= 0)
                return (m_lines[j].time - m_lines[i].time) * 1000;
        return -1;
    }
    return -1;
}

bool OrcaLog::keyHandledFrom(int from, const QString &key)
{
    refresh();
    for (qsizetype i = from; i < m_lines.size(); ++i)
        if (m_lines[i].keyPressed == key)
            return true;
    return false;
}

// Any utterance since from may match, not only the latest. qWaitFor keeps the event loop running
// between tries and gives up after Deadline.
bool OrcaLog::waitFor(int from, const QRegularExpression &pattern)
{
    return QTest::qWaitFor(
        [&] {
            const QStringList spoken = spokenFrom(from);
            return std::any_of(spoken.begin(), spoken.end(),
                               [&](const QString &s) { return pattern.match(s).hasMatch(); });
        },
        Deadline);
}

// Stricter than waitFor: the speech has to follow the key's own entry, so words left over from an
// earlier action can't match when they are logged after from but before the key.
bool OrcaLog::waitForAfterKey(int from, const QString &key, const QRegularExpression &pattern)
{
    return QTest::qWaitFor(
        [&] {
            refresh();
            const auto taken =
                std::find_if(m_lines.cbegin() + from, m_lines.cend(),
                             [&](const Line &line) { return line.keyPressed == key; });
            return taken != m_lines.cend() &&
                   std::any_of(taken + 1, m_lines.cend(), [&](const Line &line) {
                       return !line.echo && pattern.match(line.speech).hasMatch();
                   });
        },
        Deadline);
}

void OrcaLog::refresh()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_read))
        return;
    // The read may end inside a line, so the rest waits in m_pending for its newline. Decoding
    // whole lines only also keeps a multi-byte UTF-8 character from being cut in two.
    m_pending += file.readAll();
    m_read = file.pos();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        parse(QString::fromUtf8(m_pending.left(end)));
        m_pending.remove(0, end + 1);
    }
}

// Adds at most one entry for a log line. Two things carry over between lines: m_echoNext marks the
// next speech as an echo of the key, and m_keyAwaitsTime is the index of a press that still needs
// its time, or -1.
void OrcaLog::parse(const QString &text)
{
    static const QRegularExpression speech(
        QStringLiteral("SPEECH OUTPUT: '(.*)'\\s*\\{[^{}]*\\}\\s*$"));
    static const QRegularExpression press(
        QStringLiteral("^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '([^']*)'"));
    static const QRegularExpression stamp(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d\\.\\d+) - "));
    double time = -1;
    if (const auto t = stamp.match(text); t.hasMatch()) {
        time = t.captured(1).toInt() * 3600 + t.captured(2).toInt() * 60 + t.captured(3).toDouble();
        // A key's own line has no time; the first line after it has.
        if (m_keyAwaitsTime >= 0)
            m_lines[std::exchange(m_keyAwaitsTime, -1)].time = time;
    }
    Line line;
    line.time = time;
    if (text.contains(QLatin1String("Presenting keyboard event")))
        m_echoNext = true;
    if (const auto m = speech.match(text); m.hasMatch()) {
        line.speech = m.captured(1).trimmed();
        line.echo = std::exchange(m_echoNext, false);
    } else if (const auto k = press.match(text); k.hasMatch()) {
        line.keyPressed = k.captured(1);
        // A mark that no speech used up ends here, or it could pass to this key's answer and hide
        // it as an echo.
        m_echoNext = false;
        m_keyAwaitsTime = m_lines.size();
    } else {
        return;
    }
    m_lines.append(line);
}

QRegularExpression exactly(const QString &text)
{
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(text) +
                              QLatin1Char('$'));
}

qsizetype timesSaid(const QStringList &spoken, const QString &line)
{
    return std::count(spoken.begin(), spoken.end(), line);
}

QString joined(const QStringList &spoken)
{
    return spoken.join(QLatin1String(" | "));
}

std::optional<QString> xdotool(const QStringList &args)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), args);
    if (!run.waitForFinished(Deadline) || run.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

// A failed QVERIFY returns from this function alone, so the caller has to check for failure before
// it goes on.
void ScreenReaderFixture::startOrca(const QRegularExpression &firstWords)
{
    QVERIFY2(qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("XDG_DATA_HOME"),
             "run through tests/accessibility/atspi-session.py --desktop");
    QVERIFY(m_dir.isValid());

    // Orca buffers its log; its customizations, read at start, make it
    // write each line at once.
    const QString orcaData = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/orca");
    QVERIFY(QDir().mkpath(orcaData));
    QFile custom(orcaData + QStringLiteral("/orca-customizations.py"));
    QVERIFY(custom.open(QIODevice::WriteOnly));
    custom.write("from orca import debug\n"
                 "if debug.debugFile:\n"
                 "    debug.debugFile.reconfigure(line_buffering=True)\n");
    custom.close();

    const QString logPath = m_dir.filePath(QStringLiteral("orca.log"));
    m_log = std::make_unique<OrcaLog>(logPath);
    m_orca.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_orca.setStandardOutputFile(QProcess::nullDevice());
    m_orca.start(QStringLiteral(VELTRANE_SESSION_ORCA),
                 {QStringLiteral("--debug-file=") + logPath});
    QVERIFY2(m_orca.waitForStarted(Deadline), qPrintable(m_orca.errorString()));
    QVERIFY2(m_log->waitFor(0, firstWords), "Orca did not start");
}

// The index returned is from before the launch, so what Orca says as the game opens lies after it.
// A failed start is recorded, but the index is still returned.
int ScreenReaderFixture::startGame()
{
    const int before = m_log->size();
    m_game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_game.start(QStringLiteral(VELTRANE_BINARY), {});
    if (!m_game.waitForStarted(Deadline))
        QTest::qFail(qPrintable(m_game.errorString()), __FILE__, __LINE__);
    return before;
}

void ScreenReaderFixture::stopGameAndOrca()
{
    // The game ends first, while Orca still runs. Each has ten seconds to act on terminate before
    // it is killed.
    for (QProcess *p : {&m_game, &m_orca}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(10000)) {
            p->kill();
            p->waitForFinished(10000);
        }
    }
}

void ScreenReaderFixture::beginFunction()
{
    m_functionStart = m_log->size();
}

// Orca's log goes with the test's folder; a failure keeps what Orca said,
// key by key, where the test's output shows it.
void ScreenReaderFixture::reportFailure()
{
    if (!QTest::currentTestFailed() || !m_log)
        return;
    const QStringList lines = m_log->linesFrom(m_functionStart);
    const QString focus =
        xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})
            .value_or(QStringLiteral("(none)"));
    qWarning("Orca's keys and speech in this function, with the keyboard now on \"%s\":\n  %s",
             qPrintable(focus), qPrintable(lines.join(QLatin1String("\n  "))));
    // Orca's whole log, events and all, outlives the test's folder.
    const QString kept =
        QDir::current().filePath(QCoreApplication::applicationName() + QStringLiteral("-orca.log"));
    // QFile::copy won't overwrite, so a log kept from an earlier run has to go first.
    QFile::remove(kept);
    if (QFile::copy(m_dir.filePath(QStringLiteral("orca.log")), kept))
        qWarning("Orca's log is kept in %s", qPrintable(kept));
}

// A pause between the events of a chord, as a hand leaves: Qt passes each
// key to the screen reader before it acts on it, and an Alt released at once
// arrives after its letter.
void ScreenReaderFixture::sendKey(const char *key)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"),
                                              QStringLiteral("150"), QString::fromLatin1(key)});
    QVERIFY2(xdotool.waitForFinished(Deadline) && xdotool.exitCode() == 0, key);
}

// A Key has two names, the one xdotool sends and the one Orca logs. Speech is collected once
// expected is heard or the wait runs out, so later words are missing from the result. A failure is
// recorded without leaving the caller, and only a timed answer adds to m_keyToSpeech.
QStringList ScreenReaderFixture::press(const Key &key, const QRegularExpression &expected)
{
    const int from = m_log->size();
    sendKey(key.xdotool);
    const bool said = m_log->waitFor(from, expected);
    const QStringList spoken = m_log->spokenFrom(from);
    if (!said)
        QTest::qFail(qPrintable(QStringLiteral("after %1, Orca said: %2 (waited for %3)")
                                    .arg(QString::fromLatin1(key.xdotool),
                                         spoken.join(QLatin1String(" | ")), expected.pattern())),
                     __FILE__, __LINE__);
    else if (const double ms = m_log->keyToSpeech(from, QString::fromLatin1(key.orca)); ms >= 0)
        m_keyToSpeech[QString::fromLatin1(key.orca)] << ms;
    return spoken;
}

// Only the last key has to bring expected; each earlier one needs just some speech, so the keys
// don't run ahead of Orca. The result is the last pressed key's speech, empty when keys is empty.
QStringList ScreenReaderFixture::pressKeys(const QStringList &keys,
                                           const QRegularExpression &expected)
{
    QStringList said;
    for (qsizetype i = 0; i < keys.size() && !QTest::currentTestFailed(); ++i) {
        const QByteArray name = keys[i].toLatin1();
        const Key key{name.constData(), name.constData()};
        said = press(key, i + 1 < keys.size() ? QRegularExpression(QStringLiteral(".")) : expected);
    }
    return said;
}

// Goes along the row first, then the column, one arrow key a square: {1, 1} to {3, 2} is Right,
// Right, Down, and keys grows by 3. m_cursor has to match the board's cursor on entry; it moves
// before the press because the expected words begin with the new square's name.
void ScreenReaderFixture::walkTo(Square to, int &keys)
{
    while (m_cursor != to && !QTest::currentTestFailed()) {
        const bool right = m_cursor.col < to.col;
        const bool left = m_cursor.col > to.col;
        const bool down = !right && !left && m_cursor.row < to.row;
        const Key &key = right ? Right : left ? Left : down ? Down : Up;
        m_cursor.col += right ? 1 : left ? -1 : 0;
        m_cursor.row += right || left ? 0 : down ? 1 : -1;
        const QStringList step =
            press(key, QRegularExpression(QLatin1Char('^') +
                                          QRegularExpression::escape(placeName(m_cursor)) +
                                          QStringLiteral(", ")));
        QVERIFY2(step.size() == 1, qPrintable(joined(step)));
        ++keys;
    }
}

QStringList ScreenReaderFixture::settle(int from, const QRegularExpression &cell)
{
    const int asked = m_log->size();
    sendKey(WhereAmI.xdotool);
    if (!m_log->waitForAfterKey(asked, QString::fromLatin1(WhereAmI.orca), cell))
        QTest::qFail(qPrintable(QStringLiteral("Where Am I did not say the cell: %1")
                                    .arg(joined(m_log->spokenFrom(asked)))),
                     __FILE__, __LINE__);
    return m_log->spokenFrom(from);
}
