// The board's tile strip (tiles.bmp) and its double-resolution twin.
#include "assetfiles.h"

#include <QtTest>

#include <algorithm>

namespace {

constexpr int Tile = 48;

// Tile means as #RRGGBB, tile 0 to 5.
const QRgb ExpectedMeans[6] = {0xD1D7DB, 0x63829F, 0xB4AFB2, 0x848B98, 0xD58E96, 0x77576D};

// Where the knight token may be: tile columns 5..44, rows 3..43, round.
const QRect SphereBox(5, 3, 40, 41);
constexpr double SphereCentreX = 25.0, SphereCentreY = 23.5, SphereReach = 20.75;

QImage tileOf(const QImage &strip, int t, int scale = 1)
{
    return strip.copy(t * Tile * scale, 0, Tile * scale, Tile * scale);
}

// Pixels of a token tile that differ from the plain tile under it.
QList<QPoint> sphereArea(const QImage &token, const QImage &plain)
{
    QList<QPoint> area;
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x)
            if (token.pixel(x, y) != plain.pixel(x, y))
                area.append({x, y});
    return area;
}

// The median brightness of one row or column: a border line moves it, a
// vein or the streak crossing the line does not.
double lineMedian(const QImage &tile, int index, bool row)
{
    QList<double> values;
    for (int i = 0; i < Tile; ++i)
        values.append(luma(row ? tile.pixel(i, index) : tile.pixel(index, i)));
    std::sort(values.begin(), values.end());
    return (values[Tile / 2 - 1] + values[Tile / 2]) / 2;
}

double correlation(const QImage &a, const QImage &b, int (*channel)(QRgb))
{
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    const double n = double(Tile) * Tile;
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            const double va = channel(a.pixel(x, y)), vb = channel(b.pixel(x, y));
            sa += va;
            sb += vb;
            saa += va * va;
            sbb += vb * vb;
            sab += va * vb;
        }
    const double cov = sab / n - (sa / n) * (sb / n);
    return cov / std::sqrt((saa / n - sa * sa / (n * n)) * (sbb / n - sb * sb / (n * n)));
}

int redOf(QRgb c)
{
    return qRed(c);
}
int greenOf(QRgb c)
{
    return qGreen(c);
}
int blueOf(QRgb c)
{
    return qBlue(c);
}

void tokenTiles()
{
    QTest::addColumn<int>("token");
    QTest::newRow("on light marble") << 2;
    QTest::newRow("on dark marble") << 3;
}

} // namespace

class TestTileStrip : public QObject
{
    Q_OBJECT

    QByteArray m_bytes;
    QImage m_strip;
    QImage m_strip2x;

private slots:
    void initTestCase()
    {
        m_bytes = readAsset("tiles.bmp");
        QVERIFY2(!m_bytes.isEmpty(), qPrintable(assetPath("tiles.bmp")));
        QVERIFY(m_strip.loadFromData(m_bytes, "BMP"));
        QVERIFY(m_strip2x.load(assetPath("tiles@2x.bmp"), "BMP"));
    }

