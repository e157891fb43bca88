// Every window's texts and the board's frame under the light palette and a
// dark one, measured from the pixels: on light the fixed colours are exactly
// the ones given, on dark every text stands out at least 4.5:1 from what it is
// drawn on, and texts that follow the palette keep following it. The palette
// is set before the game starts and also changed while it runs.

#include "colours.h"
#include "dialogdriver.h"
#include "glyphbutton.h"

#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTextBlock>
#include <QtMath>

using namespace veltrane;

namespace {

// What the GTK platform theme hands Qt under GTK_THEME=Adwaita:dark.
QPalette adwaitaDark()
{
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, const char *colour, const char *disabled) {
        palette.setColor(QPalette::Active, role, QColor(colour));
        palette.setColor(QPalette::Inactive, role, QColor(colour));
        palette.setColor(QPalette::Disabled, role, QColor(disabled));
    };
    set(QPalette::WindowText, "#f0f0f0", "#828282");
    set(QPalette::Button, "#323232", "#323232");
    set(QPalette::Light, "#4b4b4b", "#4b4b4b");
    set(QPalette::Midlight, "#2a2a2a", "#2a2a2a");
    set(QPalette::Dark, "#212121", "#bebebe");
    set(QPalette::Mid, "#262626", "#262626");
    set(QPalette::Text, "#f0f0f0", "#828282");
    set(QPalette::BrightText, "#4b4b4b", "#4b4b4b");
    set(QPalette::ButtonText, "#f0f0f0", "#828282");
    set(QPalette::Base, "#242424", "#323232");
    set(QPalette::Window, "#323232", "#323232");
    set(QPalette::Shadow, "#191919", "#252525");
    set(QPalette::Highlight, "#308cc6", "#919191");
    set(QPalette::HighlightedText, "#f0f0f0", "#f0f0f0");
    set(QPalette::AlternateBase, "#2b2b2b", "#2b2b2b");
    set(QPalette::PlaceholderText, "#f0f0f0", "#f0f0f0");
    return palette;
}

const QColor Navy(0, 0, 128);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

enum class Kind { Label, Memo, Button, Tab, MenuBarItem };

// One text of a window: a fixed colour, or none when it follows the palette's `role`.
struct Text
{
    const char *widget;
    Kind kind;
    QColor fixed;
    QPalette::ColorRole role = QPalette::NoRole;
    int index = 0; // the tab or the menu bar item
};

QList<Text> textsOf(const QString &window)
{
    if (window == "ResultDlg")
        return {{"Label1", Kind::Label, {}, QPalette::WindowText},
                {"Label2", Kind::Label, Navy},
                {"BitBtn1", Kind::Button, {}, QPalette::ButtonText}};
    if (window == "HighDlg")
        return {{"Label1", Kind::Label, Blue},  {"Label2", Kind::Label, Blue},
                {"Memo1", Kind::Memo, Navy},    {"Memo3", Kind::Memo, Navy},
                {"MaxMemo", Kind::Memo, Black}, {"MinMemo", Kind::Memo, Black},
                {"OKBtn", Kind::Button, Black}};
    if (window == "InstrDlg")
        return {{"TabbedNotebook1", Kind::Tab, {}, QPalette::WindowText, 0},
                {"TabbedNotebook1", Kind::Tab, {}, QPalette::WindowText, 1},
                {"Memo1", Kind::Memo, {}, QPalette::Text},
                {"Memo2", Kind::Memo, {}, QPalette::Text},
                {"OKBtn", Kind::Button, Black},
                {"CancelBtn", Kind::Button, Black}};
    if (window == "AboutBox")
        return {{"ProductName", Kind::Label, Black},
                {"AuthorLine", Kind::Label, Black},
                {"RightsLine", Kind::Label, Navy},
                {"ContactLine", Kind::Label, Red},
                {"OKButton", Kind::Button, Black}};
    return {{"MainMenu", Kind::MenuBarItem, {}, QPalette::ButtonText, 0},
            {"MainMenu", Kind::MenuBarItem, {}, QPalette::ButtonText, 1},
            {"MainMenu", Kind::MenuBarItem, {}, QPalette::ButtonText, 2}};
}

// Where a text's glyphs lie, in the coordinates of `top`, a pixel wider all
// round. A button's face is shaded from top to bottom, so there each row's
// background is read from a column of the face beside the caption.
struct TextArea
{
    QRect box;
    int faceColumn = -1;
};

QRect inTop(const QWidget *widget, const QWidget *top, const QRect &rect)
{
    return rect.translated(widget->mapTo(top, QPoint(0, 0)));
}

QWidget *widgetOf(const QWidget *top, const Text &text)
{
    return top->findChild<QWidget *>(QString::fromLatin1(text.widget));
}

