// Other runs of the game: forked copies of the test process (one to kill at
// a random moment, two to race each other, one that meets file permissions as
// an ordinary user although the tests run as root), and separate programs
// started with an environment of their own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace records_test {

// Root may open and replace any file, so a child that must meet file
// permissions becomes this ordinary user (nobody) first.
inline constexpr uid_t PlayerId = 65534;
// Another local user beside the player, for a child that plays someone
// sharing the machine; an id no account uses on a Debian system.
inline constexpr uid_t StrangerId = 65533;

bool runningAsRoot();

// When running as root: gives path to the player, so a child that became the
// player can work there as the game's user would.
void handToPlayer(const QString &path);
void handToPlayer(const QByteArray &path);

// In a child: when running as root, becomes the player for good. false when
// that failed.
bool becomePlayer();
// In a child running as root: becomes that user (and group) for good.
bool becomeUser(uid_t uid);

class Child
{
public:
    // Forks. The child runs body, hands what it returns to the parent and
    // exits at once, without running the rest of the test.
    explicit Child(const std::function<QByteArray()> &body);
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // Waits for the child to end; its output when it exited normally,
    // nullopt when it died.
    std::optional<QByteArray> finish();

    // SIGKILL, as a crash or a power cut would end the game, then reap.
    void kill();

private:
    pid_t m_pid = -1;
    int m_output = -1;
};

// Holds any number of children at one line until the parent opens it, so they
// start their work at the same moment. A program reads it as its standard
// input, which ends when the gate opens.
class StartGate
{
public:
    StartGate();
    ~StartGate();
    void wait(); // in a forked child
    // In a forked child: whether the gate is open now, without waiting.
    bool isOpen();
    void open(); // in the parent, once every child is started
    int readEnd() const { return m_read; }

private:
    int m_read = -1;
    int m_write = -1;
};

// Another program, run as a separate start of the game would be.
class ProgramChild
{
public:
    struct Setup
    {
        QByteArray program;
        QList<QByteArray> arguments;
        // The test's own environment with these changes: "NAME=value" sets,
        // a bare "NAME" removes.
        QList<QByteArray> environment;
        QByteArray workingDirectory; // the test's own when empty
        int input = -1;              // the child's standard input; /dev/null when -1
        bool asPlayer = false;
    };

    explicit ProgramChild(const Setup &setup);
    ~ProgramChild();
    ProgramChild(const ProgramChild &) = delete;
    ProgramChild &operator=(const ProgramChild &) = delete;

    bool started() const { return m_pid > 0; }
    // The next line of its output, without the newline; empty once it ended.
    QByteArray readLine();
    // Waits until the child has stopped itself; false when it ended instead.
    bool waitUntilStopped();
    void resume();
    // Waits for it to end; the rest of its output when it exited with 0,
    // nullopt otherwise.
    std::optional<QByteArray> finish();
    // SIGKILL, as a crash or a power cut would end the game, then reap.
    void kill();

private:
    pid_t m_pid = -1;
    int m_output = -1;
    QByteArray m_buffer;
    bool m_stopped = false;
};

} // namespace records_test
