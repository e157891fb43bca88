// The five windows of the game, created once in a fixed order and kept for
// the whole run.
#pragma once

#include <memory>

class TMainForm;
class TAboutBox;
class THighDlg;
class TInstrDlg;
class TResultDlg;

struct VeltraneWindows
{
    VeltraneWindows();
    ~VeltraneWindows();

    // The main window loads the records while it is built, before the others exist.
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<THighDlg> HighDlg;
    std::unique_ptr<TInstrDlg> InstrDlg;
    std::unique_ptr<TResultDlg> ResultDlg;
};

// Application name, desktop file name and icon; call right after QApplication.
void SetUpApplication();
