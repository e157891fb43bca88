// The knight: the 32 x 32 MAINICON (veltrane.ico) and the larger pictures
// drawn from the same design.
#include "assetfiles.h"

#include <QtTest>

#include <algorithm>

namespace {

// Decodes the 32 x 32 icon by hand from its bytes, tests its layout, colours and shape, and then
// uses it as the reference for the PNG pictures. initTestCase runs first and fills m_ico and
// m_icon, which the other tests only read. If it fails, Qt Test skips them, so they can rely on
// the file having its full length. The shape tests ask opaqueAt about neighbouring pixels, and
// overlapWithIcon brings a larger picture down to the icon's grid before comparing.
constexpr int Size = 32;
const QRgb Maroon = qRgb(128, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// The icon's pixels as the window system reads them: colour index from the
// 4-bit image, transparency from the AND mask. Both are stored bottom-up.
struct DecodedIcon
{
    // Both arrays are addressed [y][x] with y = 0 at the top, and the index follows
    // StandardPalette: 0 is black, 1 is maroon.
    int index[Size][Size] = {};
    bool transparent[Size][Size] = {};
};

DecodedIcon decodeIcon(const QByteArray &ico)
{
    DecodedIcon icon;
    // The colour image starts at 126, after a 6-byte directory, one 16-byte entry, the 40-byte
    // header and the palette. It takes 512 bytes, so the mask starts at 638. Rows of 16 and 4
    // bytes are already multiples of four and carry no padding.
    const int colours = 22 + 40 + 16 * 4;
    const int mask = colours + Size * Size / 2;
    for (int row = 0; row < Size; ++row) {
        // The first stored row is the bottom one, so row 0 fills y = 31.
        const int y = Size - 1 - row;
        for (int x = 0; x < Size; ++x) {
            const quint8 pair = quint8(ico[colours + row * 16 + x / 2]);
            // The left pixel of each pair is in the high four bits: 0x10 means index 1 at even x
            // and 0 at the next.
            icon.index[y][x] = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
            // The mask has one bit per pixel, leftmost in the highest bit, and a set bit means
            // transparent. For x = 10 this tests 0x20 in the row's second byte.
            icon.transparent[y][x] = quint8(ico[mask + row * 4 + x / 8]) & (0x80 >> (x % 8));
        }
    }
    return icon;
}

bool opaqueAt(const DecodedIcon &icon, int x, int y)
{
    // Points outside the icon count as transparent, so callers can ask about neighbours of border
    // pixels. The range tests must come before the array access.
    return x >= 0 && y >= 0 && x < Size && y < Size && !icon.transparent[y][x];
}

// Shrinks a large picture to 32 x 32 by coverage and compares its shape with
// the icon's: the share of pixels that either shape covers and both do.
double overlapWithIcon(const QImage &picture, const DecodedIcon &icon)
{
    // Picture pixels per icon pixel, which may be fractional: 1.5 for a 48-pixel picture. The same
    // factor serves both axes, so the picture must be square, and at least 32 wide to leave no
    // cell empty.
    const double k = double(picture.width()) / Size;
    double alpha[Size][Size] = {}, count[Size][Size] = {};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Each pixel goes to the cell that holds its centre. At k = 1.5, x = 0 falls in column
            // 0 while x = 1 and x = 2 fall in column 1. Cells therefore receive different numbers
            // of pixels, and count is needed for the mean.
            const int ix = int((x + 0.5) / k), iy = int((y + 0.5) / k);
            alpha[iy][ix] += qAlpha(picture.pixel(x, y));
            count[iy][ix] += 1;
        }
    int both = 0, either = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // A cell is covered when its mean alpha is at least about half of 255.
            const bool covered = alpha[y][x] / count[y][x] >= 128;
            both += covered && opaqueAt(icon, x, y);
            either += covered || opaqueAt(icon, x, y);
        }
    return double(both) / either;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

