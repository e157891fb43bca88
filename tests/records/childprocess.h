// Forked copies of the test process, each standing for another run of the
// game: one to kill at a random moment, two to race each other, or one that
// meets file permissions as an ordinary user although the tests run as root.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#include <sys/types.h>

namespace records_test {

// Root may open and replace any file, so a child that must meet file
// permissions becomes this ordinary user (nobody) first.
inline constexpr uid_t PlayerId = 65534;

bool runningAsRoot();

// When running as root: gives path to the player, so a child that became the
// player can work there as the game's user would.
void handToPlayer(const QString &path);

// In a child: when running as root, becomes the player for good. false when
// that failed.
bool becomePlayer();

class Child
{
public:
    // Forks. The child runs body, hands what it returns to the parent and
    // exits at once, without running the rest of the test.
    explicit Child(const std::function<QByteArray()> &body);
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // The child's output once it has exited normally; nullopt when it did not
    // within timeout (it is killed then) or died.
    std::optional<QByteArray> finish(std::chrono::milliseconds timeout);

    // SIGKILL, as a crash or a power cut would end the game, then reap.
    void kill();

private:
    pid_t m_pid = -1;
    int m_output = -1;
};

// Holds any number of children at one line until the parent opens it, so they
// start their work at the same moment.
class StartGate
{
public:
    StartGate();
    ~StartGate();
    void wait(); // in a child
    void open(); // in the parent, once every child is forked

private:
    int m_read = -1;
    int m_write = -1;
};

} // namespace records_test
