#include "app.h"

#include "about.h"
#include "high.h"
#include "instr.h"
#include "main.h"
#include "msg.h"

#include <QApplication>
#include <QIcon>

VeltraneWindows::VeltraneWindows()
    : MainForm(std::make_unique<TMainForm>()),
      AboutBox(std::make_unique<TAboutBox>(MainForm.get())),
      HighDlg(std::make_unique<THighDlg>(MainForm.get())),
      InstrDlg(std::make_unique<TInstrDlg>(MainForm.get())),
      ResultDlg(std::make_unique<TResultDlg>(MainForm.get()))
{
    MainForm->setDialogs(AboutBox.get(), HighDlg.get(), InstrDlg.get(), ResultDlg.get());
}

// Dialogs first: they are children of the main window.
VeltraneWindows::~VeltraneWindows()
{
    ResultDlg.reset();
    InstrDlg.reset();
    HighDlg.reset();
    AboutBox.reset();
    MainForm.reset();
}

void SetUpApplication()
{
    // No application display name: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Veltrane"));
    QApplication::setDesktopFileName(QStringLiteral("veltrane"));
    QIcon icon(QStringLiteral(":/veltrane.ico"));
    icon.addFile(QStringLiteral(":/veltrane@2x.png")); // for HiDPI screens
    QApplication::setWindowIcon(icon);
}
