#include "boardaccessible.h"

#include "paintbox.h"
#include "speech.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>

#include <utility>

using namespace veltrane;

namespace {

// The action's name on the bus, which tools and tests ask for; the name a
// player hears is Speech::takeBackAction().
const QString TakeBackAction = QStringLiteral("Take back");

bool onBoard(const TPaintBox *board, Square square)
{
    const Puzzle *puzzle = board ? board->puzzle() : nullptr;
    if (!puzzle)
        return false;
    const int n = puzzle->BoardSize();
    return square.col >= 1 && square.col <= n && square.row >= 1 && square.row <= n;
}

// A press from assistive technology gets no further than a mouse press
// could: not while another window is modal, nor onto a hidden board.
bool takesPresses(const TPaintBox *board)
{
    return board->isVisible() && board->isEnabled() && !QApplication::activeModalWidget();
}

const char AnnouncementsName[] = "Announcements";
const char AnnouncementName[] = "Announcement";
const char AnnouncementRole[] = "veltraneAnnouncementRole";

// Where announcements are spoken from: a status bar holding a few
// notifications, all of no size and drawn nowhere, beside the board. Orca
// speaks a notification the moment it shows, and one inside a status bar
// without saying "notification" first. (Qt's AT-SPI bridge sends no text
// with a changed name or description, and Orca speaks neither of those.)
// Orca reads a notification's name only when it gets round to the event, a
// while later on a busy machine: each announcement takes the next of the
// notifications in turn, so one that is read late still holds its own words
// and not the next announcement's.
constexpr int AnnouncementCount = 3;

QList<QWidget *> announcementWidgets(TPaintBox *board)
{
    QWidget *beside = board->parentWidget();
    if (!beside)
        return {};
    if (auto *bar = beside->findChild<QWidget *>(QLatin1String(AnnouncementsName),
                                                 Qt::FindDirectChildrenOnly))
        return bar->findChildren<QWidget *>(QLatin1String(AnnouncementName));
    auto *bar = new QWidget(beside);
    bar->setObjectName(QLatin1String(AnnouncementsName));
    bar->setProperty(AnnouncementRole, int(QAccessible::StatusBar));
    bar->setGeometry(0, 0, 0, 0);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    QList<QWidget *> notes;
    for (int i = 0; i < AnnouncementCount; ++i) {
        auto *note = new QWidget(bar);
        note->setObjectName(QLatin1String(AnnouncementName));
        note->setProperty(AnnouncementRole, int(QAccessible::Notification));
        note->setGeometry(0, 0, 0, 0);
        note->hide();
        notes << note;
    }
    bar->lower();
    bar->show();
    return notes;
}

// The status bar and the notification: a role and a name, nothing else.
class AnnouncementAccessible : public QAccessibleWidget
{
public:
    AnnouncementAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
    QStringList actionNames() const override { return {}; }
};

class BoardAccessible;
BoardAccessible *boardAccessible(TPaintBox *board);

// One square. It holds nothing of its own: name, actions and place are read
// from the board whenever they are asked for.
class BoardCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface
{
public:
    BoardCellAccessible(TPaintBox *board, Square square) : m_board(board), m_square(square) {}

