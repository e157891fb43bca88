// The OK and Cancel button glyphs: normal and greyed image side by side on
// olive, at 1x (4-bit BMP) and 2x (PNG).
#include "assetfiles.h"

#include <QtTest>

namespace {

// Checks the raw header of each 1x bitmap, then the decoded pixels of both sizes, and finally that
// the two sizes show the same mark. markOf turns one half of a glyph into a set of points counted
// from that half's own left edge, so halves and sizes can be compared with plain set operations.
// The tests share no state: each one loads the files its data row names.
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb White = qRgb(255, 255, 255);

// The mark's pixels in the left (normal) or right (greyed) half.
QSet<QPoint> markOf(const QImage &glyph, bool greyedHalf, int shrink = 1)
{
    const int half = glyph.width() / 2;
    QSet<QPoint> mark;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < half; ++x) {
            const QRgb c = glyph.pixel(x + (greyedHalf ? half : 0), y);
            // The normal half counts everything that is not olive. The greyed half counts grey
            // alone, because its white shadow would otherwise widen the shape. With shrink 2,
            // pixels (10,6) and (11,7) both become (5,3), and the set keeps that point once.
            if (c != Olive && (!greyedHalf || c == Grey))
                mark.insert({x / shrink, y / shrink});
        }
    return mark;
}

} // namespace

class TestGlyphs : public QObject
{
    Q_OBJECT

    static void glyphs()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("OK") << "glyph_ok";
        QTest::newRow("Cancel") << "glyph_cancel";
    }

private slots:
    void header_data() { glyphs(); }
    void header()
    {
        QFETCH(QString, name);
        const QByteArray bmp = readAsset(name + ".bmp");
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        // Headers of 14 and 40 bytes, 16 palette entries of 4 bytes, then 18 rows. A row of 36
        // pixels at 4 bits needs 18 bytes and is padded to 20, a multiple of four. A failed
        // QCOMPARE leaves the test, so a short file never reaches the fixed offsets below.
        QCOMPARE(bmp.size(), 14 + 40 + 64 + 20 * 18);
        QCOMPARE(le32(bmp, 2), quint32(bmp.size()));
        // The pixels follow the palette: 14 + 40 + 64 = 118.
        QCOMPARE(le32(bmp, 10), 118u);
        QCOMPARE(le32(bmp, 14), 40u);
        QCOMPARE(le32(bmp, 18), 36u);
        QCOMPARE(le32(bmp, 22), 18u);
        QCOMPARE(le16(bmp, 28), 4u);
        QCOMPARE(le32(bmp, 30), 0u);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(paletteEntry(bmp, 54 + 4 * i), StandardPalette[i]);
    }

    void images_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QList<QRgb>>("colours");
        const QList<QRgb> green{qRgb(0, 128, 0), qRgb(0, 255, 0)};
        const QList<QRgb> red{qRgb(255, 0, 0), qRgb(128, 0, 0)};
        QTest::newRow("OK 1x is a green check") << "glyph_ok.bmp" << 1 << green;
        QTest::newRow("OK 2x is a green check") << "glyph_ok@2x.png" << 2 << green;
        QTest::newRow("Cancel 1x is a red cross") << "glyph_cancel.bmp" << 1 << red;
        QTest::newRow("Cancel 2x is a red cross") << "glyph_cancel@2x.png" << 2 << red;
    }

    // Olive around the mark; the normal image only in the mark's colours, the
    // greyed one the same shape in grey with a white shadow.
    void images()
    {
        QFETCH(QString, file);
        QFETCH(int, scale);
        QFETCH(QList<QRgb>, colours);
        QImage image;
        QVERIFY(image.load(assetPath(file)));
        QCOMPARE(image.size(), QSize(36 * scale, 18 * scale));
        image = image.convertToFormat(QImage::Format_ARGB32);

        const int half = 18 * scale;
        int olive = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                const QString where = QString("%1,%2").arg(x).arg(y);
                QCOMPARE(qAlpha(c), 255); // the button keys out olive, not alpha
                if (c == Olive)
                    ++olive;
                else if (x < half)
                    QVERIFY2(colours.contains(c), qPrintable(where));
                else
                    QVERIFY2(c == Grey || c == White, qPrintable(where));
            }
        QVERIFY(olive > image.width() * image.height() / 2);
        // Two opposite corners of each square half; at 1x these are (0,0), (17,17), (18,0) and
        // (35,17).
        for (const QPoint corner : {QPoint(0, 0), QPoint(half - 1, half - 1), QPoint(half, 0),
                                    QPoint(2 * half - 1, half - 1)})
            QCOMPARE(image.pixel(corner), Olive);

        const QSet<QPoint> normal = markOf(image, false);
        // The limit grows with the area: more than 25 pixels at 1x, more than 100 at 2x.
        QVERIFY(normal.size() > 25 * scale * scale);
        QCOMPARE(markOf(image, true), normal);
    }

    // The 2x glyph is the 1x one redrawn: the same mark in the same place.
    void twiceSizeMatchesOnceSize_data() { glyphs(); }
    void twiceSizeMatchesOnceSize()
    {
        QFETCH(QString, name);
        QImage once, twice;
        QVERIFY(once.load(assetPath(name + ".bmp")));
        QVERIFY(twice.load(assetPath(name + "@2x.png")));
        const QSet<QPoint> small = markOf(once, false), large = markOf(twice, false, 2);
        // Shared points divided by all points in either set. intersect and unite change the set
        // they are called on, hence the copies. Two marks of 40 points sharing 32 give 32/48,
        // about 0.67, which passes.
        const double overlap = double(QSet<QPoint>(small).intersect(large).size()) /
                               QSet<QPoint>(small).unite(large).size();
        QVERIFY2(overlap > 0.6, qPrintable(QString::number(overlap)));
    }
};

QTEST_GUILESS_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
