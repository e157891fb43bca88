// The main window: the board, the menu and every command, and the four
// dialogs it opens. The puzzle and the records it plays and keeps belong to
// the game as a whole and outlive the window and every widget in it.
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
    // Loads the records while it is built.
    TMainForm(veltrane::Puzzle &puzzle, veltrane::RecordsStore &records, QWidget *parent = nullptr);
    ~TMainForm() override;

    void SetBoardSize(std::uint8_t n); // n in 4..12

    const veltrane::Puzzle &puzzle() const { return m_puzzle; }

    // The four dialogs, children of this window: each is made the first time
    // it is asked for, so the first frame waits for none of them, and shown
    // again each time after. Each carries the name the game knows it by.
    TAboutBox &aboutBox();
    THighDlg &highDlg();
    TInstrDlg &instrDlg();
    TResultDlg &resultDlg();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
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
    template <typename Dialog> Dialog &madeOnce(Dialog *&dialog, const char *name);

    std::unique_ptr<Ui::TMainForm> ui;
    veltrane::Puzzle &m_puzzle;
    veltrane::RecordsStore &m_records;

    TAboutBox *AboutBox = nullptr;
    THighDlg *HighDlg = nullptr;
    TInstrDlg *InstrDlg = nullptr;
    TResultDlg *ResultDlg = nullptr;
};
