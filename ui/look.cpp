#include "look.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QWidget>

QPixmap LoadPicture(const QString &path, qreal ratio)
{
    if (ratio > 1.0) {
        const QFileInfo info(path);
        const QString twin =
            info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.png");
        QPixmap sharp;
        if (QFileInfo::exists(twin) && sharp.load(twin)) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(path);
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // A disabled control still greys its text.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

void MakeFlatMemo(QPlainTextEdit *memo)
{
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->document()->setDocumentMargin(0);
    QPalette palette = memo->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Button));
    memo->setPalette(palette);
}
