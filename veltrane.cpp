#include "app.h"
#include "main.h"

#include <QApplication>

int main(int, char *argv[])
{
    // The game takes no command line, Qt's own options included.
    int argc = 1;
    QApplication app(argc, argv);
    SetUpApplication();
    TMainForm MainForm; // builds the other four windows too
    MainForm.show();
    return app.exec();
}
