// The main window: the board, the menu and every command. It owns the game's
// one puzzle, its records and the four dialogs.
#pragma once

#include "engine.h"
#include "records.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class TMainForm;
}
class TAboutBox;
class THighDlg;
class TInstrDlg;
class TResultDlg;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // Loads the records while it is built; the four dialogs follow the
    // window's first frame.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    void SetBoardSize(std::uint8_t n); // n in 4..12

    const veltrane::Puzzle &puzzle() const { return m_puzzle; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void createDialogs();
    void afterFirstFrame();
    void PaintBox1MouseDown(veltrane::MouseButton button, veltrane::Square square);
    void ReportResult(veltrane::PuzzleKind puzzle, int size, std::uint8_t count);

    void cmExitClick();
    void cmClearClick();
    void cmMaxQClick();
    void cmMinQClick();
    void cmHighClick();
    void cmInstructionsClick();
    void cmAboutClick();
    void selectPuzzle(veltrane::PuzzleKind mode);
    void focusBoard();
    void ShowRecords();
    void connectCommands();
    void nameSeparators();

    std::unique_ptr<Ui::TMainForm> ui;
    veltrane::Puzzle m_puzzle;
    veltrane::RecordsStore m_records;

    // Children of this window, made once and shown again each time; null
    // until the first frame is out.
    TAboutBox *AboutBox = nullptr;
    THighDlg *HighDlg = nullptr;
    TInstrDlg *InstrDlg = nullptr;
    TResultDlg *ResultDlg = nullptr;
};
