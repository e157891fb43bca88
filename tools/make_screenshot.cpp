// Draws the README's picture of the game: the main window as the game paints it, a Max
// Knights walk of 27 moves in progress on the 8x8 board. It runs headless and keeps its
// records in a throw-away folder, so it never touches the player's.
// Usage: make_screenshot OUTPUT.png (normally through the `screenshot` target).
#include "app.h"
#include "game.h"
#include "paintbox.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The walk's squares as (column, row), in move order: each a knight move from the one
// before, and the knight still has somewhere to go after the last.
constexpr int Walk[][2] = {{3, 3}, {1, 2}, {3, 1}, {5, 2}, {7, 1}, {8, 3}, {6, 2}, {8, 1}, {7, 3},
                           {6, 1}, {8, 2}, {7, 4}, {8, 6}, {7, 8}, {5, 7}, {3, 8}, {1, 7}, {2, 5},
                           {1, 3}, {2, 1}, {4, 2}, {2, 3}, {1, 1}, {3, 2}, {5, 1}, {7, 2}, {8, 4}};

// A left press in the middle of the square, as a player's click reaches the board.
void click(QWidget *board, int col, int row)
{
    const QPointF local = QRectF(TPaintBox::cellRect({col, row})).center();
    QMouseEvent press(QEvent::MouseButtonPress, local, board->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board, &press);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_screenshot OUTPUT.png\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir records;
    if (!records.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", records.path().toLocal8Bit());

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    setUpApplication();
    Game game;
    TMainForm &main = game.MainForm;
    main.show();
    auto *board = main.findChild<TPaintBox *>(QStringLiteral("PaintBox1"));
    for (const auto &square : Walk)
        click(board, square[0], square[1]);

    const QImage picture = main.grab().toImage();
    const QString path = QString::fromLocal8Bit(argv[1]);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "make_screenshot: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