    bool isValid() const override { return onBoard(m_board, m_square); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_square.col - 1; }
    int rowIndex() const override { return m_square.row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

    const TPaintBox *board() const { return m_board; }
    Square square() const { return m_square; }

private:
    PressEffect effect(MouseButton button) const
    {
        return m_board->puzzle()->whatPressDoes(button, m_square);
    }

    QPointer<TPaintBox> m_board;
    Square m_square;
};

// The board's grid. Cells are made when first asked for and kept until the
// board is reset, so a screen reader sees the same cell object across moves;
// after a reset every cell is new, and nothing it cached can be stale.
//
// The grid is a table of N rows and N columns, a cell at each square's own
// row and column, but its role is a layered pane (what GTK's icon views
// are: a two-dimensional collection the arrows move about in), not a table.
// Orca reads a whole row of a table aloud whenever the focus enters another
// row, which buried every knight move (a knight always changes rows) and
// every step up or down in N cell names; of anything else it reads the cell
// alone. Each cell names its own column and row, so Where Am I says them,
// and the board's name says its size.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit BoardAccessible(TPaintBox *board)
        : QAccessibleWidget(board, QAccessible::LayeredPane), m_puzzle(board->puzzle())
    {
        rememberShownBoard();
        followBoard();
    }

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return size() * size(); }
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return size(); }
    int rowCount() const override { return size(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    QAccessibleInterface *cell(Square square) const;
    // The cursor's square is the focus while the board has the keyboard.
    bool isCurrent(Square square) const
    {
        return square == board()->cursorSquare() && board()->hasFocus() &&
               board()->window()->isActiveWindow();
    }
    QString announcementFor(Square square) const
    {
        return square == m_announced ? m_announcement : QString();
    }
    // A cell's name as a screen reader has last been given it.
    void nameTold(Square square, const QString &name) const { m_told.insert(key(square), name); }

protected:
    // Made and dropped with the board, which goes before its puzzle.
    ~BoardAccessible() override
    {
        if (m_puzzle)
            m_puzzle->removeListener(m_listener);
        for (const QMetaObject::Connection &c : m_connections)
            QObject::disconnect(c);
        forgetCells();
    }

private:
    TPaintBox *board() const { return static_cast<TPaintBox *>(widget()); }
    void followBoard();
    void squareChanged(Square square);
    void boardWasReset();
    void nameNewBoard();
    void announceNewBoardSoon();
    void focusCursor(Square square);
    void pressWasPlayed(MouseButton button, Square square, const PressEffect &effect,
                        bool movedCursor);
    void tellRenamedCells();
    void answer(TPaintBox::Question question);
    void keepAnnouncement(Square square, const QString &text);
    void forgetAnnouncement();
    void announce(const QString &text);
    int size() const { return board()->puzzle() ? board()->puzzle()->BoardSize() : 0; }
    PuzzleKind mode() const { return board()->puzzle()->PuzzleMode(); }
    void forgetCells();
    void rememberShownBoard();
    static int key(Square square) { return square.col * 16 + square.row; }

    const Puzzle *m_puzzle; // the board's, kept for the listener's sake
    Puzzle::ListenerId m_listener = 0;
    mutable QHash<int, QAccessible::Id> m_cells; // by key()
    mutable QHash<int, QString> m_told;          // cells' names as last told, by key()
    Square m_announced;                          // the square the announcement is for
    QString m_announcement;
    QList<QMetaObject::Connection> m_connections;
    int m_shownSize = 0;
    PuzzleKind m_shownMode = MaxPuzzle;
    bool m_newBoardPending = false;
    int m_nextNote = 0; // the notification the next announcement takes
};

BoardAccessible *boardAccessible(TPaintBox *board)
{
    return dynamic_cast<BoardAccessible *>(QAccessible::queryAccessibleInterface(board));
}

QWindow *BoardCellAccessible::window() const
{
    return m_board ? m_board->window()->windowHandle() : nullptr;
}

QAccessibleInterface *BoardCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_board.data());
}

// The description is what the last press on this square did, while it is
// the cursor's square: a screen reader speaks a new description of the
// focused object at once, and another cell says nothing of it later.
QString BoardCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name: {
        const QString name = Speech::squareName(*m_board->puzzle(), m_square);
        if (BoardAccessible *table = boardAccessible(m_board))
            table->nameTold(m_square, name);
        return name;
    }
    case QAccessible::Description:
        if (BoardAccessible *table = boardAccessible(m_board))
            return table->announcementFor(m_square);
        return {};
    default: return {};
    }
}

QRect BoardCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = TPaintBox::cellRect(m_square);
    return {m_board->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State BoardCellAccessible::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invisible = true;
        return st;
    }
    st.invisible = !m_board->isVisible();
    st.focusable = true;
    if (BoardAccessible *table = boardAccessible(m_board))
        st.focused = table->isCurrent(m_square);
    return st;
}

void *BoardCellAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

