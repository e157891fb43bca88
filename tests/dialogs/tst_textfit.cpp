// Every text of the game drawn whole, in the face and size chosen for it:
// the move numbers of a full 12x12 tour inside their squares, both result
// lines in their labels, the instructions pages without wrapping or
// scrolling, the records and About texts inside their frames, the menu bar
// without an entry left out and every button's caption on its face. Fit is
// judged from the drawn pixels, and each text's face is checked as resolved,
// so a missing face that silently falls back to a wider one shows.
//
// The suite runs in English as the windows were laid out, where nothing may
// grow, and once in each language at ratios 1 and 2 (LANGUAGE and
// QT_SCALE_FACTOR set by CTest), where a window may have grown to fit.

#include "about.h"
#include "dialogdriver.h"
#include "engine.h"
#include "glyphbutton.h"
#include "high.h"
#include "instr.h"
#include "msg.h"
#include "verdict.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>

#include <algorithm>
#include <array>

using namespace veltrane;

namespace {

constexpr int Cell = 48;

// The language loaded for the run, empty for English, and the device pixel
// ratio: the windows are laid out in logical pixels and drawn in device
// pixels, and every ink box below is in device pixels.
QString Language;
int Ratio = 1;

QRect device(const QRect &logical)
{
    return {logical.topLeft() * Ratio, logical.size() * Ratio};
}

bool english()
{
    return Language.isEmpty();
}

QString instructionsPage(const QStringList &english)
{
    return QCoreApplication::translate("TInstrDlg",
                                       english.join(QLatin1Char('\n')).toUtf8().constData());
}

const QString Face = QStringLiteral("Liberation Sans");
const QString NarrowFace = QStringLiteral("Liberation Sans Narrow");

QRect cellRect(int col, int row)
{
    return TPaintBox::cellRect({col, row});
}

bool differs(QRgb a, QRgb b)
{
    return qRed(a) != qRed(b) || qGreen(a) != qGreen(b) || qBlue(a) != qBlue(b);
}

// The bounding box of the pixels inside `area` that are not `background`.
QRect inkBox(const QImage &image, const QRect &area, QRgb background)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (differs(image.pixel(x, y), background))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounding box of the pixels inside `area` where `image` differs from
// `reference`, whose pixel (0, 0) lies at `area`'s corner.
QRect inkAgainst(const QImage &image, const QRect &area, const QImage &reference)
{
    QRect box;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (differs(image.pixel(area.x() + x, area.y() + y), reference.pixel(x, y)))
                box |= QRect(area.x() + x, area.y() + y, 1, 1);
    return box;
}

QString describe(const QRect &r)
{
    return QStringLiteral("x %1..%2, y %3..%4")
        .arg(r.left())
        .arg(r.right())
        .arg(r.top())
        .arg(r.bottom());
}

QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect logicalRectIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Where a widget's pixels are in a grab of its ancestor.
QRect rectIn(const QWidget *widget, const QWidget *ancestor)
{
    return device(logicalRectIn(widget, ancestor));
}

// The size of the ink of `text` in `font`, drawn with nothing to cut it off.
QSize fullInk(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    QImage canvas((metrics.horizontalAdvance(text) + 2 * margin) * Ratio, 3 * margin * Ratio,
                  QImage::Format_RGB32);
    canvas.setDevicePixelRatio(Ratio);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(margin, margin + metrics.ascent(), text);
    }
    return inkBox(canvas, canvas.rect(), qRgb(255, 255, 255)).size();
}

// Whole: the ink drawn is as large as the text's own, so nothing of it was
// cut off; a pixel of width may come and go with the text's sub-pixel place.
bool drawnWhole(const QRect &ink, const QSize &full)
{
    return !ink.isEmpty() && ink.height() == full.height() &&
           std::abs(ink.width() - full.width()) <= Ratio;
}

// Centred: the ink's middle lies within `slack` logical pixels of the box's
// middle.
bool inkCentredIn(const QRect &ink, const QRect &box, int slack)
{
    const int twiceInk = ink.left() + ink.right();
    const int twiceBox = box.left() + box.right();
    return std::abs(twiceInk - twiceBox) <= 2 * slack * Ratio;
}

