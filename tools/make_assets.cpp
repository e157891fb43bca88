// Draws every picture of the game and writes it into the given folder
// (normally ui/assets/ of the source tree, through the `assets` target).
#include "assetgen/assetgen.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets OUTPUT-DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const auto &file : veltrane::assetgen::makeAllAssets()) {
        const QString path = out.filePath(file.path);
        QSaveFile saved(path);
        const bool ok = QDir().mkpath(QFileInfo(path).path()) && saved.open(QIODevice::WriteOnly) &&
                        saved.write(file.bytes) == file.bytes.size() && saved.commit();
        if (!ok) {
            std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
