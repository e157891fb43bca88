#include "childprocess.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace records_test {

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

void handToPlayer(const QString &path)
{
    if (runningAsRoot())
        QVERIFY(::lchown(QFile::encodeName(path).constData(), PlayerId, PlayerId) == 0);
}

bool becomePlayer()
{
    if (!runningAsRoot())
        return true;
    if (::setgroups(0, nullptr) != 0 || ::setgid(PlayerId) != 0 || ::setuid(PlayerId) != 0)
        return false;
    // Changing the user makes the process undumpable, which would keep
    // LeakSanitizer from inspecting it in the sanitizer build.
    ::prctl(PR_SET_DUMPABLE, 1);
    return ::geteuid() == PlayerId;
}

namespace {

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace

// Forking without exec is safe here: besides the test itself, the process
// runs only QtTest's watchdog thread, which waits on a condition variable of
// its own, and glibc keeps malloc usable in the child.
Child::Child(const std::function<QByteArray()> &body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        writeAll(fds[1], body());
        ::_exit(0); // no destructors or exit handlers: they belong to the parent's test run
    }
    ::close(fds[1]);
    m_output = fds[0];
}

Child::~Child()
{
    kill();
}

std::optional<QByteArray> Child::finish(std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    QByteArray output;
    while (m_output >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{m_output, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(m_output, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(m_output);
            m_output = -1;
            break;
        }
        output.append(buffer, n);
    }
    int status = 0;
    while (m_pid > 0 && Clock::now() < deadline) {
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            break;
        }
        ::usleep(1000);
    }
    if (m_pid > 0) {
        kill();
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

void Child::kill()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_output >= 0) {
        ::close(m_output);
        m_output = -1;
    }
}

StartGate::StartGate()
{
    int fds[2];
    if (::pipe(fds) == 0) {
        m_read = fds[0];
        m_write = fds[1];
    }
}

StartGate::~StartGate()
{
    open();
    if (m_read >= 0)
        ::close(m_read);
}

// The children block on a read that returns only once every copy of the
// write end is closed: their own at once, the parent's in open().
void StartGate::wait()
{
    if (m_write >= 0) {
        ::close(m_write);
        m_write = -1;
    }
    char byte;
    while (::read(m_read, &byte, 1) > 0) {
    }
}

void StartGate::open()
{
    if (m_write >= 0) {
        ::close(m_write);
        m_write = -1;
    }
}

} // namespace records_test