// The mouse's buttons: the left one always, the right one where it takes a
// walk back.
QStringList BoardCellAccessible::actionNames() const
{
    if (!isValid())
        return {};
    if (effect(MouseButton::Right).Kind == PressKind::TakeBack)
        return {pressAction(), TakeBackAction};
    return {pressAction()};
}

QString BoardCellAccessible::localizedActionName(const QString &name) const
{
    if (name == TakeBackAction)
        return Speech::takeBackAction();
    return QAccessibleActionInterface::localizedActionName(name);
}

QString BoardCellAccessible::localizedActionDescription(const QString &name) const
{
    if (!isValid())
        return {};
    if (name == TakeBackAction)
        return Speech::takeBackDescription();
    if (name != pressAction())
        return {};
    return Speech::pressDescription(effect(MouseButton::Left));
}

// The keys that press the left and the right button at the board's cursor.
QStringList BoardCellAccessible::keyBindingsForAction(const QString &name) const
{
    if (!actionNames().contains(name))
        return {};
    if (name == TakeBackAction)
        return {QStringLiteral("BackSpace"), QStringLiteral("Delete")};
    return {QStringLiteral("space"), QStringLiteral("Return")};
}

// The press goes through the event loop, as a mouse press does: a finishing
// move opens the modal result window, and whoever triggered the action (a
// screen reader, waiting on its call) must have its answer first.
void BoardCellAccessible::doAction(const QString &name)
{
    if (!actionNames().contains(name))
        return;
    const MouseButton button = name == TakeBackAction ? MouseButton::Right : MouseButton::Left;
    const QPointer<TPaintBox> board = m_board;
    const Square square = m_square;
    QMetaObject::invokeMethod(
        m_board,
        [board, square, button] {
            if (board && takesPresses(board))
                board->pressSquare(button, square);
        },
        Qt::QueuedConnection);
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (!board()->puzzle())
        return QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Name: return Speech::boardName(size());
    case QAccessible::Description: return Speech::boardDescription(mode());
    case QAccessible::Help: return Speech::keysHelp();
    default: return QAccessibleWidget::text(t);
    }
}

// Children run row by row, as in every table: index = (row - 1) * N + column - 1.
QAccessibleInterface *BoardAccessible::child(int index) const
{
    const int n = size();
    if (index < 0 || index >= n * n)
        return nullptr;
    return cell({index % n + 1, index / n + 1});
}

int BoardAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *c = dynamic_cast<const BoardCellAccessible *>(child);
    if (!c || c->board() != board() || !c->isValid())
        return -1;
    return (c->square().row - 1) * size() + c->square().col - 1;
}

// x and y are on the screen.
QAccessibleInterface *BoardAccessible::childAt(int x, int y) const
{
    const std::optional<Square> square = board()->squareAt(board()->mapFromGlobal(QPoint(x, y)));
    return square ? cell(*square) : nullptr;
}

QAccessibleInterface *BoardAccessible::focusChild() const
{
    const Square cursor = board()->cursorSquare();
    if (isCurrent(cursor) && onBoard(board(), cursor))
        return cell(cursor);
    return QAccessibleWidget::focusChild();
}

