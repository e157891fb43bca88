#include "main.h"

#include "about.h"
#include "announcer.h"
#include "high.h"
#include "instr.h"
#include "menukeys.h"
#include "msg.h"
#include "recordresult.h"
#include "room.h"
#include "ui_main.h"

using namespace veltrane;

TMainForm::TMainForm(Puzzle &puzzle, RecordsStore &records, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TMainForm>()), m_puzzle(puzzle),
      m_records(records)
{
    setObjectName(QStringLiteral("MainForm"));
    ui->setupUi(this);
    // Minimised, the game is labelled with its own name, not the board caption.
    setWindowIconText(QStringLiteral("Veltrane"));
    // Around the board the window shows the system's window colour, the
    // palette's Base (Window is the button face).
    ui->centralWidget->setBackgroundRole(QPalette::Base);
    nameSeparators();
    for (QMenu *menu : ui->MainMenu->findChildren<QMenu *>())
        cycleSharedMnemonics(menu);
    returnFocusFromMenuBar(ui->MainMenu, ui->PaintBox1);
    ui->PaintBox1->setPuzzle(&m_puzzle);
    // The window's voice, beside the board, for what is heard and not seen.
    ui->PaintBox1->setAnnouncer(new Announcer(ui->centralWidget));
    connect(ui->PaintBox1, &TPaintBox::puzzleFinished, this, [this](std::uint8_t score) {
        ReportResult(m_puzzle.PuzzleMode(), m_puzzle.BoardSize(), score);
    });
    connectCommands();
    FormCreate();
    ui->PaintBox1->installEventFilter(this);
    focusBoard();
}

TMainForm::~TMainForm() = default;

template <typename Dialog> Dialog &TMainForm::madeOnce(Dialog *&dialog, const char *name)
{
    if (!dialog) {
        dialog = new Dialog(this);
        dialog->setObjectName(QLatin1String(name));
    }
    return *dialog;
}

TAboutBox &TMainForm::aboutBox()
{
    return madeOnce(AboutBox, "AboutBox");
}

THighDlg &TMainForm::highDlg()
{
    return madeOnce(HighDlg, "HighDlg");
}

TInstrDlg &TMainForm::instrDlg()
{
    return madeOnce(InstrDlg, "InstrDlg");
}

TResultDlg &TMainForm::resultDlg()
{
    return madeOnce(ResultDlg, "ResultDlg");
}

// The board's first paint is part of the window's first frame, which goes to
// the screen once this paint is over; the records' tidying up starts after
// it, however many pending files wait.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->PaintBox1 && event->type() == QEvent::Paint) {
        ui->PaintBox1->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this, [this] { m_records.tidyUp(); }, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormCreate()
{
    SetBoardSize(8);
    m_records.setRecordsFileName(makeRecordsFileName(WindowsDirPath()));
    m_records.LoadRecords();
}

// The separators carry the names N1 to N3 so the menu tree reads like the rest.
void TMainForm::nameSeparators()
{
    const auto puzzleItems = ui->Puzzle1->actions();
    puzzleItems.at(2)->setObjectName(QStringLiteral("N2"));
    puzzleItems.at(5)->setObjectName(QStringLiteral("N1"));
    ui->cmHelp->actions().at(1)->setObjectName(QStringLiteral("N3"));
}

void TMainForm::connectCommands()
{
    const std::pair<QAction *, std::uint8_t> sizes[] = {
        {ui->N4, 4},  {ui->N5, 5},    {ui->N6, 6},    {ui->N7, 7},   {ui->N8, 8},
        {ui->N91, 9}, {ui->N101, 10}, {ui->N111, 11}, {ui->N121, 12}};
    for (const auto &[action, n] : sizes)
        connect(action, &QAction::triggered, this, [this, n = n] { SetBoardSize(n); });

    connect(ui->cmClear, &QAction::triggered, this, &TMainForm::cmClearClick);
    connect(ui->cmMaxQ, &QAction::triggered, this, &TMainForm::cmMaxQClick);
    connect(ui->cmMinQ, &QAction::triggered, this, &TMainForm::cmMinQClick);
    connect(ui->cmExit, &QAction::triggered, this, &TMainForm::cmExitClick);
    connect(ui->cmHigh, &QAction::triggered, this, &TMainForm::cmHighClick);
    connect(ui->cmInstructions, &QAction::triggered, this, &TMainForm::cmInstructionsClick);
    connect(ui->cmAbout, &QAction::triggered, this, &TMainForm::cmAboutClick);
}

void TMainForm::SetBoardSize(std::uint8_t n)
{
    m_puzzle.SetBoardSize(n);

    const int board = n * TPaintBox::CellSize;
    ui->PaintBox1->resize(board, board);
    ui->Bevel1->resize(board + 8, board + 8);
    // The client area below the menu bar frames the board with 4-pixel margins;
    // a menu bar wider than that, in a longer language, widens the window.
    resize(std::max(board + 16, menuBarWidth(menuBar())),
           board + 16 + menuBar()->sizeHint().height());
    ui->Bevel1->update();

    //: The main window's title; %1 is the board's side, 4 to 12: "(8x8)".
    setWindowTitle(tr("The Veltrane Problem (%1x%1)").arg(n));
    focusBoard();
}

// The board is the window's one control: every command and window hands the
// keyboard back to it, so a key player never has to look for it.
void TMainForm::focusBoard()
{
    ui->PaintBox1->setFocus(Qt::OtherFocusReason);
}

// Closing the main window ends the game at once, whatever the board holds.
// Records are saved when they are set; only one whose save had to wait for
// another copy of the game is written as the game quits.
void TMainForm::cmExitClick()
{
    close();
}

void TMainForm::cmClearClick()
{
    m_puzzle.ClearBoard();
    focusBoard();
}

// The two puzzle items are one exclusive group, so the check mark moves by
// itself and choosing the checked puzzle again leaves it where it is.
void TMainForm::cmMaxQClick()
{
    selectPuzzle(MaxPuzzle);
}

void TMainForm::cmMinQClick()
{
    selectPuzzle(MinPuzzle);
}

void TMainForm::selectPuzzle(PuzzleKind mode)
{
    if (m_puzzle.PuzzleMode() == mode)
        return;
    m_puzzle.SelectPuzzle(mode);
    focusBoard();
}

// The rule has repainted each square it changed as it went, so the finished
// position is on screen behind the result window, and whoever follows the
// board has heard what the press did. The new record is stored and saved
// before the window shows, so it is kept however the window is closed.
void TMainForm::ReportResult(PuzzleKind puzzle, int size, std::uint8_t count)
{
    resultDlg().showVerdict(recordResult(m_records, puzzle, size, count));
    focusBoard();
}

// A record set during the run shows at once, saved or not, and so do the
// records other copies of the game have saved meanwhile.
void TMainForm::ShowRecords()
{
    m_records.rereadRecords();
    highDlg().showRecords(m_records.Records());
    focusBoard();
}

void TMainForm::cmHighClick()
{
    ShowRecords();
}

void TMainForm::cmInstructionsClick()
{
    instrDlg().exec();
    focusBoard();
}

void TMainForm::cmAboutClick()
{
    aboutBox().exec();
    focusBoard();
}
