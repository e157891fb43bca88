#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

// One sentence, as a screen reader reads it: a notification whose name is
// the sentence, and which knows whether it has been read.
class Announcer::Notification : public QWidget
{
    Q_OBJECT
public:
    Notification(const QString &text, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Announcement"));
        setAccessibleName(text);
        setGeometry(0, 0, 0, 0);
        hide();
    }
    // What a screen reader is given when it asks.
    QString read()
    {
        m_read = true;
        return accessibleName();
    }
    bool wasRead() const { return m_read; }

private:
    bool m_read = false;
};

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcements"));
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    lower();
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text);
    QAccessible::updateAccessibility(&event);
#else
    dropReadLongAgo();
    // Only the newest shows, so the status bar reads as one sentence.
    for (Notification *older : findChildren<Notification *>(Qt::FindDirectChildrenOnly))
        older->hide();
    (new Notification(text, this))->show();
#endif
}

// A notification two newer ones of which have been read is past: the
// screen reader has read on beyond it.
void Announcer::dropReadLongAgo()
{
    const QList<Notification *> notes = findChildren<Notification *>(Qt::FindDirectChildrenOnly);
    int newerRead = 0;
    for (qsizetype i = notes.size() - 1; i >= 0; --i) {
        if (newerRead >= 2)
            delete notes[i];
        else if (notes[i]->wasRead())
            ++newerRead;
    }
}

namespace {

// The status bar, and each notification: a role and a name, nothing else.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar)
    {
    }
    QString text(QAccessible::Text) const override { return {}; }
    QStringList actionNames() const override { return {}; }
};

// Asked for its name, a notification counts as read.
class NotificationAccessible : public QAccessibleWidget
{
public:
    explicit NotificationAccessible(Announcer::Notification *widget)
        : QAccessibleWidget(widget, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        return static_cast<Announcer::Notification *>(widget())->read();
    }
    QStringList actionNames() const override { return {}; }
};

} // namespace

QAccessibleInterface *createAnnouncerAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer"))
        if (auto *announcer = qobject_cast<Announcer *>(object))
            return new AnnouncerAccessible(announcer);
    if (className == QLatin1String("Announcer::Notification"))
        if (auto *note = qobject_cast<Announcer::Notification *>(object))
            return new NotificationAccessible(note);
    return nullptr;
}

#include "announcer.moc"
