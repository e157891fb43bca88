#include "app.h"
#include "main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();
    VeltraneWindows windows;
    windows.MainForm->show();
    return app.exec();
}
