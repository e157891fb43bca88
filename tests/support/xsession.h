// A desktop session of the test's own: an X server (Xvfb), a D-Bus session
// bus and a real window manager (openbox), for what only a window manager
// decides: frames, their buttons and minimising. Made before the
// QApplication, which then connects to both.
//
// Nothing of the caller's session reaches the test: on a machine without a
// session bus, libdbus would otherwise start one through dbus-launch (or
// fail to, and leak), and on a developer's desktop Qt would talk to the
// real one.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class QProcess;

#include <sys/types.h>

#include <string>

class XSession
{
public:
    enum class Manager { Openbox, None };

    // Starts the server, the bus and (unless told otherwise) openbox, when
    // they are installed. Without a window manager, windows map where they
    // ask to, and the first pixels on screen are the program's own.
    explicit XSession(Manager manager = Manager::Openbox);
    ~XSession(); // ends the window manager, then the bus, then the server
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    bool isRunning() const { return m_running; }
    QString whyNot() const { return m_whyNot; }      // what was missing or failed
    QByteArray display() const { return m_display; } // ":N"

    // Points this process at the session (DISPLAY, DBUS_SESSION_BUS_ADDRESS,
    // XDG_RUNTIME_DIR, the xcb platform); call before the QApplication.
    void enter() const;
    // The same for a child process: this process's environment with the
    // session's in place of whatever session it names.
    QProcessEnvironment environment() const;

    // Whether a window with exactly this title is mapped on the server now;
    // false also when xdotool is not installed.
    bool showsWindow(const QString &title) const;

    // Starts a program as a player on this desktop would, with `environment`
    // (this session's, and whatever the caller puts on top) and its output
    // merged, and waits until a window with exactly this title is mapped or
    // the program has ended, for at most half a minute. True when the
    // program runs with that window up.
    bool startUntilWindow(QProcess &program, const QString &binary,
                          const QProcessEnvironment &environment, const QString &title) const;

private:
    bool startServer();
    bool startBus();
    bool startManager();
    bool managerIsUp(const std::string &startedFile) const;

    pid_t m_server = -1;
    pid_t m_bus = -1;
    pid_t m_manager = -1;
    bool m_running = false;
    QByteArray m_display;    // ":N"
    QByteArray m_busAddress; // unix:path=...
    QString m_whyNot;
    QTemporaryDir m_runtime; // XDG_RUNTIME_DIR, private to the session
    QTemporaryDir m_config;  // an empty configuration: openbox's defaults
};