TextArea areaOf(const QWidget *top, const Text &text)
{
    QWidget *widget = widgetOf(top, text);
    switch (text.kind) {
    case Kind::Label: {
        const auto *label = static_cast<const QLabel *>(widget);
        const QSize size = label->fontMetrics().size(Qt::TextSingleLine, label->text());
        const QRect box = QStyle::alignedRect(Qt::LeftToRight, label->alignment(),
                                              size + QSize(2, 2), label->contentsRect());
        return {inTop(label, top, box & label->rect())};
    }
    case Kind::Memo: {
        // Where its lines are: a memo that shows its window's colour may lie
        // over the frame around it, and the frame's pixels are not its text.
        const auto *memo = static_cast<const QAbstractScrollArea *>(widget);
        const QTextDocument *text = memoDocument(widget);
        qreal height = 0;
        for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
            height += text->documentLayout()->blockBoundingRect(b).height();
        const QRect lines(0, 0, memo->viewport()->width(), qCeil(height));
        return {inTop(memo->viewport(), top, lines & memo->viewport()->rect())};
    }
    case Kind::Button: {
        const auto *button = static_cast<const TBitBtn *>(widget);
        const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        const QPoint at = TBitBtn::placeGlyphAndCaption(
                              button->size(), QSize(TBitBtn::GlyphSize, TBitBtn::GlyphSize),
                              caption, button->margin(), button->spacing())
                              .caption;
        const QRect box = inTop(button, top, QRect(at, caption).adjusted(-1, -1, 1, 1));
        return {box, box.right() + 2};
    }
    case Kind::Tab: {
        const QTabBar *tabs = static_cast<const QTabWidget *>(widget)->tabBar();
        const QRect tab = tabs->tabRect(text.index);
        const QSize size =
            tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(text.index));
        const QRect box =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size + QSize(4, 4), tab);
        return {inTop(tabs, top, box & tab)};
    }
    case Kind::MenuBarItem: {
        const auto *bar = static_cast<const QMenuBar *>(widget);
        QAction *item = bar->actions().at(text.index);
        const QRect geometry = bar->actionGeometry(item);
        const QSize size = bar->fontMetrics().size(Qt::TextShowMnemonic, item->text());
        const QRect box =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size + QSize(2, 2), geometry);
        return {inTop(bar, top, box & geometry)};
    }
    }
    return {};
}

// The palette role a widget of this kind draws its text with.
QPalette::ColorRole textRole(Kind kind)
{
    switch (kind) {
    case Kind::Memo: return QPalette::Text;
    case Kind::Button:
    case Kind::MenuBarItem: return QPalette::ButtonText;
    default: return QPalette::WindowText;
    }
}

QColor mostCommonColour(const QImage &image, const QRect &box)
{
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    return QColor(common);
}

// A text as the screen shows it. Its ink is the pixel that stands out most
// from what is behind it; its contrast is taken against the shade of the
// background nearest to the ink. The glyphs' edges are antialiased, so the
// ink's share of the wanted colour tells how close the text comes to it, and
// the other pixels must be blends of background and that colour alone.
class Measured
{
public:
    Measured(const QImage &shot, const TextArea &area) : m_shot(shot), m_area(area)
    {
        m_common = mostCommonColour(shot, area.box);
        double best = 0;
        forEachPixel([&](const QColor &pixel, const QColor &behind) {
            if (contrastRatio(pixel, behind) > best) {
                best = contrastRatio(pixel, behind);
                ink = pixel;
            }
        });
        contrast = best;
        for (int y = area.box.top(); y <= area.box.bottom(); ++y)
            if (contrastRatio(ink, behindRow(y)) <= contrast) {
                contrast = contrastRatio(ink, behindRow(y));
                background = behindRow(y);
            }
    }

