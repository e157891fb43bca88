// The main window: the board, the menu and every command.
#pragma once

#include "engine.h"
#include "records.h"
#include "ui_main.h"

#include <QMainWindow>

class TAboutBox;
class THighDlg;
class TInstrDlg;
class TResultDlg;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);

    // The four dialogs are created after the main window; it only borrows them.
    void setDialogs(TAboutBox *about, THighDlg *high, TInstrDlg *instr, TResultDlg *result);

    void SetBoardSize(std::uint8_t n);

    const veltrane::Puzzle &puzzle() const { return m_puzzle; }

    Ui::TMainForm ui;

private:
    void FormCreate();
    void PaintBox1MouseDown(Qt::MouseButton button, QPoint pos);
    void ReportResult(veltrane::PuzzleKind puzzle, int size, std::uint8_t count);

    void cmExitClick();
    void cmClearClick();
    void cmMaxQClick();
    void cmMinQClick();
    void cmHighClick();
    void cmInstructionsClick();
    void cmAboutClick();
    void selectPuzzle(veltrane::PuzzleKind mode);
    void ShowRecords();
    void connectCommands();
    void nameSeparators();

    veltrane::Puzzle m_puzzle;
    veltrane::RecordsStore m_records;

    TAboutBox *AboutBox = nullptr;
    THighDlg *HighDlg = nullptr;
    TInstrDlg *InstrDlg = nullptr;
    TResultDlg *ResultDlg = nullptr;
};
