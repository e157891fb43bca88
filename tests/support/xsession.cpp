#include "xsession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int StartTimeoutMs = 30000;
// How long a program may take to show its first window.
constexpr int WindowTimeoutMs = 30000;

struct Child
{
    std::string path;
    std::vector<std::string> args;
    int keepOpen = -1;                 // a pipe the child answers on
    std::vector<std::string> settings; // NAME=VALUE, added to the environment
};

// Runs the child in a process group of its own, which ends with this
// process, whatever ends it; whatever it starts (the bus starts the
// accessibility bus on demand) goes with the group.
pid_t spawn(const Child &child)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (const std::string &setting : child.settings)
        putenv(const_cast<char *>(setting.c_str()));
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != child.keepOpen)
            close(fd);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(child.path.c_str()));
    for (const std::string &arg : child.args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execv(child.path.c_str(), argv.data());
    _exit(127);
}

void end(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(-pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    kill(-pid, SIGKILL); // anything of its group still there
    pid = -1;
}

// Starts a server that writes one line (its display number, its address) to
// the descriptor named on its command line once it takes connections, and
// returns that line; empty when it never came.
QByteArray startAnswering(pid_t &pid, Child child, const std::string &fdPlaceholder)
{
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    for (std::string &arg : child.args)
        if (const auto at = arg.find(fdPlaceholder); at != std::string::npos)
            arg.replace(at, fdPlaceholder.size(), std::to_string(ready[1]));
    child.keepOpen = ready[1];
    pid = spawn(child);
    close(ready[1]);
    QByteArray line;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, StartTimeoutMs) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(ready[0]);
    return line.trimmed();
}

std::string find(const char *program)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(program)).toStdString();
}

} // namespace

XSession::XSession(Manager manager)
{
    if (!m_runtime.isValid() || !m_config.isValid()) {
        m_whyNot = QStringLiteral("no temporary directory for the session");
        return;
    }
    // The runtime directory is the session's alone, as the system makes it.
    chmod(QFile::encodeName(m_runtime.path()).constData(), 0700);
    m_running = startServer() && startBus() && (manager == Manager::None || startManager());
}

XSession::~XSession()
{
    end(m_manager);
    end(m_bus);
    end(m_server);
}

void XSession::enter() const
{
    qputenv("DISPLAY", m_display);
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    qputenv("QT_QPA_PLATFORM", "xcb");
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"WAYLAND_DISPLAY", "XAUTHORITY", "AT_SPI_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_busAddress));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

bool XSession::showsWindow(const QString &title) const
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty() || !isRunning())
        return false;
    QProcess search;
    search.setProcessEnvironment(environment());
    const QString exactly = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    search.start(xdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), exactly});
    return search.waitForFinished(StartTimeoutMs) && search.exitStatus() == QProcess::NormalExit &&
           search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
}

bool XSession::startUntilWindow(QProcess &program, const QString &binary,
                                const QProcessEnvironment &environment, const QString &title) const
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(binary, {});
    if (!program.waitForStarted(StartTimeoutMs))
        return false;
    const QDeadlineTimer deadline(WindowTimeoutMs);
    while (!showsWindow(title)) {
        // Waiting for its end is the pause between two looks.
        if (program.waitForFinished(100) || deadline.hasExpired())
            return false;
    }
    return program.state() == QProcess::Running;
}

// The server picks a free display itself.
bool XSession::startServer()
{
    const std::string xvfb = find("Xvfb");
    if (xvfb.empty()) {
        m_whyNot = QStringLiteral("Xvfb is not installed");
        return false;
    }
    const QByteArray number = startAnswering(
        m_server,
        {xvfb,
         {"-displayfd", "{fd}", "-screen", "0", "1024x768x24", "-br", "-nolisten", "tcp"},
         -1,
         {}},
        "{fd}");
    if (number.isEmpty()) {
        m_whyNot = QStringLiteral("Xvfb did not start");
        end(m_server);
        return false;
    }
    m_display = ":" + number;
    return true;
}

// A bus of the session's own, so that nothing asks libdbus to find or
// start one.
bool XSession::startBus()
{
    const std::string daemon = find("dbus-daemon");
    if (daemon.empty()) {
        m_whyNot = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    const std::string runtime = "XDG_RUNTIME_DIR=" + m_runtime.path().toStdString();
    const std::string display = "DISPLAY=" + m_display.toStdString();
    m_busAddress = startAnswering(
        m_bus, {daemon, {"--session", "--nofork", "--print-address={fd}"}, -1, {runtime, display}},
        "{fd}");
    if (m_busAddress.isEmpty()) {
        m_whyNot = QStringLiteral("dbus-daemon did not start");
        end(m_bus);
        return false;
    }
    return true;
}

bool XSession::startManager()
{
    const std::string openbox = find("openbox");
    if (openbox.empty()) {
        m_whyNot = QStringLiteral("openbox is not installed");
        return false;
    }
    const std::string started = m_runtime.filePath(QStringLiteral("openbox-started")).toStdString();
    m_manager = spawn({openbox,
                       {"--sm-disable", "--startup", "touch " + started},
                       -1,
                       {"DISPLAY=" + m_display.toStdString(),
                        "DBUS_SESSION_BUS_ADDRESS=" + m_busAddress.toStdString(),
                        "XDG_CONFIG_HOME=" + m_config.path().toStdString()}});
    if (m_manager <= 0 || !managerIsUp(started)) {
        m_whyNot = QStringLiteral("openbox did not start");
        end(m_manager);
        return false;
    }
    return true;
}

// A window mapped while openbox is still starting may never be managed: it
// names itself on the root window before it takes on windows. So the session
// is ready only once openbox runs its startup command, at the end of its
// start.
bool XSession::managerIsUp(const std::string &startedFile) const
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(m_manager, nullptr, WNOHANG) != 0)
            return false; // it ended
        if (access(startedFile.c_str(), F_OK) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