// What a result window showed: each line's font size and whether its ink
// stayed whole and centred in its label.
struct LinesShown
{
    QStringList texts;
    QList<int> pixelSizes;
    QStringList faults;
};

LinesShown inspectResultLines(QDialog *dlg)
{
    LinesShown shown;
    const QImage image = grabbed(dlg);
    for (const char *name : {"Label1", "Label2"}) {
        const auto *label = dlg->findChild<QLabel *>(name);
        if (!label) {
            shown.faults << QStringLiteral("%1 missing").arg(name);
            continue;
        }
        shown.texts << label->text();
        shown.pixelSizes << QFontInfo(label->font()).pixelSize();
        const QRect box = rectIn(label, dlg);
        const QRgb background = dlg->palette().color(QPalette::Window).rgb();
        const QRect ink = inkBox(image, box, background);
        if (!drawnWhole(ink, fullInk(label->font(), label->text())) || !inkCentredIn(ink, box, 2))
            shown.faults << QStringLiteral("%1 \"%2\": ink %3 in label %4")
                                .arg(name, label->text(), describe(ink), describe(box));
    }
    return shown;
}

} // namespace

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resolvedFaces_data();
    void resolvedFaces();
    void moveNumbersOfAFullTourStayInTheirSquares();
    void resultLinesAreWholeAtOneSize_data();
    void resultLinesAreWholeAtOneSize();
    void instructionsShowTwelveLinesOnThePage_data();
    void instructionsShowTwelveLinesOnThePage();
    void recordsTextsFitTheirFrames();
    void aboutLinesFitThePanel();
    void menuBarShowsEveryEntry_data();
    void menuBarShowsEveryEntry();
    void buttonCaptionsStayOnTheirFaces_data();
    void buttonCaptionsStayOnTheirFaces();
    void instructionsTabsShowWhole();
    void windowsGrowOnlyForLongerTexts_data();
    void windowsGrowOnlyForLongerTexts();

private:
    QWidget *widgetOf(const QString &window, const QString &name);
    QAction *action(const char *name) { return m_game->action(name); }
    TMainForm *form() { return &m_game->form(); }
    QDialog *dialog(const char *name) { return m_game->child<QDialog>(name); }

    std::unique_ptr<GameFixture> m_game;
};

// Each case plays in its own data directory, with its own records file.
void TextFitTest::init()
{
    m_game = std::make_unique<GameFixture>();
    QVERIFY(m_game->isValid());
}

void TextFitTest::cleanup()
{
    m_game.reset();
}

QWidget *TextFitTest::widgetOf(const QString &window, const QString &name)
{
    QWidget *top = form();
    if (window != "MainForm")
        top = dialog(qPrintable(window));
    return name.isEmpty() ? top : top->findChild<QWidget *>(name);
}

void TextFitTest::resolvedFaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("widget"); // empty: the window itself
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    const auto row = [](const char *name, const char *window, const char *widget,
                        const QString &family, int pixelSize, bool bold = false) {
        QTest::newRow(name) << QString(window) << QString(widget) << family << pixelSize << bold;
    };
    row("board move numbers", "MainForm", "PaintBox1", Face, 24, true);
    row("result window", "ResultDlg", "", Face, 12);
    row("result score line", "ResultDlg", "Label1", NarrowFace, 15);
    row("result verdict line", "ResultDlg", "Label2", NarrowFace, 15);
    row("result OK", "ResultDlg", "BitBtn1", Face, 12);
    row("records window", "HighDlg", "", Face, 12);
    row("records Max heading", "HighDlg", "Label1", NarrowFace, 12);
    row("records Min heading", "HighDlg", "Label2", NarrowFace, 12);
    row("records Max sizes", "HighDlg", "Memo1", NarrowFace, 12);
    row("records Max lines", "HighDlg", "MaxMemo", NarrowFace, 12);
    row("records Min sizes", "HighDlg", "Memo3", NarrowFace, 12);
    row("records Min lines", "HighDlg", "MinMemo", NarrowFace, 12);
    row("records OK", "HighDlg", "OKBtn", Face, 12);
    row("instructions window", "InstrDlg", "", Face, 12);
    row("instructions tabs", "InstrDlg", "qt_tabwidget_tabbar", Face, 12);
    row("instructions Max page", "InstrDlg", "Memo1", NarrowFace, 12);
    row("instructions Min page", "InstrDlg", "Memo2", NarrowFace, 12);
    row("instructions OK", "InstrDlg", "OKBtn", Face, 11, true);
    row("instructions Cancel", "InstrDlg", "CancelBtn", Face, 11, true);
    row("about window", "AboutBox", "", Face, 12);
    row("about product line", "AboutBox", "ProductName", Face, 11, true);
    row("about author line", "AboutBox", "AuthorLine", Face, 11);
    row("about rights line", "AboutBox", "RightsLine", Face, 11, true);
    row("about contact line", "AboutBox", "ContactLine", Face, 13);
    row("about OK", "AboutBox", "OKButton", Face, 11, true);
}