    void header_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("file size field is 14902") << 2 << 4 << 14902u;
        QTest::newRow("pixels start after headers and 256 colours") << 10 << 4 << 1078u;
        QTest::newRow("BITMAPINFOHEADER") << 14 << 4 << 40u;
        QTest::newRow("width 288") << 18 << 4 << 288u;
        QTest::newRow("height 48, positive: bottom-up") << 22 << 4 << 48u;
        QTest::newRow("one plane") << 26 << 2 << 1u;
        QTest::newRow("8 bits per pixel") << 28 << 2 << 8u;
        QTest::newRow("uncompressed") << 30 << 4 << 0u;
        QTest::newRow("256 colours used") << 46 << 4 << 256u;
    }
    void header()
    {
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(quint32, expected);
        QCOMPARE(m_bytes.size(), 14902);
        QCOMPARE(m_bytes.left(2), QByteArray("BM"));
        QCOMPARE(width == 2 ? le16(m_bytes, offset) : le32(m_bytes, offset), expected);
    }

    void loadsAsTheBoardDoes()
    {
        QCOMPARE(m_strip.size(), QSize(288, 48));
        QCOMPARE(m_strip.format(), QImage::Format_Indexed8);
    }

    // Rows are stored bottom-up: the dark streak of the light marble enters at
    // the top edge, left of the middle, so it must come out at the top.
    void streakIsAtTheTopOfTheLightTile()
    {
        const QImage light = tileOf(m_strip, 0);
        QPoint darkest;
        double least = 256;
        for (int y = 0; y < Tile; ++y)
            for (int x = 0; x < Tile; ++x)
                if (luma(light.pixel(x, y)) < least) {
                    least = luma(light.pixel(x, y));
                    darkest = {x, y};
                }
        QVERIFY2(QRect(13, 0, 15, 8).contains(darkest),
                 qPrintable(QString("darkest at %1,%2").arg(darkest.x()).arg(darkest.y())));
        QVERIFY2(least < 150, "the streak is a dark grey");
    }

    void tileMeans_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("tile");
        const char *names[6] = {"light marble",     "dark marble",  "light with knight",
                                "dark with knight", "light marked", "dark marked"};
        for (int scale : {1, 2})
            for (int t = 0; t < 6; ++t)
                QTest::addRow("%s at %dx", names[t], scale) << scale << t;
    }
    void tileMeans()
    {
        QFETCH(int, scale);
        QFETCH(int, tile);
        const QImage &strip = scale == 1 ? m_strip : m_strip2x;
        const MeanColour m =
            meanOf(tileOf(strip, tile, scale), QRect(0, 0, Tile * scale, Tile * scale));
        const QRgb want = ExpectedMeans[tile];
        const QString got = QString("mean %1,%2,%3").arg(m.r).arg(m.g).arg(m.b);
        QVERIFY2(std::abs(m.r - qRed(want)) <= 6, qPrintable(got));
        QVERIFY2(std::abs(m.g - qGreen(want)) <= 6, qPrintable(got));
        QVERIFY2(std::abs(m.b - qBlue(want)) <= 6, qPrintable(got));
    }

    // The token changes only a round area within columns 5-44 and rows 3-43,
    // about 40 pixels across; everything else is the plain tile exactly.
    void sphereStaysInItsBounds_data() { tokenTiles(); }
    void sphereStaysInItsBounds()
    {
        QFETCH(int, token);
        const QList<QPoint> area = sphereArea(tileOf(m_strip, token), tileOf(m_strip, token - 2));
        QRect reach;
        for (const QPoint &p : area) {
            QVERIFY2(SphereBox.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
            QVERIFY(std::hypot(p.x() + 0.5 - SphereCentreX, p.y() + 0.5 - SphereCentreY) <
                    SphereReach);
            reach |= QRect(p, QSize(1, 1));
        }
        QVERIFY2(reach.width() >= 38 && reach.height() >= 38, "the sphere is about 40 across");
        QVERIFY(area.size() > 1100); // a filled disc, not a ring
    }

    void sphereHighlightIsPureWhite_data() { tokenTiles(); }
    void sphereHighlightIsPureWhite()
    {
        QFETCH(int, token);
        const QImage tile = tileOf(m_strip, token);
        QList<QPoint> white;
        for (int y = 0; y < Tile; ++y)
            for (int x = 0; x < Tile; ++x)
                if (tile.pixel(x, y) == qRgb(255, 255, 255))
                    white.append({x, y});
        QVERIFY(!white.isEmpty());
        for (const QPoint &p : white)
            QVERIFY2(std::hypot(p.x() - 17, p.y() - 11) <= 4,
                     qPrintable(QString("white at %1,%2").arg(p.x()).arg(p.y())));
    }

    // Pale pinkish grey where it is lit, darkening towards the lower right to a
    // deep grey-violet at the lower edge.
    void sphereIsShadedTowardsTheLowerRight_data() { tokenTiles(); }
    void sphereIsShadedTowardsTheLowerRight()
    {
        QFETCH(int, token);
        const QImage tile = tileOf(m_strip, token);
        const QRgb lit = tile.pixel(19, 15);
        QVERIFY2(luma(lit) > 190, "lit side is pale");
        QVERIFY2(qRed(lit) > qGreen(lit) && qRed(lit) >= qBlue(lit), "lit side is pinkish");
        QVERIFY(qRed(lit) - qGreen(lit) < 40); // a grey, not a pink

        const QRgb shade = tile.pixel(36, 36); // inside the rim, lower right
        QVERIFY2(luma(shade) < 110, "lower right is deep");
        QVERIFY2(qBlue(shade) > qGreen(shade) && qRed(shade) > qGreen(shade),
                 "lower right is grey-violet");
        QVERIFY(luma(tile.pixel(25, 23)) > luma(shade));
        QVERIFY(luma(lit) > luma(tile.pixel(25, 23)));
    }

    void markedTiles_data()
    {
        QTest::addColumn<int>("marked");
        QTest::addColumn<double>("redLow");
        QTest::addColumn<double>("redHigh");
        QTest::newRow("rose keeps its red") << 4 << 0.95 << 1.08;
        QTest::newRow("mauve gains a little red") << 5 << 1.05 << 1.30;
    }

    // Marked tiles are the plain ones turned towards red: green and blue at
    // about two thirds, the pattern unchanged.
    void markedTiles()
    {
        QFETCH(int, marked);
        QFETCH(double, redLow);
        QFETCH(double, redHigh);
        const QImage plain = tileOf(m_strip, marked - 4);
        const QImage tile = tileOf(m_strip, marked);
        const QRect all(0, 0, Tile, Tile);
        const MeanColour p = meanOf(plain, all), m = meanOf(tile, all);
        QVERIFY2(m.r / p.r >= redLow && m.r / p.r <= redHigh,
                 qPrintable(QString::number(m.r / p.r)));
        QVERIFY(m.g / p.g > 0.6 && m.g / p.g < 0.73);
        QVERIFY(m.b / p.b > 0.6 && m.b / p.b < 0.73);
        for (auto channel : {redOf, greenOf, blueOf})
            QVERIFY2(correlation(plain, tile, channel) > 0.95, "same pattern");
    }

    // Each tile's first and last rows and columns continue the pattern: the
    // step from an edge line to its neighbour is no sharper than the steps
    // between interior lines.
    void noGridLines_data()
    {
        QTest::addColumn<int>("tile");
        for (int t = 0; t < 6; ++t)
            QTest::addRow("tile %d", t) << t;
    }
    void noGridLines()
    {
        QFETCH(int, tile);
        const QImage image = tileOf(m_strip, tile);
        for (bool rows : {true, false}) {
            QList<double> medians;
            for (int i = 0; i < Tile; ++i)
                medians.append(lineMedian(image, i, rows));
            double steepest = 0;
            for (int i = 2; i < Tile - 1; ++i)
                steepest = std::max(steepest, std::abs(medians[i] - medians[i - 1]));
            for (int edge : {0, Tile - 1}) {
                const int inner = edge == 0 ? 1 : Tile - 2;
                const QString where = QString("%1 %2").arg(rows ? "row" : "column").arg(edge);
                QVERIFY2(std::abs(medians[edge] - medians[inner]) <= steepest + 0.5,
                         qPrintable(where));
            }
        }
    }

    void doubleStrip()
    {
        const QByteArray bytes = readAsset("tiles@2x.bmp");
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(le32(bytes, 18), 576u);
        QCOMPARE(le32(bytes, 22), 96u); // bottom-up
        QCOMPARE(le16(bytes, 28), 24u);
        QCOMPARE(le32(bytes, 30), 0u);
        QCOMPARE(quint32(bytes.size()), le32(bytes, 2));
        QCOMPARE(m_strip2x.size(), QSize(576, 96));
    }

    // Drawn at twice the resolution, not enlarged: shrunk back by two it is
    // the 1x strip up to its colour table, and it has detail of its own.
    void doubleStripShrinksToTheStrip()
    {
        double difference = 0, ownDetail = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 288; ++x) {
                const QRgb a = m_strip2x.pixel(2 * x, 2 * y), b = m_strip2x.pixel(2 * x + 1, 2 * y);
                const QRgb c = m_strip2x.pixel(2 * x, 2 * y + 1),
                           d = m_strip2x.pixel(2 * x + 1, 2 * y + 1);
                const QRgb one = m_strip.pixel(x, y);
                difference +=
                    std::abs((qRed(a) + qRed(b) + qRed(c) + qRed(d)) / 4.0 - qRed(one)) +
                    std::abs((qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) / 4.0 - qGreen(one)) +
                    std::abs((qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) / 4.0 - qBlue(one));
                ownDetail += std::abs(luma(a) - luma(d)) + std::abs(luma(b) - luma(c));
            }
        const double pixels = 288.0 * 48;
        QVERIFY2(difference / (3 * pixels) < 3,
                 qPrintable(QString::number(difference / (3 * pixels))));
        QVERIFY2(ownDetail / pixels > 0.5, "the 2x pixels of one 1x pixel are not all alike");
    }
};

QTEST_GUILESS_MAIN(TestTileStrip)
#include "tst_tilestrip.moc"