    QByteArray m_ico;
    DecodedIcon m_icon;

private slots:
    void initTestCase()
    {
        m_ico = readAsset("veltrane.ico");
        QVERIFY2(!m_ico.isEmpty(), qPrintable(assetPath("veltrane.ico")));
        // This must pass before decodeIcon runs, since that reads fixed offsets without checking
        // the length. The sum is 766 bytes.
        QCOMPARE(m_ico.size(), 22 + 40 + 64 + 512 + 128);
        m_icon = decodeIcon(m_ico);
    }

    void structure_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("reserved") << 0 << 2 << 0u;
        QTest::newRow("type icon") << 2 << 2 << 1u;
        QTest::newRow("one image") << 4 << 2 << 1u;
        QTest::newRow("entry width 32") << 6 << 1 << 32u;
        QTest::newRow("entry height 32") << 7 << 1 << 32u;
        QTest::newRow("entry 16 colours") << 8 << 1 << 16u;
        QTest::newRow("entry 4 bits") << 12 << 2 << 4u;
        // Everything after the 22 bytes of directory and entry: 40 + 64 + 512 + 128 = 744.
        QTest::newRow("entry size") << 14 << 4 << 744u;
        QTest::newRow("entry offset") << 18 << 4 << 22u;
        QTest::newRow("BITMAPINFOHEADER") << 22 << 4 << 40u;
        QTest::newRow("bitmap width 32") << 26 << 4 << 32u;
        // The header's height covers 32 colour rows plus 32 mask rows.
        QTest::newRow("bitmap height counts colours and mask") << 30 << 4 << 64u;
        QTest::newRow("bitmap 4 bits") << 36 << 2 << 4u;
        QTest::newRow("uncompressed") << 38 << 4 << 0u;
    }
    void structure()
    {
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(quint32, expected);
        const quint32 value = width == 1   ? quint8(m_ico[offset])
                              : width == 2 ? le16(m_ico, offset)
                                           : le32(m_ico, offset);
        QCOMPARE(value, expected);
    }

    void paletteIsTheStandardSixteen()
    {
        // The palette follows the directory, entry and header: 22 + 40 = 62.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(paletteEntry(m_ico, 62 + 4 * i), StandardPalette[i]);
    }

    void qtReadsTheIcon()
    {
        QImage image;
        // Qt's own decoder serves as a second opinion on decodeIcon: a mistake in the mask's row
        // or bit order would make the two disagree.
        QVERIFY(image.loadFromData(m_ico, "ICO"));
        QCOMPARE(image.size(), QSize(Size, Size));
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)) == 0, m_icon.transparent[y][x]);
    }

    // Only maroon and black show; transparent pixels are black in the colour
    // image so that the mask leaves the background as it is.
    void onlyMaroonAndBlack()
    {
        int maroon = 0, black = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const int index = m_icon.index[y][x];
                if (m_icon.transparent[y][x]) {
                    QCOMPARE(index, 0);
                    continue;
                }
                QVERIFY2(index == 0 || index == 1, qPrintable(QString("%1,%2").arg(x).arg(y)));
                (index == 1 ? maroon : black)++;
            }
        QVERIFY(maroon > 200);
        QVERIFY(black > 60);
    }

    // A one-pixel black outline: no maroon pixel touches transparency.
    void outlinedInBlack()
    {
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                if (m_icon.transparent[y][x] || m_icon.index[y][x] != 1)
                    continue;
                // Only the four direct neighbours count, so maroon may meet transparency
                // diagonally. Maroon on the icon's border would fail, because opaqueAt reports the
                // outside as transparent.
                const bool enclosed = opaqueAt(m_icon, x - 1, y) && opaqueAt(m_icon, x + 1, y) &&
                                      opaqueAt(m_icon, x, y - 1) && opaqueAt(m_icon, x, y + 1);
                QVERIFY2(enclosed, qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
    }

    // Transparent around the knight, and the knight is one piece.
    void oneKnightOnATransparentGround()
    {
        // One index walks all four borders at once.
        for (int i = 0; i < Size; ++i) {
            QVERIFY(m_icon.transparent[0][i] && m_icon.transparent[Size - 1][i]);
            QVERIFY(m_icon.transparent[i][0] && m_icon.transparent[i][Size - 1]);
        }
        int opaque = 0, first = -1;
        for (int i = 0; i < Size * Size; ++i)
            if (!m_icon.transparent[i / Size][i % Size]) {
                ++opaque;
                if (first < 0)
                    first = i;
            }
        QList<int> todo{first};
        QSet<int> seen{first};
        // A flood fill from the first opaque pixel, with positions coded as y * 32 + x: below 100,
        // which is (4,3), lies 132. opaqueAt rejects points outside before the code is used, so a
        // step cannot wrap into the next row. Pixels are marked when queued, so none is queued
        // twice. Reaching as many pixels as were counted proves a single piece; touching at a
        // corner does not join.
        while (!todo.isEmpty()) {
            const int i = todo.takeLast();
            const int x = i % Size, y = i / Size;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (opaqueAt(m_icon, x + dx, y + dy) && !seen.contains(i + dx + dy * Size)) {
                    seen.insert(i + dx + dy * Size);
                    todo.append(i + dx + dy * Size);
                }
        }
        QCOMPARE(seen.size(), opaque);
    }

    // The base: three steps, each narrower than the one below, separated by
    // rows that are black across the whole step.
    void standsOnThreeSteps()
    {
        QList<int> lines, widths;
        // Going upwards puts the bottom outline at lines[0] and the tops of the steps at lines[1]
        // to lines[3], with y falling along the list.
        for (int y = Size - 1; y >= 0; --y) {
            int left = Size, right = -1;
            bool allBlack = true;
            for (int x = 0; x < Size; ++x)
                if (opaqueAt(m_icon, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    allBlack = allBlack && m_icon.index[y][x] == 0;
                }
            if (right < 0)
                continue;
            // The row must span at least 11 columns, which leaves out short black rows.
            if (allBlack && right - left >= 10) {
                lines.append(y);
                widths.append(right - left + 1);
            }
        }
        // The bottom outline and the top of each step.
        QVERIFY2(lines.size() >= 4, qPrintable(QString::number(lines.size())));
        // Starts at 2 because the bottom outline and the first step's top belong to the same step
        // and need not differ in width.
        for (int i = 2; i < 4; ++i)
            QVERIFY(widths[i] < widths[i - 1]);
        // A distance of 2 leaves one row between: lines at 30 and 28 enclose row 29.
        for (int i = 1; i < 4; ++i)
            QVERIFY2(lines[i - 1] - lines[i] >= 2, "a step has maroon between its lines");
    }

    // Facing left: the muzzle reaches further from the middle of the base
    // than the back of the neck does.
    void facesLeft()
    {
        auto span = [&](int top, int bottom) {
            int left = Size, right = -1;
            for (int y = top; y <= bottom; ++y)
                for (int x = 0; x < Size; ++x)
                    if (opaqueAt(m_icon, x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            return std::pair{left, right};
        };
        // The base is measured on the lowest four rows, the head on rows 0 to 16.
        const auto [baseLeft, baseRight] = span(Size - 4, Size - 1);
        const auto [headLeft, headRight] = span(0, Size / 2);
        const double middle = (baseLeft + baseRight) / 2.0;
        // With a base from 6 to 25 the middle is 15.5; a head from 4 to 20 then reaches 11.5 to
        // the left and 4.5 to the right, and 11.5 > 8.5 passes.
        QVERIFY(middle - headLeft > headRight - middle + 4);
    }

    void desktopIcon32IsTheIconExactly()
    {
        QImage png;
        QVERIFY(png.load(assetPath("icons/veltrane-32.png"), "PNG"));
        QCOMPARE(png.size(), QSize(Size, Size));
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const QRgb p = png.pixel(x, y);
                if (m_icon.transparent[y][x]) {
                    QCOMPARE(qAlpha(p), 0);
                } else {
                    QCOMPARE(qAlpha(p), 255);
                    QCOMPARE(p & 0xffffff, StandardPalette[m_icon.index[y][x]] & 0xffffff);
                }
            }
    }

    void largerKnights_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("crisp");
        QTest::newRow("2x icon, hard-edged") << "veltrane@2x.png" << 64 << true;
        for (int size : {48, 64, 128, 256})
            QTest::addRow("desktop %d", size)
                << QString("icons/veltrane-%1.png").arg(size) << size << false;
    }

    // The same knight at every size: maroon and black (and, where smooth,
    // their blends), transparent around it, the icon's shape.
    void largerKnights()
    {
        QFETCH(QString, file);
        QFETCH(int, size);
        QFETCH(bool, crisp);
        QImage image;
        QVERIFY(image.load(assetPath(file), "PNG"));
        QCOMPARE(image.size(), QSize(size, size));
        // ARGB32 keeps colour separate from alpha, so a half-transparent maroon edge pixel still
        // reads as red 128 in the checks below.
        image = image.convertToFormat(QImage::Format_ARGB32);

        int maroon = 0, black = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = image.pixel(x, y);
                if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
                    QCOMPARE(qAlpha(p), 0);
                if (qAlpha(p) == 0)
                    continue;
                if (crisp)
                    QVERIFY2(qAlpha(p) == 255 && (p == Maroon || p == Black),
                             qPrintable(QString("%1,%2").arg(x).arg(y)));
                // Any blend of maroon and black has no green or blue and at most 128 red.
                QVERIFY2(qGreen(p) == 0 && qBlue(p) == 0 && qRed(p) <= 128,
                         qPrintable(QString("%1,%2").arg(x).arg(y)));
                // The constants have alpha 255, so only fully opaque, unblended pixels are
                // counted.
                maroon += p == Maroon;
                black += p == Black;
            }
        // The maroon limit grows with the area and the black one with the side: at 64 pixels, more
        // than 819 and more than 64.
        QVERIFY(maroon > size * size / 5);
        QVERIFY(black > size);

        const double overlap = overlapWithIcon(image, m_icon);
        QVERIFY2(overlap > 0.85, qPrintable(QString::number(overlap)));
    }

    // The 2x icon is a redraw with a one-pixel outline, not the icon doubled:
    // maroon never touches transparency, and the black band is one pixel wide.
    void twiceSizeIconHasAHairlineOutline()
    {
        QImage image;
        QVERIFY(image.load(assetPath("veltrane@2x.png"), "PNG"));
        image = image.convertToFormat(QImage::Format_ARGB32);
        auto opaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < 64 && y < 64 && qAlpha(image.pixel(x, y)) != 0;
        };
        int edgeBlack = 0, innerBlackNextToEdge = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                if (!opaque(x, y))
                    continue;
                // An edge pixel has a transparent direct neighbour; the picture's outside counts
                // as transparent here too.
                const bool edge = !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) ||
                                  !opaque(x, y + 1);
                const bool black = image.pixel(x, y) == Black;
                if (edge)
                    QVERIFY2(black, qPrintable(QString("%1,%2").arg(x).arg(y)));
                edgeBlack += edge;
                // A pixel two in from a left or right edge would be black in a doubled icon.
                if (!edge && black && (!opaque(x - 2, y) || !opaque(x + 2, y)))
                    ++innerBlackNextToEdge;
            }
        QVERIFY(edgeBlack > 100);
        // A few such pixels are tolerated, up to 11, against more than 100 on the edge.
        QVERIFY2(innerBlackNextToEdge < 12, qPrintable(QString::number(innerBlackNextToEdge)));
    }
};

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