// Each text asks for "MS Sans Serif" first, as its layout was made for it, and
// gets the face measured for its boxes.
void TextFitTest::resolvedFaces()
{
    QFETCH(QString, window);
    QFETCH(QString, widget);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    QVERIFY(m_game->start());
    const QWidget *w = widgetOf(window, widget);
    QVERIFY(w);
    QCOMPARE(w->font().families().value(0), QStringLiteral("MS Sans Serif"));
    const QFontInfo resolved(w->font());
    QCOMPARE(resolved.family(), family);
    QCOMPARE(resolved.pixelSize(), pixelSize);
    QCOMPARE(resolved.bold(), bold);
}

// A full tour, clicked square by square, numbers every square from 1 to 144.
// Each number is white, inside the text box that centring its measured size
// gives, and at least 2 pixels clear of its square's sides, so neighbours
// never touch. The result window that the last click opens shows both lines
// whole.
void TextFitTest::moveNumbersOfAFullTourStayInTheirSquares()
{
    constexpr int N = MaxBoardSize;
    QVERIFY(m_game->start());
    action("cmMaxQ")->trigger();
    action("N121")->trigger();
    auto *board = form()->findChild<QWidget *>("PaintBox1");
    QVERIFY(board);
    QTRY_COMPARE(board->size(), QSize(N * Cell, N * Cell));

    const Squares tour = someFullTour(N);
    QCOMPARE(tour.size(), N * N);
    LinesShown result;
    QDialog *resultDlg = dialog("ResultDlg");
    WhenShown closer(resultDlg, [&] {
        result = inspectResultLines(resultDlg);
        resultDlg->accept();
    });
    for (const Square &s : tour)
        m_game->press(s);
    QVERIFY(closer.fired());
    const Verdict expected = judgeResult(MaxPuzzle, 144, 0);
    QCOMPARE(result.texts, QStringList({expected.ScoreLine, expected.VerdictLine}));
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join("; ")));

    // At other ratios the numbers are the HiDPI suite's, against the tiles
    // drawn for that ratio.
    if (Ratio != 1)
        return;
    const QImage image = grabbed(board);
    const QImage strip =
        QImage(QStringLiteral(":/tiles.bmp")).convertToFormat(QImage::Format_RGB32);
    const QFontMetrics metrics(board->font());
    std::array<std::array<QRect, N + 1>, N + 1> ink;
    QStringList faults;
    for (int i = 0; i < tour.size(); ++i) {
        const int c = tour[i].col, r = tour[i].row;
        const QRect square = cellRect(c, r);
        const QString number = QString::number(i + 1);
        const int tile = 4 + (c + r) % 2; // the marked tiles
        const QImage bare = strip.copy(tile * Cell, 0, Cell, Cell);
        const QRect box = inkAgainst(image, square, bare);
        ink[c][r] = box;

        const int w = metrics.horizontalAdvance(number), h = metrics.height();
        const QRect textBox(square.left() + (Cell - w) / 2, square.top() + (Cell - h) / 2, w, h);
        const bool inTextBox = textBox.adjusted(-1, -1, 1, 1).contains(box);
        const bool clearOfSides =
            box.left() >= square.left() + 2 && box.right() <= square.right() - 2;
        const bool whole = drawnWhole(box, fullInk(board->font(), number));
        int brightest = 0;
        for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                brightest = std::max(brightest, qGray(image.pixel(x, y)));
        if (!whole || !inTextBox || !clearOfSides || brightest < 250)
            faults << QStringLiteral("%1 on (%2,%3): ink %4, text box %5, brightest %6")
                          .arg(number)
                          .arg(c)
                          .arg(r)
                          .arg(describe(box), describe(textBox))
                          .arg(brightest);
    }
    for (int c = 1; c <= N; ++c)
        for (int r = 1; r <= N; ++r) {
            if (c < N && ink[c][r].right() + 1 >= ink[c + 1][r].left())
                faults << QStringLiteral("(%1,%2) touches its right neighbour").arg(c).arg(r);
            if (r < N && ink[c][r].bottom() + 1 >= ink[c][r + 1].top())
                faults << QStringLiteral("(%1,%2) touches its lower neighbour").arg(c).arg(r);
        }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TextFitTest::resultLinesAreWholeAtOneSize_data()
{
    QTest::addColumn<int>("puzzle");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("best");

    // Digits are all as wide as each other, so the longest count of each
    // kind stands for every other: 144 moves, two-digit knight counts, and
    // records up to 255 read from the file. The small counts take each
    // plural form the languages have (1, 2, 5, 22).
    const auto row = [](const char *name, PuzzleKind puzzle, int count, int best) {
        QTest::newRow(name) << int(puzzle) << count << best;
    };
    row("full tour, new record", MaxPuzzle, 144, 0);
    row("full tour, tied", MaxPuzzle, 144, 144);
    row("walk below a record from the file", MaxPuzzle, 144, 200);
    row("walk below the largest record", MaxPuzzle, 1, 255);
    row("walk of 2 below the largest record", MaxPuzzle, 2, 255);
    row("walk of 5 below a record of 22", MaxPuzzle, 5, 22);
    row("walk of 22 below a record of 25", MaxPuzzle, 22, 25);
    row("cover with 24 knights, new record", MinPuzzle, 24, 0);
    row("cover above the best score", MinPuzzle, 72, 200);
    row("cover above the largest best score", MinPuzzle, 4, 255);
    row("cover of 2 above a best of 1", MinPuzzle, 2, 1);
    row("cover of 5 above a best of 2", MinPuzzle, 5, 2);
    row("cover of 22 above a best of 5", MinPuzzle, 22, 5);
}