    // How far the text is drawn in `wanted`: the largest share of it in a
    // pixel (1 for a fully covered one), and the largest departure, in 8-bit
    // steps, of a pixel from the line between its background and `wanted`.
    std::pair<double, int> blendOf(const QColor &wanted) const
    {
        double share = 0;
        int departure = 0;
        forEachPixel([&](const QColor &pixel, const QColor &behind) {
            const int d[3] = {wanted.red() - behind.red(), wanted.green() - behind.green(),
                              wanted.blue() - behind.blue()};
            const int p[3] = {pixel.red() - behind.red(), pixel.green() - behind.green(),
                              pixel.blue() - behind.blue()};
            const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
            const double a = (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length;
            share = std::max(share, a);
            if (a < 0.25)
                return; // the background, or a glyph's faint fringe
            for (int i = 0; i < 3; ++i)
                departure = std::max(departure, int(std::lround(std::abs(p[i] - a * d[i]))));
        });
        return {share, departure};
    }

    QColor ink;
    QColor background;
    double contrast = 0;

private:
    QColor behindRow(int y) const
    {
        return m_area.faceColumn >= 0 ? QColor(m_shot.pixel(m_area.faceColumn, y)) : m_common;
    }

    template <typename F> void forEachPixel(F f) const
    {
        for (int y = m_area.box.top(); y <= m_area.box.bottom(); ++y)
            for (int x = m_area.box.left(); x <= m_area.box.right(); ++x)
                f(QColor(m_shot.pixel(x, y)), behindRow(y));
    }

    const QImage &m_shot;
    TextArea m_area;
    QColor m_common;
};

QString describe(const Text &text, const Measured &m)
{
    return QStringLiteral("%1%2: ink %3 on %4, %5:1")
        .arg(QString::fromLatin1(text.widget))
        .arg(text.kind == Kind::Tab || text.kind == Kind::MenuBarItem
                 ? QStringLiteral("[%1]").arg(text.index)
                 : QString())
        .arg(m.ink.name(), m.background.name())
        .arg(m.contrast, 0, 'f', 2);
}

enum class When { BeforeStart, WhileRunning };

} // namespace

class PalettesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textsAreReadable_data();
    void textsAreReadable();
    void boardFrameStaysVisible_data();
    void boardFrameStaysVisible();

private:
    void setPalette(const QString &name);
    bool startUnder(const QString &palette, When when);
    QImage shotOf(const QString &window);

    QPalette m_light;
    std::unique_ptr<GameFixture> m_game;
};

void PalettesTest::initTestCase()
{
    m_light = QApplication::palette();
    QVERIFY(!isDarkPalette(m_light));
    QVERIFY(isDarkPalette(adwaitaDark()));
}

void PalettesTest::cleanup()
{
    m_game.reset();
    QApplication::setPalette(m_light);
}

void PalettesTest::setPalette(const QString &name)
{
    QApplication::setPalette(name == "dark" ? adwaitaDark() : m_light);
}

// The game under `palette`, set before the windows are built or, while they
// run, after starting under the other palette.
bool PalettesTest::startUnder(const QString &palette, When when)
{
    m_game = std::make_unique<GameFixture>();
    if (!m_game->isValid())
        return false;
    setPalette(when == When::BeforeStart ? palette : palette == "dark" ? "light" : "dark");
    if (!m_game->start())
        return false;
    if (when == When::WhileRunning) {
        setPalette(palette);
        QCoreApplication::processEvents();
    }
    return true;
}

// The window on screen: a dialog opened by its command (the result window by
// finishing a puzzle), the main window as it stands. The instructions show
// one page at a time: the second memo's area is taken from a second shot.
QImage PalettesTest::shotOf(const QString &window)
{
    if (window == "MainForm")
        return m_game->form().grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage shot;
    auto *dlg = m_game->child<QDialog>(qPrintable(window));
    WhenShown closer(dlg, [&] {
        shot = dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (window == "InstrDlg") {
            child<QTabWidget>(dlg, "TabbedNotebook1")->setCurrentIndex(1);
            const QImage second = dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QWidget *memo2 = child<QWidget>(dlg, "Memo2");
            const QRect page2 = inTop(memo2, dlg, memo2->rect());
            for (int y = page2.top(); y <= page2.bottom(); ++y)
                for (int x = page2.left(); x <= page2.right(); ++x)
                    shot.setPixel(x, y, second.pixel(x, y));
        }
        dlg->done(0);
    });
    if (window == "ResultDlg") {
        m_game->choose(MinPuzzle, 4);
        m_game->play(Cover4);
    } else {
        const char *command = window == "HighDlg"    ? "cmHigh"
                              : window == "InstrDlg" ? "cmInstructions"
                                                     : "cmAbout";
        m_game->action(command)->trigger();
    }
    return closer.fired() && !closer.strayWindow() ? shot : QImage();
}

void PalettesTest::textsAreReadable_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<int>("when");
    QTest::addColumn<QString>("window");
    const std::pair<const char *, const char *> windows[] = {{"result", "ResultDlg"},
                                                             {"records", "HighDlg"},
                                                             {"instructions", "InstrDlg"},
                                                             {"about", "AboutBox"},
                                                             {"main menu bar", "MainForm"}};
    for (const auto &[label, window] : windows) {
        QTest::addRow("light: %s", label) << "light" << int(When::BeforeStart) << window;
        QTest::addRow("dark: %s", label) << "dark" << int(When::BeforeStart) << window;
        QTest::addRow("dark while running: %s", label)
            << "dark" << int(When::WhileRunning) << window;
        QTest::addRow("light again while running: %s", label)
            << "light" << int(When::WhileRunning) << window;
    }
}