// The puzzle's reports, for what the squares hold, and the board's signals,
// so the table hears of cursor moves and presses however they came about.
void BoardAccessible::followBoard()
{
    if (m_puzzle)
        m_listener = m_puzzle->addListener([this](Square s) { squareChanged(s); },
                                           [this] { boardWasReset(); });
    TPaintBox *b = board();
    m_connections << QObject::connect(b, &TPaintBox::cursorMoved, b,
                                      [this](Square s) { focusCursor(s); });
    m_connections << QObject::connect(b, &TPaintBox::cursorFocused, b,
                                      [this](Square s) { focusCursor(s); });
    m_connections << QObject::connect(
        b, &TPaintBox::squarePlayed, b,
        [this](MouseButton button, Square s, const PressEffect &effect, bool movedCursor) {
            pressWasPlayed(button, s, effect, movedCursor);
        });
    m_connections << QObject::connect(b, &TPaintBox::noLiveSquare, b, [this] {
        const QString text = Speech::noLiveSquare(*board()->puzzle());
        keepAnnouncement(board()->cursorSquare(), text);
        announce(text);
    });
    m_connections << QObject::connect(b, &TPaintBox::questionAsked, b,
                                      [this](TPaintBox::Question q) { answer(q); });
    m_connections << QObject::connect(b, &TPaintBox::noSuchCandidate, b, [this](int count) {
        announce(Speech::noSuchCandidate(*board()->puzzle(), count));
    });
    // Nothing moves, so a screen reader would say nothing of the focus.
    m_connections << QObject::connect(b, &TPaintBox::cursorAskedAgain, b, [this](Square s) {
        announce(Speech::squareAgain(*board()->puzzle(), s));
    });
    // The player comes back to the game and hears which puzzle is on.
    m_connections << QObject::connect(b, &TPaintBox::windowReturned, b,
                                      [this] { announceNewBoardSoon(); });
    // The board may lose the focus as it is destroyed: only its address is compared.
    QWidget *const boardWidget = b;
    m_connections << QObject::connect(qApp, &QApplication::focusChanged, b,
                                      [this, boardWidget](QWidget *old, QWidget *) {
                                          if (old == boardWidget)
                                              forgetAnnouncement();
                                      });
}

