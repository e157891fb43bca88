#include "childprocess.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace records_test {

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

void handToPlayer(const QString &path)
{
    handToPlayer(QFile::encodeName(path));
}

void handToPlayer(const QByteArray &path)
{
    if (runningAsRoot())
        QVERIFY(::lchown(path.constData(), PlayerId, PlayerId) == 0);
}

bool becomePlayer()
{
    return !runningAsRoot() || becomeUser(PlayerId);
}

bool becomeUser(uid_t uid)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(uid)) != 0 || ::setuid(uid) != 0)
        return false;
    // Changing the user makes the process undumpable, which would keep
    // LeakSanitizer from inspecting it in the sanitizer build.
    ::prctl(PR_SET_DUMPABLE, 1);
    return ::geteuid() == uid;
}

namespace {

// Reads fd to its end and closes it.
QByteArray readToEnd(int fd)
{
    QByteArray output;
    char buffer[512];
    for (;;) {
        const ssize_t n = fd < 0 ? 0 : ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, n);
    }
    if (fd >= 0)
        ::close(fd);
    return output;
}

// Reaps pid and forgets it.
// Ends a child at once and closes the pipe it wrote to; either may be gone already.
void killAndClose(pid_t &pid, int &output)
{
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    if (output >= 0) {
        ::close(output);
        output = -1;
    }
}

bool exitedCleanly(pid_t &pid)
{
    int status = 0;
    if (pid <= 0)
        return false;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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

// A child that never ends (a load that blocks on a FIFO, say) keeps the test
// waiting here until CTest's timeout ends it, which fails it all the same.
std::optional<QByteArray> Child::finish()
{
    const QByteArray output = readToEnd(m_output);
    m_output = -1;
    return exitedCleanly(m_pid) ? std::optional(output) : std::nullopt;
}

void Child::kill()
{
    killAndClose(m_pid, m_output);
}

StartGate::StartGate()
{
    // Close-on-exec: a program started behind the gate gets the read end as
    // its standard input and must not hold the write end open itself.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) == 0) {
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

bool StartGate::isOpen()
{
    if (m_write >= 0) {
        ::close(m_write);
        m_write = -1;
    }
    pollfd gate{m_read, POLLIN, 0};
    return ::poll(&gate, 1, 0) == 1;
}

void StartGate::open()
{
    if (m_write >= 0) {
        ::close(m_write);
        m_write = -1;
    }
}

namespace {

// NAME=value strings for execve: the test's own environment with changes.
std::vector<std::string> changedEnvironment(const QList<QByteArray> &changes)
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    for (const QByteArray &change : changes) {
        const qsizetype equals = change.indexOf('=');
        const std::string name = change.left(equals < 0 ? change.size() : equals).toStdString();
        std::erase_if(environment, [&](const std::string &entry) {
            return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
                   entry[name.size()] == '=';
        });
        if (equals >= 0)
            environment.push_back(change.toStdString());
    }
    return environment;
}

} // namespace

// Everything the child needs is made before the fork: between fork and exec
// it only moves descriptors, changes user and directory, and execs.
ProgramChild::ProgramChild(const Setup &setup)
{
    std::vector<std::string> arguments{setup.program.toStdString()};
    for (const QByteArray &argument : setup.arguments)
        arguments.push_back(argument.toStdString());
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = changedEnvironment(setup.environment);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int input = setup.input >= 0 ? setup.input : ::open("/dev/null", O_RDONLY | O_CLOEXEC);

    int fds[2];
    if (input < 0 || ::pipe2(fds, O_CLOEXEC) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(fds[1], STDOUT_FILENO) < 0 ||
            (!setup.workingDirectory.isEmpty() &&
             ::chdir(setup.workingDirectory.constData()) != 0) ||
            (setup.asPlayer && !becomePlayer()))
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (setup.input < 0)
        ::close(input);
    ::close(fds[1]);
    m_output = fds[0];
}

ProgramChild::~ProgramChild()
{
    kill();
}

QByteArray ProgramChild::readLine()
{
    for (;;) {
        const qsizetype newline = m_buffer.indexOf('\n');
        if (newline >= 0) {
            const QByteArray line = m_buffer.left(newline);
            m_buffer.remove(0, newline + 1);
            return line;
        }
        char chunk[512];
        const ssize_t n = m_output < 0 ? 0 : ::read(m_output, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::exchange(m_buffer, {});
        m_buffer.append(chunk, n);
    }
}

bool ProgramChild::waitUntilStopped()
{
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(m_pid, &status, WUNTRACED)) < 0 && errno == EINTR) {
    }
    if (done == m_pid && WIFSTOPPED(status)) {
        m_stopped = true;
        return true;
    }
    m_pid = -1; // it ended, and is reaped
    return false;
}

void ProgramChild::resume()
{
    if (m_pid > 0 && m_stopped) {
        ::kill(m_pid, SIGCONT);
        m_stopped = false;
    }
}

std::optional<QByteArray> ProgramChild::finish()
{
    resume();
    const QByteArray output = m_buffer + readToEnd(m_output);
    m_output = -1;
    m_buffer.clear();
    return exitedCleanly(m_pid) ? std::optional(output) : std::nullopt;
}

void ProgramChild::kill()
{
    killAndClose(m_pid, m_output);
}

} // namespace records_test
