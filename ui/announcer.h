// The window's voice for sentences that are heard and never drawn: what a
// press on the board did, what a key asked about the board.
#pragma once

#include <QWidget>

class QAccessibleInterface;

// A status bar of no size, drawn nowhere, holding one notification for each
// sentence. A screen reader speaks a notification the moment it shows, and
// one inside a status bar without saying "notification" first. It asks the
// notification for its words only when it gets round to the event, which on
// a busy machine can be after the next sentence or two: so no notification
// is ever given other words, and each is kept until two newer ones have
// been read, by which time the reader is past it. (Qt's AT-SPI bridge sends
// no text with a changed name or description, and Orca speaks neither of
// those; from Qt 6.8 an announcement event of Qt's own does the same.)
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent = nullptr);

    // Says text, once. An empty text says nothing.
    void announce(const QString &text);

    // One sentence as a screen reader reads it (see announcer.cpp).
    class Notification;

private:
    void dropReadLongAgo();
};

// The interfaces of the announcer and its notifications, or null for any
// other object.
QAccessibleInterface *createAnnouncerAccessible(const QString &className, QObject *object);
