/*
 * Starts a private X server, then a window manager on it, and ends both with the object. The
 * constructor runs the two steps in order, since the manager needs the display string that the
 * server step builds. A failed step leaves its reason in m_whyNot and ends a server already
 * started.
 */
#include "xsession.h"

#include <QStandardPaths>

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr int StartTimeoutMs = 30000;

// Runs `argv` in a child that ends with this process, whatever ends it.
pid_t spawn(const std::string &path, std::vector<std::string> args, int keepOpen = -1,
            const char *display = nullptr, const char *configHome = nullptr)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (display)
        setenv("DISPLAY", display, 1);
    if (configHome)
        setenv("XDG_CONFIG_HOME", configHome, 1);
    // Descriptors 0 to 2 stay open; of the rest below 1024, only the server's end of the pipe
    // survives into the new program.
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepOpen)
            close(fd);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.c_str()));
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
}

void end(pid_t &pid)
{
    // Resetting pid to -1 makes a second call harmless, and kill never gets 0 or -1, which would
    // signal many processes.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

XSession::XSession()
{
    if (startServer())
        startManager();
}

XSession::~XSession()
{
    end(m_manager);
    end(m_server);
}

// The server picks a free display itself and writes its number to the pipe
// once it accepts connections.
bool XSession::startServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_whyNot = QStringLiteral("Xvfb is not installed");
        return false;
    }
    int ready[2];
    if (pipe(ready) != 0) {
        m_whyNot = QStringLiteral("no pipe for Xvfb");
        return false;
    }
    m_server = spawn(
        xvfb.toStdString(),
        {"-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        ready[1]);
    // With the parent's copy closed, a server that dies early gives read an end of file instead of
    // a wait for the timeout.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, StartTimeoutMs) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) {
        m_whyNot = QStringLiteral("Xvfb did not start");
        end(m_server);
        return false;
    }
    // Reading "7" and a newline gives ":7".
    m_display = ":" + QByteArray::fromStdString(number);
    return true;
}

bool XSession::startManager()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty() || !m_config.isValid()) {
        m_whyNot = QStringLiteral("openbox is not installed");
        end(m_server);
        return false;
    }
    m_manager = spawn(openbox.toStdString(), {"--sm-disable"}, -1, m_display.constData(),
                      m_config.path().toLocal8Bit().constData());
    return m_manager > 0;
}
