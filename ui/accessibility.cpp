#include "accessibility.h"

#include "announcer.h"
#include "boardaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextBlock>

using namespace veltrane;

namespace {

const char DecorativeProperty[] = "veltraneDecorative";
const char ParagraphProperty[] = "veltraneParagraph";
const char RecordsListProperty[] = "veltraneRecordsList"; // the board size of the first line

// What a screen reader says for the records and the instructions, in the
// player's language.
class AccessibleNames
{
    Q_DECLARE_TR_FUNCTIONS(AccessibleNames)

public:
    static QString records(PuzzleKind puzzle)
    {
        if (puzzle == MinPuzzle)
            //: The spoken name of the records window's right-hand list.
            return tr("Min Knights records");
        //: The spoken name of the records window's left-hand list.
        return tr("Max Knights records");
    }
    static QString instructions(PuzzleKind puzzle)
    {
        if (puzzle == MinPuzzle)
            //: The spoken name of the instructions window's Min Knights page.
            return tr("Min Knights instructions");
        //: The spoken name of the instructions window's Max Knights page.
        return tr("Max Knights instructions");
    }
    // A records line as a screen reader says it.
    static QString recordsLine(int size, const QString &line)
    {
        //: A records line as a screen reader says it: %1 is the board's side ("8 by 8"),
        //: %2 the line as the window shows it ("15 / 64", "Solved!!!").
        return tr("%1 by %1: %2").arg(QString::number(size), line);
    }
};

// Blank space (a filler on AT-SPI) with no name and no children: screen
// readers treat it as layout and say nothing.
class DecorativeAccessible : public QAccessibleWidget
{
public:
    explicit DecorativeAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Whitespace)
    {
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QStringList actionNames() const override { return {}; }
};

// A line of text as a paragraph, named by what it says aloud.
class ParagraphAccessible : public QAccessibleWidget
{
public:
    explicit ParagraphAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Paragraph)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const auto *label = qobject_cast<const QLabel *>(widget());
        return label ? label->text() : QString();
    }
    QStringList actionNames() const override { return {}; }
};

// One line of a records memo with its board size, "5 by 5: Solved!!!", where
// the line stands on the screen.
class RecordsLineAccessible : public QAccessibleInterface
{
public:
    RecordsLineAccessible(QPlainTextEdit *memo, int line) : m_memo(memo), m_line(line) {}

    bool isValid() const override { return m_memo && block().isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_memo ? m_memo->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_memo.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const int size = m_memo->property(RecordsListProperty).toInt() + m_line;
        return AccessibleNames::recordsLine(size, block().text());
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The caret's rectangle at the line's start gives its top and height.
        const QRect caret = m_memo->cursorRect(QTextCursor(block()));
        const int width = m_memo->fontMetrics().horizontalAdvance(block().text());
        const QRect local(caret.left(), caret.top(), std::max(width, 1), caret.height());
        return {m_memo->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.invisible = !isValid() || !m_memo->isVisible();
        st.focusable = true;
        st.readOnly = true;
        st.focused =
            isValid() && m_memo->hasFocus() && m_memo->textCursor().blockNumber() == m_line;
        return st;
    }

private:
    QTextBlock block() const
    {
        return m_memo ? m_memo->document()->findBlockByNumber(m_line) : QTextBlock();
    }

    QPointer<QPlainTextEdit> m_memo;
    int m_line;
};

// A records memo as a list of its lines, each named with its board size.
class RecordsListAccessible : public QAccessibleWidget
{
public:
    explicit RecordsListAccessible(QPlainTextEdit *memo)
        : QAccessibleWidget(memo, QAccessible::List)
    {
    }
    ~RecordsListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_lines))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return memo()->document()->blockCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const QAccessible::Id id = m_lines.value(index))
            if (QAccessibleInterface *line = QAccessible::accessibleInterface(id))
                return line;
        auto *line = new RecordsLineAccessible(memo(), index);
        m_lines.insert(index, QAccessible::registerAccessibleInterface(line));
        return line;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_lines.cbegin(); it != m_lines.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        return memo()->hasFocus() ? child(memo()->textCursor().blockNumber()) : nullptr;
    }
    // The lines are the text; the memo itself is only their list.
    void *interface_cast(QAccessible::InterfaceType) override { return nullptr; }
    QStringList actionNames() const override { return {}; }

private:
    QPlainTextEdit *memo() const { return static_cast<QPlainTextEdit *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_lines;
};

// The line under the memo's (invisible) caret becomes the focus: when the
// memo takes the focus, and whenever the arrows move the caret.
class RecordsLineFollower : public QObject
{
public:
    explicit RecordsLineFollower(QPlainTextEdit *memo) : QObject(memo), m_memo(memo)
    {
        memo->installEventFilter(this);
        connect(memo, &QPlainTextEdit::cursorPositionChanged, this,
                &RecordsLineFollower::focusLine);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, &RecordsLineFollower::focusLine, Qt::QueuedConnection);
        return false;
    }

private:
    void focusLine()
    {
        if (!QAccessible::isActive() || !m_memo->hasFocus())
            return;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_memo);
        if (QAccessibleInterface *line = list ? list->focusChild() : nullptr) {
            QAccessibleEvent event(line, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }

    QPlainTextEdit *m_memo;
};

// An interface Qt made for the widget before it was given a kind of its own
// is dropped, so the next one asked for comes from the factory.
void dropInterfaceMadeEarlier(QWidget *widget)
{
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Called for the object's own class first, then for each base class.
QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (QAccessibleInterface *board = createBoardAccessible(className, object))
        return board;
    if (QAccessibleInterface *voice = createAnnouncerAccessible(className, object))
        return voice;
    if (!object || !object->isWidgetType())
        return nullptr;
    if (object->property(DecorativeProperty).toBool())
        return new DecorativeAccessible(static_cast<QWidget *>(object));
    if (object->property(ParagraphProperty).toBool())
        return new ParagraphAccessible(static_cast<QWidget *>(object));
    if (object->property(RecordsListProperty).isValid())
        if (auto *memo = qobject_cast<QPlainTextEdit *>(object))
            return new RecordsListAccessible(memo);
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    QAccessible::installFactory(accessibleFactory); // Qt keeps one copy of a factory
}

void markDecorative(QWidget *widget)
{
    widget->setProperty(DecorativeProperty, true);
    dropInterfaceMadeEarlier(widget);
}

void offerAsParagraph(QWidget *line)
{
    line->setProperty(ParagraphProperty, true);
    dropInterfaceMadeEarlier(line);
}

void offerRecordsAsLines(QPlainTextEdit *memo, QPlainTextEdit *sizes, PuzzleKind puzzle)
{
    memo->setProperty(RecordsListProperty, int(MinBoardSize));
    dropInterfaceMadeEarlier(memo);
    memo->setAccessibleName(AccessibleNames::records(puzzle));
    // The arrows move an invisible caret from line to line; nothing new is drawn.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setCursorWidth(0);
    new RecordsLineFollower(memo);
    // Each line says its size, so the column of sizes beside it is only a picture.
    markDecorative(sizes);
    sizes->setFocusPolicy(Qt::NoFocus);
}

void recordsRefilled(QPlainTextEdit *memo)
{
    // The caret goes back to the first line, the record of the smallest board.
    memo->moveCursor(QTextCursor::Start);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(memo, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void nameInstructionsMemo(QWidget *memo, PuzzleKind puzzle)
{
    memo->setAccessibleName(AccessibleNames::instructions(puzzle));
}
