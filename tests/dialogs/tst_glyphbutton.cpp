// The bitmap button: where glyph and caption go, the glyph drawn with its
// olive background left out, the greyed image while disabled, the sharp
// picture on dense screens and the modal result that ends a dialog.

#include "dialogdriver.h"
#include "glyphbutton.h"
#include "look.h"

#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// An opaque QRgb, alpha 255. RGB32 images also report alpha 255 from pixel(), so the two can be
// compared directly.
const QRgb Olive = qRgb(128, 128, 0);

// A 36 x 18 glyph on olive: a green block with a notch as the normal image,
// a grey block as the greyed one, so either half is easy to tell apart.
QImage testGlyph()
{
    QImage glyph(36, 18, QImage::Format_RGB32);
    glyph.fill(Olive);
    QPainter painter(&glyph);
    // Both blocks start 3 pixels into their own 18-pixel half: x 3 in the left half, 18 + 3 = 21
    // in the right one.
    painter.fillRect(3, 3, 12, 12, QColor(0, 128, 0));
    // Background enclosed by the block, so leaving out olive only around the outline is not enough
    // to pass.
    painter.fillRect(6, 6, 3, 3, Olive);
    painter.fillRect(21, 3, 12, 12, QColor(128, 128, 128));
    return glyph;
}

// Compares colour only: the mask drops the alpha byte on both sides.
bool containsOlive(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (Olive & 0xFFFFFF))
                return true;
    return false;
}

} // namespace

// Qt Test runs initTestCase first, then each test slot once for every row its _data twin adds.
// QFETCH looks columns up by name and type, so the two must agree.
class GlyphButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void placement_data();
    void placement();
    void drawsTheImageOfItsState_data();
    void drawsTheImageOfItsState();
    void picksTheSharpPictureOnDenseScreens_data();
    void picksTheSharpPictureOnDenseScreens();
    void modalResultEndsTheDialog_data();
    void modalResultEndsTheDialog();

private:
    // Removed together with its contents when the test object is destroyed, so the glyph file
    // outlasts every test that loads it.
    QTemporaryDir m_dir;
    QString m_glyphPath;
};

void GlyphButtonTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_glyphPath = m_dir.filePath(QStringLiteral("glyph.bmp"));
    // The glyph has far fewer than 256 colours, so the indexed conversion keeps them exact, which
    // the pixel-by-pixel comparison in drawsTheImageOfItsState relies on.
    QVERIFY(testGlyph().convertToFormat(QImage::Format_Indexed8).save(m_glyphPath));
}

void GlyphButtonTest::placement_data()
{
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QSize>("glyph");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QPoint>("glyphAt");
    QTest::addColumn<QPoint>("captionAt");

    const QSize glyph(18, 18);
    // Across: 18 + 4 + 17 = 39, and (89 - 39) / 2 = 25; the caption follows at 25 + 18 + 4 = 47.
    // Down: (33 - 18) / 2 = 7.5 is expected as 8, so vertical halves round up.
    QTest::newRow("margin -1, spacing 4: both centred, 4 apart")
        << QSize(89, 33) << glyph << QSize(17, 14) << -1 << 4 << QPoint(25, 8) << QPoint(47, 10);
    // The glyph ends at 2 + 18 = 20, leaving 57. The caption's share is (57 - 18) / 2 = 19.5,
    // expected as 19, giving 39: horizontal halves round down.
    QTest::newRow("margin 2, spacing -1: caption centred right of the glyph")
        << QSize(77, 27) << glyph << QSize(18, 13) << 2 << -1 << QPoint(2, 5) << QPoint(39, 7);
    // 90 - 18 - 30 = 42 is split into gaps of 14, so the caption starts at 14 + 18 + 14 = 46.
    QTest::newRow("margin -1, spacing -1: three equal gaps")
        << QSize(90, 30) << glyph << QSize(30, 14) << -1 << -1 << QPoint(14, 6) << QPoint(46, 8);
    QTest::newRow("margin 0 and a fixed gap")
        << QSize(80, 20) << glyph << QSize(20, 10) << 0 << 5 << QPoint(0, 1) << QPoint(23, 5);
    // A missing part counts as zero-sized and its spacing is dropped: the caption lands at 11 + 18
    // = 29, not 33.
    QTest::newRow("no caption: the glyph alone is centred")
        << QSize(40, 30) << glyph << QSize() << -1 << 4 << QPoint(11, 6) << QPoint(29, 15);
    QTest::newRow("no glyph: the caption alone is centred")
        << QSize(40, 30) << QSize() << QSize(20, 10) << -1 << 4 << QPoint(10, 15) << QPoint(10, 10);
}

void GlyphButtonTest::placement()
{
    QFETCH(QSize, button);
    QFETCH(QSize, glyph);
    QFETCH(QSize, caption);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(QPoint, glyphAt);
    QFETCH(QPoint, captionAt);

    const TBitBtn::Placement place =
        TBitBtn::placeGlyphAndCaption(button, glyph, caption, margin, spacing);
    QCOMPARE(place.glyph, glyphAt);
    QCOMPARE(place.caption, captionAt);
}

