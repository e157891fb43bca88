// Reading the committed picture files and measuring them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>

// Builds paths under the asset directory fixed at compile time, reads whole files from it, and
// offers small helpers that decode header fields and palette entries and average pixels. A file
// that cannot be opened reads as an empty array. The byte helpers index without checking the
// length, so a caller must check the size first.
inline QString assetPath(const QString &name)
{
    return QStringLiteral(VELTRANE_ASSET_DIR "/") + name;
}

inline QByteArray readAsset(const QString &name)
{
    QFile file(assetPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Little-endian fields of BMP and ICO headers.
inline quint32 le16(const QByteArray &bytes, int offset)
{
    // Going through quint8 stops a signed char from spreading its sign into the upper bits. Bytes
    // E8 02 give 0x02E8, or 744.
    return quint32(quint8(bytes[offset])) | quint32(quint8(bytes[offset + 1])) << 8;
}

inline quint32 le32(const QByteArray &bytes, int offset)
{
    return le16(bytes, offset) | le16(bytes, offset + 2) << 16;
}

struct MeanColour
{
    double r = 0, g = 0, b = 0;
};

inline MeanColour meanOf(const QImage &image, const QRect &area)
{
    MeanColour m;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            m.r += qRed(c);
            m.g += qGreen(c);
            m.b += qBlue(c);
        }
    // bottom() and right() are inclusive, so the loops visit exactly this many pixels; an empty
    // area would give 0/0.
    const double n = double(area.width()) * area.height();
    return {m.r / n, m.g / n, m.b / n};
}

inline double luma(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// The standard 16-colour Windows palette, in index order, as the files store it.
inline const QRgb StandardPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

inline QRgb paletteEntry(const QByteArray &bytes, int offset)
{
    // The entry is stored blue, green, red. qRgb sets alpha to 255, so the result compares
    // directly with StandardPalette.
    return qRgb(quint8(bytes[offset + 2]), quint8(bytes[offset + 1]), quint8(bytes[offset]));
}