// After the rule wrote a square, and the board repainted it: its name changed.
void BoardAccessible::squareChanged(Square square)
{
    if (!QAccessible::isActive())
        return;
    nameTold(square, Speech::squareName(*board()->puzzle(), square));
    QAccessibleEvent event(cell(square), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// A cell's name also tells its onward moves, which follow the whole walk:
// once a press is over, every cell a screen reader knows and whose name is
// no longer what it was told hears of it. (Orca speaks no name change of a
// cell, but keeps the names it was told.)
void BoardAccessible::tellRenamedCells()
{
    if (!QAccessible::isActive())
        return;
    const QList<int> keys = m_cells.keys();
    for (const int k : keys) {
        const Square square{k / 16, k % 16};
        if (!onBoard(board(), square) || !m_told.contains(k))
            continue;
        const QString name = Speech::squareName(*board()->puzzle(), square);
        if (name == m_told.value(k))
            continue;
        nameTold(square, name);
        QAccessibleEvent event(cell(square), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// The keys that tell the position answer as a press is told, and no cell
// keeps the answer: a second press of the key says it again.
void BoardAccessible::answer(TPaintBox::Question question)
{
    const Puzzle &puzzle = *board()->puzzle();
    switch (question) {
    case TPaintBox::Question::Candidates:
        announce(Speech::candidates(puzzle, board()->candidates()));
        break;
    case TPaintBox::Question::State: announce(Speech::state(puzzle)); break;
    case TPaintBox::Question::FreeSquares: announce(Speech::freeSquares(puzzle)); break;
    case TPaintBox::Question::Keys: announce(Speech::keysHelp()); break;
    }
}

// A new board is one reset of the whole table, after which the cursor's
// cell is the focus. The board heard of the new board first (it listened
// before there was a table) and has moved its cursor onto it.
void BoardAccessible::boardWasReset()
{
    if (!QAccessible::isActive())
        return;
    // updateAccessibility hands the reset to the table first, which drops its cells.
    QAccessibleTableModelChangeEvent reset(board(), QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    nameNewBoard();
    focusCursor(board()->cursorSquare());
    announceNewBoardSoon();
}

// The new board is announced as a press is, and no cell keeps it. It waits
// for the event loop: a menu command runs as its menu closes, and the board
// hears that it has the focus again only after the command; a screen reader
// says the board and the cursor's cell first, then what is new about them.
void BoardAccessible::announceNewBoardSoon()
{
    if (std::exchange(m_newBoardPending, true))
        return;
    QMetaObject::invokeMethod(
        board(),
        [board = QPointer<TPaintBox>(board())] {
            BoardAccessible *table = board ? boardAccessible(board) : nullptr;
            if (!table)
                return;
            table->m_newBoardPending = false;
            if (board->puzzle())
                table->announce(Speech::newBoard(*board->puzzle()));
        },
        Qt::QueuedConnection);
}

// The cursor's cell becomes the table's active descendant and the focus.
// A cell that was told of a press keeps that only while it is the cursor's.
void BoardAccessible::focusCursor(Square square)
{
    if (square != m_announced)
        forgetAnnouncement();
    if (!QAccessible::isActive() || !isCurrent(square) || !onBoard(board(), square))
        return;
    QAccessibleInterface *focused = cell(square);
    QAccessibleEvent descendant(this, QAccessible::ActiveDescendantChanged);
    descendant.setChild(indexOfChild(focused));
    QAccessible::updateAccessibility(&descendant);
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// One short sentence for each press. A screen reader answers a focus event
// late, reading the cell's name and description as they are by then: had
// the press moved the focus, the cell's description would already be the
// sentence, heard with the cell and again from the notification. So only
// a press on the square that already had the focus is kept by its cell.
void BoardAccessible::pressWasPlayed(MouseButton button, Square square, const PressEffect &effect,
                                     bool movedCursor)
{
    if (!board()->puzzle() || !onBoard(board(), square))
        return;
    tellRenamedCells();
    const QString text = Speech::press(*board()->puzzle(), button, square, effect);
    if (!movedCursor)
        keepAnnouncement(square, text);
    announce(text);
}

// The cell keeps the sentence as its description, for a screen reader that
// asks again, while it is the cursor's and the board has the keyboard: when
// the focus comes back from a window or a menu, the sentence is old news.
void BoardAccessible::keepAnnouncement(Square square, const QString &text)
{
    if (text.isEmpty())
        return;
    m_announced = square;
    m_announcement = text;
}

void BoardAccessible::forgetAnnouncement()
{
    m_announced = {};
    m_announcement.clear();
}

// Shown as a new notification, which a screen reader speaks as it shows.
void BoardAccessible::announce(const QString &text)
{
    if (text.isEmpty() || !QAccessible::isActive())
        return;
    const QList<QWidget *> notes = announcementWidgets(board());
    if (notes.isEmpty())
        return;
    // Only the newest is shown, so the status bar reads as one sentence.
    QWidget *note = notes.value(m_nextNote % notes.size());
    m_nextNote = (m_nextNote + 1) % notes.size();
    for (QWidget *other : notes)
        if (other != note)
            other->hide();
    note->hide();
    note->setAccessibleName(text);
    note->show();
}

void *BoardAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface *BoardAccessible::cellAt(int row, int column) const
{
    const Square square{column + 1, row + 1};
    return onBoard(board(), square) ? cell(square) : nullptr;
}

QAccessibleInterface *BoardAccessible::cell(Square square) const
{
    if (const QAccessible::Id id = m_cells.value(key(square)))
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(id))
            return iface;
    auto *iface = new BoardCellAccessible(board(), square);
    m_cells.insert(key(square), QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void BoardAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        forgetCells();
}

void BoardAccessible::forgetCells()
{
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
    m_told.clear();
    forgetAnnouncement();
}

void BoardAccessible::rememberShownBoard()
{
    if (!board()->puzzle())
        return;
    m_shownSize = size();
    m_shownMode = mode();
}

// Not every bridge passes a table reset on (AT-SPI drops it), so a new size
// or puzzle also changes the board's name or description as such.
void BoardAccessible::nameNewBoard()
{
    if (!board()->puzzle())
        return;
    const bool resized = m_shownSize != size();
    const bool newPuzzle = m_shownMode != mode();
    rememberShownBoard();
    if (resized) {
        QAccessibleEvent event(board(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (newPuzzle) {
        QAccessibleEvent event(board(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

QAccessibleInterface *CreateBoardAccessible(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && object->property(AnnouncementRole).isValid())
        return new AnnouncementAccessible(
            static_cast<QWidget *>(object),
            QAccessible::Role(object->property(AnnouncementRole).toInt()));
    if (className != QLatin1String("TPaintBox"))
        return nullptr;
    if (auto *board = qobject_cast<TPaintBox *>(object))
        return new BoardAccessible(board);
    return nullptr;
}