// The window shows whatever two lines the verdict gave; each is drawn whole
// and centred in its label, and both at the window's one line size.
void TextFitTest::resultLinesAreWholeAtOneSize()
{
    QFETCH(int, puzzle);
    QFETCH(int, count);
    QFETCH(int, best);

    QVERIFY(m_game->start());
    auto *dlg = m_game->child<TResultDlg>("ResultDlg");
    const Verdict verdict = judgeResult(PuzzleKind(puzzle), count, best);
    LinesShown shown;
    WhenShown closer(dlg, [&] {
        shown = inspectResultLines(dlg);
        dlg->accept();
    });
    dlg->showVerdict(verdict);
    QVERIFY(closer.fired());
    QCOMPARE(shown.texts, QStringList({verdict.ScoreLine, verdict.VerdictLine}));
    QCOMPARE(shown.pixelSizes, QList<int>({15, 15}));
    QVERIFY2(shown.faults.isEmpty(), qPrintable(shown.faults.join("; ")));
}

constexpr int InstructionsLineHeight = 13;

void TextFitTest::instructionsShowTwelveLinesOnThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("memoName");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("Max Knights page") << 0 << QStringLiteral("Memo1")
                                      << instructionsPage(MaxInstructions).split(QLatin1Char('\n'));
    QTest::newRow("Min Knights page") << 1 << QStringLiteral("Memo2")
                                      << instructionsPage(MinInstructions).split(QLatin1Char('\n'));
}

