#include "app.h"
#include "game.h"
#include "language.h"

#include <QApplication>

#include <csignal>

int main(int, char *argv[])
{
    // Under a file size limit a save must fail quietly, as on a full disk,
    // rather than end the game and the records it holds.
    std::signal(SIGXFSZ, SIG_IGN);

    // The game takes no command line, Qt's own options included.
    int argc = 1;
    QApplication app(argc, argv);
    setUpLanguage();
    setUpApplication();
    Game game;
    game.MainForm.show();
    return app.exec();
}