void GlyphButtonTest::drawsTheImageOfItsState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled: the normal image") << true;
    QTest::newRow("disabled: the greyed image") << false;
}

// Every pixel the image holds appears where the glyph goes; olive never does.
void GlyphButtonTest::drawsTheImageOfItsState()
{
    QFETCH(bool, enabled);

    TBitBtn button;
    button.setGeometry(0, 0, 89, 33);
    button.setText(QStringLiteral("OK"));
    button.setGlyph(m_glyphPath);
    button.setEnabled(enabled);
    const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loop below uses widget coordinates as image pixels, which only holds at ratio 1.
    QCOMPARE(shot.devicePixelRatio(), 1.0);

    const QSize caption = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    // Position comes from the function placement() tests, so this test checks only the drawing.
    // Margin -1 and spacing 4 must match what the button itself uses, as neither is set here.
    const QPoint at = TBitBtn::placeGlyphAndCaption(button.size(), {18, 18}, caption, -1, 4).glyph;
    const QImage expected = testGlyph().copy(enabled ? 0 : 18, 0, 18, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            if (expected.pixel(x, y) != Olive)
                QCOMPARE(shot.pixel(at.x() + x, at.y() + y), expected.pixel(x, y));
    QVERIFY(!containsOlive(shot));
}

void GlyphButtonTest::picksTheSharpPictureOnDenseScreens_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("twinExists");
    QTest::addColumn<int>("pixelWidth");
    QTest::addColumn<qreal>("pictureRatio");

    // Widths are in device pixels: 72 at ratio 2 covers the same 36 logical pixels as the plain
    // picture. At 1.5 the picture still reports 2, its own density and not the screen's.
    QTest::newRow("ratio 1 keeps the plain picture") << 1.0 << true << 36 << 1.0;
    QTest::newRow("ratio 2 takes the twin") << 2.0 << true << 72 << 2.0;
    QTest::newRow("ratio 1.5 takes the twin") << 1.5 << true << 72 << 2.0;
    QTest::newRow("ratio 2 without a twin falls back") << 2.0 << false << 36 << 1.0;
}

void GlyphButtonTest::picksTheSharpPictureOnDenseScreens()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, twinExists);
    QFETCH(int, pixelWidth);
    QFETCH(qreal, pictureRatio);

    // A new directory for each row, so a twin saved by an earlier row cannot be found by the one
    // that expects none.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ok.bmp"));
    QVERIFY(testGlyph().save(path));
    if (twinExists)
        QVERIFY(testGlyph().scaled(72, 36).save(dir.filePath(QStringLiteral("ok@2x.png"))));

    const QPixmap picture = loadPicture(path, ratio);
    QCOMPARE(picture.width(), pixelWidth);
    QCOMPARE(picture.devicePixelRatio(), pictureRatio);
}

void GlyphButtonTest::modalResultEndsTheDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("closes");

    QTest::newRow("OK ends with 1") << QStringLiteral("click ok") << 1 << true;
    QTest::newRow("Cancel ends with 2") << QStringLiteral("click cancel") << 2 << true;
    QTest::newRow("Enter presses the default button") << QStringLiteral("enter") << 1 << true;
    // Escape yields QDialog's own Rejected, 0, which keeps it distinct from the Cancel button's 2.
    QTest::newRow("Escape rejects") << QStringLiteral("escape") << 0 << true;
    QTest::newRow("no modal result keeps it open") << QStringLiteral("click plain") << -1 << false;
}

void GlyphButtonTest::modalResultEndsTheDialog()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    QFETCH(bool, closes);

    QDialog dialog;
    // Focus starts outside the buttons, so Enter goes to the default one.
    new QLineEdit(&dialog);
    auto *ok = new TBitBtn(&dialog);
    ok->setModalResult(TBitBtn::mrOk);
    ok->setDefault(true);
    auto *cancel = new TBitBtn(&dialog);
    cancel->setModalResult(TBitBtn::mrCancel);
    auto *plain = new TBitBtn(&dialog);

    // Must be set up before exec(), which blocks until the dialog ends. Any action not named in
    // the branches falls through to Escape.
    WhenShown closer(&dialog, [&] {
        if (action == "click ok")
            ok->click();
        else if (action == "click cancel")
            cancel->click();
        else if (action == "click plain")
            plain->click();
        else
            QTest::keyClick(&dialog, action == "enter" ? Qt::Key_Enter : Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), result); // -1 when the test had to close it
    // Proves the action really ran, so a dialog that ended by itself cannot pass.
    QVERIFY(closer.fired());
    QCOMPARE(closer.leftOpen(), !closes);
}

// Widgets need a QApplication, which this macro creates. The moc file is included because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(GlyphButtonTest)
#include "tst_glyphbutton.moc"