// At the first opening of a page all its lines are there as the text breaks
// them, 13 px apart (further only for taller ink): none wraps, none scrolls out of the memo (249 x
// 165 pixels in English, wider or taller only for a longer text, and left of the buttons), each is
// drawn whole, and the memo stands on the page's own background.
void TextFitTest::instructionsShowTwelveLinesOnThePage()
{
    QFETCH(int, page);
    QFETCH(QString, memoName);
    QFETCH(QStringList, lines);

    QVERIFY(m_game->start());
    QDialog *dlg = dialog("InstrDlg");
    auto *notebook = dlg->findChild<QTabWidget *>("TabbedNotebook1");
    auto *memo = dlg->findChild<QTextEdit *>(memoName);
    QVERIFY(notebook && memo);
    notebook->setCurrentIndex(page);

    // 13 px in English; further apart only for ink the English has not.
    const int lineHeight = int(memo->document()->begin().blockFormat().lineHeight());
    if (english())
        QCOMPARE(lineHeight, InstructionsLineHeight);
    QVERIFY(lineHeight >= InstructionsLineHeight);
    QStringList faults;
    WhenShown closer(dlg, [&] {
        const bool formSize = memo->size() == QSize(249, 165);
        const bool grown = memo->width() >= 249 && memo->height() >= 165;
        if (english() ? !formSize : !grown)
            faults << QStringLiteral("memo is %1x%2").arg(memo->width()).arg(memo->height());
        const QWidget *ok = dlg->findChild<QWidget *>("OKBtn");
        if (logicalRectIn(memo, dlg).right() >= ok->x() ||
            !logicalRectIn(notebook->currentWidget(), dlg).contains(logicalRectIn(memo, dlg)))
            faults << QStringLiteral("the memo reaches under the buttons or off its page");
        if (memo->verticalScrollBar()->isVisible() || memo->verticalScrollBar()->maximum() != 0)
            faults << QStringLiteral("the memo scrolls");
        if (memo->document()->blockCount() != lines.size())
            faults << QStringLiteral("the memo holds %1 lines").arg(memo->document()->blockCount());
        const QImage image = grabbed(dlg);
        const QRect memoBox = rectIn(memo, dlg);
        const QRgb pageColour =
            image.pixel(notebook->currentWidget()->mapTo(dlg, QPoint(3, 3)) * Ratio);
        if (image.pixel(memoBox.bottomRight()) != pageColour)
            faults << QStringLiteral("the memo is #%1 on a #%2 page")
                          .arg(image.pixel(memoBox.bottomRight()) & 0xffffff, 6, 16, QChar('0'))
                          .arg(pageColour & 0xffffff, 6, 16, QChar('0'));

        QTextBlock block = memo->document()->begin();
        for (int i = 0; i < lines.size() && block.isValid(); ++i, block = block.next()) {
            if (block.text() != lines[i])
                faults << QStringLiteral("line %1 is \"%2\"").arg(i + 1).arg(block.text());
            if (block.layout()->lineCount() != 1)
                faults << QStringLiteral("line %1 wraps").arg(i + 1);
            const QRectF place = memo->document()->documentLayout()->blockBoundingRect(block);
            if (place.top() != i * lineHeight)
                faults << QStringLiteral("line %1 is at y %2").arg(i + 1).arg(place.top());
            // A line's ink keeps off its slot's first row, where the line
            // above ends its descenders, and its own reach the next slot's.
            const QRect cursor = memo->cursorRect(QTextCursor(block))
                                     .translated(memo->viewport()->mapTo(dlg, QPoint(0, 0)));
            const QRect band(memoBox.left(), (cursor.top() + 1) * Ratio, memoBox.width(),
                             lineHeight * Ratio);
            if (!memoBox.contains(band))
                faults << QStringLiteral("line %1 at %2 lies outside the memo %3")
                              .arg(i + 1)
                              .arg(describe(band), describe(memoBox));
            const QRect ink = inkBox(image, band & memoBox, pageColour);
            const bool shown = lines[i].isEmpty()
                                   ? ink.isEmpty()
                                   : drawnWhole(ink, fullInk(memo->font(), lines[i]));
            if (!shown)
                faults << QStringLiteral("line %1 is drawn as %2").arg(i + 1).arg(describe(ink));
        }
        dlg->accept();
    });
    action("cmInstructions")->trigger();
    QVERIFY(closer.fired());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// The widest lines the records can give, the size column and both headings
// are drawn whole in their frames: each heading centred above its frame, the
// nine sizes and the nine records of each puzzle inside it, on the window's
// face.
void TextFitTest::recordsTextsFitTheirFrames()
{
    // 200 beats no board's square count: "200 / 144" and "200 Knights" are
    // the widest lines, and all digits are equally wide.
    QVERIFY(m_game->writeRecords(QByteArray(RecordCount, char(200))));
    QVERIFY(m_game->start());
    QDialog *dlg = dialog("HighDlg");

    QStringList faults;
    WhenShown closer(dlg, [&] {
        const QImage image = grabbed(dlg);
        const QRgb face = dlg->palette().color(QPalette::Window).rgb();
        for (const auto &[heading, frame, memos] :
             {std::tuple{"Label1", "Bevel1", std::array{"Memo1", "MaxMemo"}},
              std::tuple{"Label2", "Bevel2", std::array{"Memo3", "MinMemo"}}}) {
            const QRect frameBox = rectIn(dlg->findChild<QWidget *>(frame), dlg);
            const QRect inside = frameBox.adjusted(2 * Ratio, 2 * Ratio, -2 * Ratio,
                                                   -2 * Ratio); // within the sunken edge
            const auto *label = dlg->findChild<QLabel *>(heading);
            const QRect headingInk = inkBox(image, rectIn(label, dlg), face);
            if (!drawnWhole(headingInk, fullInk(label->font(), label->text())) ||
                headingInk.left() < frameBox.left() || headingInk.right() > frameBox.right() ||
                headingInk.bottom() >= frameBox.top() || !inkCentredIn(headingInk, frameBox, 1))
                faults << QStringLiteral("%1: ink %2 over the frame %3")
                              .arg(heading, describe(headingInk), describe(frameBox));
            for (const char *name : memos) {
                auto *memo = dlg->findChild<QPlainTextEdit *>(name);
                const QRect memoBox = rectIn(memo, dlg);
                if (memo->document()->blockCount() != 9)
                    faults << QStringLiteral("%1 holds %2 lines")
                                  .arg(name)
                                  .arg(memo->document()->blockCount());
                for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
                    const QRect cursor = memo->cursorRect(QTextCursor(b));
                    const QRect band =
                        device(QRect(0, cursor.top(), memo->viewport()->width(), cursor.height())
                                   .translated(memo->viewport()->mapTo(dlg, QPoint(0, 0))));
                    const QRect ink = inkBox(image, band & memoBox, face);
                    if (!memoBox.contains(band) || !inside.contains(band) ||
                        b.layout()->lineCount() != 1 ||
                        !drawnWhole(ink, fullInk(memo->font(), b.text())))
                        faults << QStringLiteral("%1: \"%2\" in %3 is drawn as %4")
                                      .arg(name, b.text(), describe(band), describe(ink));
                }
            }
        }
        dlg->accept();
    });
    action("cmHigh")->trigger();
    QVERIFY(closer.fired());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Each of the four lines is drawn whole in its label and centred on the panel.
void TextFitTest::aboutLinesFitThePanel()
{
    QVERIFY(m_game->start());
    QDialog *dlg = dialog("AboutBox");
    QStringList faults;
    WhenShown closer(dlg, [&] {
        const QImage image = grabbed(dlg);
        const QRgb face = dlg->palette().color(QPalette::Window).rgb();
        const QRect panel = rectIn(dlg->findChild<QWidget *>("Panel1"), dlg);
        for (const char *name : {"ProductName", "AuthorLine", "RightsLine", "ContactLine"}) {
            const auto *label = dlg->findChild<QLabel *>(name);
            const QRect box = rectIn(label, dlg);
            const QRect ink = inkBox(image, box, face);
            if (!drawnWhole(ink, fullInk(label->font(), label->text())) || !panel.contains(box) ||
                !inkCentredIn(ink, panel, 2))
                faults << QStringLiteral("%1: ink %2 in %3 on the panel %4")
                              .arg(name, describe(ink), describe(box), describe(panel));
        }
        dlg->accept();
    });
    action("cmAbout")->trigger();
    QVERIFY(closer.fired());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TextFitTest::menuBarShowsEveryEntry_data()
{
    QTest::addColumn<int>("size");
    for (int n = MinBoardSize; n <= MaxBoardSize; ++n)
        QTest::addRow("%dx%d", n, n) << n;
}

// Each entry of the menu bar is on it, in one row, with no extension arrow
// hiding the last ones; the window is the board's width unless the menu bar
// needs more, and then no more than it needs.
void TextFitTest::menuBarShowsEveryEntry()
{
    QFETCH(int, size);
    QVERIFY(m_game->start());
    m_game->choose(MaxPuzzle, size);
    auto *bar = m_game->child<QMenuBar>("MainMenu");
    QTRY_COMPARE(bar->width(), form()->width());
    const auto *extension = bar->findChild<QToolButton *>("qt_menubar_ext_button");
    QVERIFY(!extension || !extension->isVisible());
    int right = 0;
    for (QAction *entry : bar->actions()) {
        const QRect place = bar->actionGeometry(entry);
        QVERIFY2(!place.isEmpty() && bar->rect().contains(place), qPrintable(entry->text()));
        QCOMPARE(place.top(), bar->actionGeometry(bar->actions().first()).top());
        right = std::max(right, place.right());
    }
    const int board = size * Cell + 16;
    if (english())
        QCOMPARE(form()->width(), board);
    else if (form()->width() > board)
        QVERIFY2(form()->width() - right <= 16,
                 qPrintable(QStringLiteral("window %1 wide for a menu bar ending at %2")
                                .arg(form()->width())
                                .arg(right)));
}

void TextFitTest::buttonCaptionsStayOnTheirFaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("result OK") << "ResultDlg"
                               << "BitBtn1";
    QTest::newRow("records OK") << "HighDlg"
                                << "OKBtn";
    QTest::newRow("instructions OK") << "InstrDlg"
                                     << "OKBtn";
    QTest::newRow("instructions Cancel") << "InstrDlg"
                                         << "CancelBtn";
    QTest::newRow("About OK") << "AboutBox"
                              << "OKButton";
}

// The caption's ink, found as what the button draws beyond its face and
// glyph, is whole and keeps off the button's frame.
void TextFitTest::buttonCaptionsStayOnTheirFaces()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QVERIFY(m_game->start());
    QDialog *dlg = dialog(qPrintable(window));
    auto *b = dlg->findChild<TBitBtn *>(button);
    QVERIFY(b);
    QString fault;
    WhenShown closer(dlg, [&] {
        const QString caption = b->text();
        const QImage withCaption = grabbed(b);
        // The same button without its caption, its glyph held where the
        // caption put it.
        const int margin = b->margin();
        const QSize glyph(TBitBtn::GlyphSize, TBitBtn::GlyphSize);
        const QSize captionSize = b->fontMetrics().size(Qt::TextShowMnemonic, caption);
        b->setMargin(
            TBitBtn::placeGlyphAndCaption(b->size(), glyph, captionSize, margin, b->spacing())
                .glyph.x());
        b->setText(QString());
        const QImage bare = grabbed(b);
        b->setText(caption);
        b->setMargin(margin);
        const QRect ink = inkAgainst(withCaption, withCaption.rect(), bare);
        const QRect face = device(b->rect().adjusted(2, 2, -2, -2));
        if (!drawnWhole(ink, fullInk(b->font(), caption)) || !face.contains(ink))
            fault = QStringLiteral("\"%1\" drawn as %2 on a face of %3")
                        .arg(caption, describe(ink), describe(face));
        dlg->accept();
    });
    if (window == QLatin1String("HighDlg"))
        action("cmHigh")->trigger();
    else if (window == QLatin1String("ResultDlg"))
        m_game->child<TResultDlg>("ResultDlg")->showVerdict(judgeResult(MaxPuzzle, 144, 0));
    else
        dlg->exec();
    QVERIFY(closer.fired());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Both tabs show their whole captions, with no scroll arrows beside them.
void TextFitTest::instructionsTabsShowWhole()
{
    QVERIFY(m_game->start());
    QDialog *dlg = dialog("InstrDlg");
    auto *tabs = dlg->findChild<QTabBar *>();
    QStringList faults;
    WhenShown closer(dlg, [&] {
        if (tabs->sizeHint().width() > tabs->width())
            faults << QStringLiteral("the tabs need %1 pixels and have %2")
                          .arg(tabs->sizeHint().width())
                          .arg(tabs->width());
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i);
            if (!logicalRectIn(dlg->findChild<QWidget *>("TabbedNotebook1"), dlg)
                     .contains(tab.translated(tabs->mapTo(dlg, QPoint(0, 0)))))
                faults << QStringLiteral("tab \"%1\" is %2").arg(tabs->tabText(i), describe(tab));
        }
        for (const QToolButton *arrow : tabs->findChildren<QToolButton *>())
            if (arrow->isVisible())
                faults << QStringLiteral("the tabs scroll");
        dlg->accept();
    });
    dlg->exec();
    QVERIFY(closer.fired());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TextFitTest::windowsGrowOnlyForLongerTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("form");
    QTest::newRow("result window") << "ResultDlg" << QSize(306, 93);
    QTest::newRow("records window") << "HighDlg" << QSize(204, 184);
    QTest::newRow("instructions window") << "InstrDlg" << QSize(356, 219);
    QTest::newRow("About window") << "AboutBox" << QSize(344, 111);
    QTest::newRow("main window on 4x4") << "MainForm" << QSize(4 * Cell + 16, 4 * Cell + 16);
}

