// An X server of the test's own (Xvfb) with a real window manager (openbox)
// on it, for what only a window manager decides: frames, their buttons and
// minimising. Made before the QApplication, which then connects to it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

class XSession
{
public:
    XSession();  // starts both, when they are installed
    ~XSession(); // ends the window manager, then the server
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    bool isRunning() const { return m_manager > 0; }
    QByteArray display() const { return m_display; } // ":N"
    QString whyNot() const { return m_whyNot; }      // what was missing or failed

private:
    bool startServer();
    bool startManager();

    pid_t m_server = -1;
    pid_t m_manager = -1;
    QByteArray m_display;
    QString m_whyNot;
    QTemporaryDir m_config; // an empty configuration: openbox's defaults
};
