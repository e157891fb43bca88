/*
 * Loads pictures to suit the screen's pixel ratio, and gives two separate Qt editor classes the
 * same bare look through one template.
 */
#include "look.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

QPixmap loadPicture(const QString &path, qreal ratio)
{
    if (ratio > 1.0) {
        const QFileInfo info(path);
        const QString twin =
            info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.png");
        QPixmap sharp;
        if (QFileInfo::exists(twin) && sharp.load(twin)) {
            // Fixed at 2.0 even when ratio is 1.25, so a 64-pixel-wide twin still lays out 32
            // wide.
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(path);
}

namespace {

template <typename Memo> void makeFlat(Memo *memo)
{
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->document()->setDocumentMargin(0);
    // The face colour by role, not by value, so it follows a new palette.
    memo->viewport()->setBackgroundRole(QPalette::Button);
}

} // namespace

void makeFlatMemo(QPlainTextEdit *memo)
{
    makeFlat(memo);
}

void makeFlatMemo(QTextEdit *memo)
{
    makeFlat(memo);
}