// In English every window keeps the size of its form (at ratio 1 to the
// pixel); in another language it may only have grown. What grew, and by how much, is printed for
// the translators' notes: the result window with its widest lines (a full tour against the largest
// record, Min's below the largest best), the records with the widest records.
void TextFitTest::windowsGrowOnlyForLongerTexts()
{
    QFETCH(QString, window);
    QFETCH(QSize, form);
    QVERIFY(m_game->writeRecords(QByteArray(RecordCount, char(200))));
    QVERIFY(m_game->start());
    QSize size;
    if (window == QLatin1String("MainForm")) {
        m_game->choose(MaxPuzzle, 4);
        QTRY_VERIFY(m_game->board()->width() == 4 * Cell);
        size = QSize(this->form()->width(), m_game->child<QWidget>("centralWidget")->height());
    } else {
        QDialog *dlg = dialog(qPrintable(window));
        WhenShown closer(dlg, [&] {
            size = size.expandedTo(dlg->size());
            dlg->accept();
        });
        if (window == QLatin1String("ResultDlg")) {
            auto *result = m_game->child<TResultDlg>("ResultDlg");
            result->showVerdict(judgeResult(MaxPuzzle, 144, 255));
            WhenShown again(dlg, [&] {
                size = size.expandedTo(dlg->size());
                dlg->accept();
            });
            result->showVerdict(judgeResult(MinPuzzle, 144, 255));
            QVERIFY(again.fired());
        } else if (window == QLatin1String("HighDlg")) {
            action("cmHigh")->trigger();
        } else {
            dlg->exec();
        }
        QVERIFY(closer.fired());
    }
    if (english())
        QCOMPARE(size, form);
    QVERIFY2(size.width() >= form.width() && size.height() >= form.height(),
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    if (size != form)
        qInfo("%s, %s: %dx%d, %+d x %+d pixels", qPrintable(Language), qPrintable(window),
              size.width(), size.height(), size.width() - form.width(),
              size.height() - form.height());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Language = installDesktopLanguage();
    Ratio = qRound(app.devicePixelRatio());
    TextFitTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textfit.moc"
