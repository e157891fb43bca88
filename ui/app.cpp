#include "app.h"

#include "accessibility.h"

#include <QApplication>
#include <QIcon>

void setUpApplication()
{
    // No application display name: Qt would append it to every window title.
    QApplication::setApplicationName(QStringLiteral("Veltrane"));
    QApplication::setDesktopFileName(QStringLiteral("veltrane"));
    QIcon icon(QStringLiteral(":/veltrane.ico"));
    icon.addFile(QStringLiteral(":/veltrane@2x.png")); // for HiDPI screens
    QApplication::setWindowIcon(icon);
    // Before any window exists, so the board never gets a plain widget's interface.
    installAccessibleFactory();
}