void PalettesTest::textsAreReadable()
{
    QFETCH(QString, palette);
    QFETCH(int, when);
    QFETCH(QString, window);
    QVERIFY(startUnder(palette, When(when)));
    const QImage shot = shotOf(window);
    QVERIFY(!shot.isNull());
    const bool dark = palette == "dark";
    QWidget *top = window == "MainForm" ? static_cast<QWidget *>(&m_game->form())
                                        : m_game->child<QWidget>(qPrintable(window));

    QStringList faults;
    for (const Text &text : textsOf(window)) {
        const Measured m(shot, areaOf(top, text));
        const QString said = describe(text, m);
        qInfo().noquote() << palette << said;
        const bool followsPalette = !text.fixed.isValid();
        if (!dark || followsPalette) {
            // Drawn in exactly the colour given, or the palette's own.
            const QColor wanted =
                followsPalette ? QApplication::palette().color(text.role) : text.fixed;
            const QColor used = widgetOf(top, text)->palette().color(textRole(text.kind));
            const auto [share, departure] = m.blendOf(wanted);
            if (used != wanted || share < 0.9 || departure > 4)
                faults << said + QStringLiteral(", drawn in %1 (%2 of %3, off by %4)")
                                     .arg(used.name())
                                     .arg(share, 0, 'f', 2)
                                     .arg(wanted.name())
                                     .arg(departure);
        }
        if (dark && m.contrast < ReadableContrast)
            faults << said + QStringLiteral(", too faint");
        // Lightened, a colour keeps its hue.
        if (dark && text.fixed.isValid() && text.fixed.hslSaturation() > 0) {
            const int turn = std::abs(m.ink.hslHue() - text.fixed.hslHue()) % 360;
            if (std::min(turn, 360 - turn) > 3)
                faults << said + QStringLiteral(", another hue");
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void PalettesTest::boardFrameStaysVisible_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<int>("when");
    QTest::newRow("light") << "light" << int(When::BeforeStart);
    QTest::newRow("dark") << "dark" << int(When::BeforeStart);
    QTest::newRow("dark while running") << "dark" << int(When::WhileRunning);
}

// The frame's top and left lines (shadow) and bottom and right lines
// (highlight) against the margin outside and inside them: each stands out,
// and the frame stays sunken, its shadow darker than the margin and than its
// highlight, and on a dark margin its highlight lighter than the margin. Only
// a black shadow may stay below the contrast: on a margin as dark as the dark
// palette's, no darker shade reaches it.
void PalettesTest::boardFrameStaysVisible()
{
    QFETCH(QString, palette);
    QFETCH(int, when);
    QVERIFY(startUnder(palette, When(when)));
    QWidget *area = m_game->form().centralWidget();
    const QImage shot = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int far = 8 * TPaintBox::CellSize + 11; // the bevel spans 4 .. N*48+11
    const int middle = far / 2;
    struct Line
    {
        const char *name;
        bool shadow;
        QPoint on, outside, inside;
    };
    const Line lines[] = {{"top", true, {middle, 4}, {middle, 2}, {middle, 6}},
                          {"left", true, {4, middle}, {2, middle}, {6, middle}},
                          {"bottom", false, {middle, far}, {middle, far + 2}, {middle, far - 2}},
                          {"right", false, {far, middle}, {far + 2, middle}, {far - 2, middle}}};
    const QColor shadow(shot.pixel(lines[0].on));
    const QColor highlight(shot.pixel(lines[2].on));
    QVERIFY2(shadow.lightnessF() < highlight.lightnessF(),
             qPrintable(shadow.name() + " not darker than " + highlight.name()));
    for (const Line &line : lines) {
        const QColor colour(shot.pixel(line.on));
        for (const QPoint at : {line.outside, line.inside}) {
            const QColor margin(shot.pixel(at));
            const double contrast = contrastRatio(colour, margin);
            const QString seen = QStringLiteral("%1 line %2 on %3, %4:1")
                                     .arg(line.name, colour.name(), margin.name())
                                     .arg(contrast);
            qInfo().noquote() << palette << seen;
            if (line.shadow) {
                QVERIFY2(colour.lightnessF() < margin.lightnessF(), qPrintable(seen));
                QVERIFY2(contrast >= VisibleLineContrast || colour == Qt::black, qPrintable(seen));
            } else {
                QVERIFY2(contrast >= VisibleLineContrast, qPrintable(seen));
                if (isDarkPalette(area->palette()))
                    QVERIFY2(colour.lightnessF() > margin.lightnessF(), qPrintable(seen));
            }
        }
    }
}

QTEST_MAIN(PalettesTest)
#include "tst_palettes.moc"
