#include "menukeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// The enabled items whose caption marks `letter` (upper case) with "&".
QList<QAction *> itemsMarked(const QMenu *menu, QChar letter)
{
    QList<QAction *> marked;
    for (QAction *item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible() || !item->isEnabled())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
        if (!mnemonic.isEmpty() && mnemonic[0].key() == letter.unicode())
            marked << item;
    }
    return marked;
}

// QMenu opens a submenu as soon as its item is made the active one; only its
// arrow keys move the highlight without opening anything. So the highlight
// travels to `target` the way the arrow keys would take it.
void moveHighlightTo(QMenu *menu, QAction *target)
{
    const QList<QAction *> items = menu->actions();
    const Qt::Key step =
        items.indexOf(target) > items.indexOf(menu->activeAction()) ? Qt::Key_Down : Qt::Key_Up;
    for (qsizetype i = 0; i < items.size() && menu->activeAction() != target; ++i) {
        QKeyEvent press(QEvent::KeyPress, step, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
    }
}

class MnemonicCycler : public QObject
{
public:
    explicit MnemonicCycler(QMenu *menu) : QObject(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keys QMenu itself takes for mnemonics.
        const auto modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier);
        if (key->text().size() != 1 || modifiers != Qt::NoModifier)
            return false;
        auto *menu = static_cast<QMenu *>(watched);
        const QList<QAction *> sharing = itemsMarked(menu, key->text().at(0).toUpper());
        if (sharing.size() < 2)
            return false;
        const qsizetype current = sharing.indexOf(menu->activeAction());
        moveHighlightTo(menu, sharing.at((current + 1) % sharing.size()));
        return true;
    }
};

class FocusReturner : public QObject
{
public:
    FocusReturner(QMenuBar *bar, QWidget *home) : QObject(bar), m_bar(bar), m_home(home)
    {
        bar->installEventFilter(this);
    }

protected:
    // Looked at once the bar has done with the key: Escape, or Alt let go.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            QMetaObject::invokeMethod(this, &FocusReturner::giveBackIfStuck, Qt::QueuedConnection);
        return false;
    }

private:
    void giveBackIfStuck()
    {
        if (m_home && m_bar->hasFocus() && !m_bar->activeAction() &&
            !QApplication::activePopupWidget())
            m_home->setFocus(Qt::MenuBarFocusReason);
    }

    QMenuBar *m_bar;
    QPointer<QWidget> m_home;
};

} // namespace

void cycleSharedMnemonics(QMenu *menu)
{
    new MnemonicCycler(menu);
}

void returnFocusFromMenuBar(QMenuBar *bar, QWidget *home)
{
    new FocusReturner(bar, home);
}
