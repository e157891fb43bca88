#include "instr.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "glyphbutton.h"
#include "look.h"
#include "room.h"
#include "ui_instr.h"

#include <QFontMetricsF>
#include <QTabBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>

namespace {

const QPoint FirstPlace(448, 186);
const QPoint MemoPlace(13, 34); // in the window: the page's (8, 8)
// Every face spaces its 12-px lines at least 14 px apart, and twelve such
// lines would not fit the 165-px memo; 13 px apart they take 156.
constexpr int MemoLineHeight = 13;
// The tab bar keeps a few pixels from the window's edges.
constexpr int TabBarEnds = 4;

// A line the player types takes the height of the line it is typed in.
void setLineHeight(QTextEdit *memo, int height)
{
    QTextCursor all(memo->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(height, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(lines);
}

void setUpPageMemo(QTextEdit *memo)
{
    makeFlatMemo(memo);
    memo->setFont(fontFor(TextRole::InstructionsMemo));
    // The text stands on the page itself, whatever colour the style gives it.
    memo->viewport()->setAutoFillBackground(false);
    setLineHeight(memo, MemoLineHeight);
}

// Lines a fixed height apart have their baseline four fifths down their
// height, and the English ink keeps off the first row, where the line above
// ends its descenders. Ink above the English letters (an accent over a
// capital) needs the baseline lower, ink below them more room under it.
int lineHeightFor(const QFont &font, const QStringList &lines, qreal ratio)
{
    const InkBeyond ink = inkBeyondEnglish(font, lines, ratio);
    return MemoLineHeight + int(std::ceil(std::max(ink.above * 5 / 4, ink.below * 5)));
}

void setUpButton(TBitBtn *button)
{
    button->setFont(fontFor(TextRole::ButtonCaption));
    setTextColour(button, Qt::black);
}

} // namespace

TInstrDlg::TInstrDlg(QWidget *parent) : FixedDialog(parent), ui(std::make_unique<Ui::TInstrDlg>())
{
    ui->setupUi(this);
    // Unlike the other dialogs this one keeps its system menu and its Close.
    setUpFrame(TitleBar::CloseOnly);
    setFirstPlace(FirstPlace);
    m_room = std::make_unique<FormRoom>(this);

    setFont(fontFor(TextRole::DialogText));
    ui->TabbedNotebook1->setFont(fontFor(TextRole::InstructionsTab));
    ui->TabbedNotebook1->tabBar()->setFont(fontFor(TextRole::InstructionsTab));
    setUpPageMemo(ui->Memo1);
    setUpPageMemo(ui->Memo2);
    nameInstructionsMemo(ui->Memo1, veltrane::MaxPuzzle);
    nameInstructionsMemo(ui->Memo2, veltrane::MinPuzzle);
    setUpButton(ui->OKBtn);
    setUpButton(ui->CancelBtn);
    chainTabOrder();
    makeRoom();
}

// A page's lines are never wrapped: a line wider than the memo widens both
// memos, the pages and the window, and moves the buttons along to the
// right; more lines than the memo holds, or lines that must stand further
// apart, make all of them taller. Tabs too
// wide for the window, or a caption too long for its button, widen them too.
void TInstrDlg::makeRoom()
{
    const QSize memo = ui->Memo1->size();
    const QStringList pages[] = {ui->Memo1->toPlainText().split(QLatin1Char('\n')),
                                 ui->Memo2->toPlainText().split(QLatin1Char('\n'))};
    const int lineHeight =
        lineHeightFor(ui->Memo1->font(), pages[0] + pages[1], devicePixelRatioF());
    // Qt puts the baseline of a line of fixed height four fifths down it; a
    // line's caret, and its ink, begin the font's ascent above that.
    const int firstRow = std::max(0, lineHeight * 4 / 5 - QFontMetrics(ui->Memo1->font()).ascent());
    int wider = 0, taller = 0;
    for (const QStringList &lines : pages) {
        wider =
            std::max(wider, missingWidth(QFontMetricsF(ui->Memo1->font()), lines, memo.width()));
        // The last line's ink reaches a row below its own height.
        taller = std::max(taller, int(lines.size()) * lineHeight + firstRow + 1 - memo.height());
    }
    const int tabs = ui->TabbedNotebook1->tabBar()->sizeHint().width() + TabBarEnds -
                     m_room->formSize(ui->TabbedNotebook1).width();
    int caption = 0;
    for (const TBitBtn *button : {ui->OKBtn, ui->CancelBtn})
        caption = std::max(caption, button->widthForCaption() - m_room->formSize(button).width());
    m_room->give({{200, std::max({wider, tabs, 0})}, {300, caption}}, {{150, taller}});
    for (QTextEdit *page : {ui->Memo1, ui->Memo2}) {
        setLineHeight(page, lineHeight);
        page->resize(memo + QSize(wider, taller));
    }
}

// Tab goes from the tabs to the page's text, then to OK and Cancel. The tab
// widget hands its focus to its tab bar, and a tab order that names the tab
// widget itself closes a loop through the tab bar's own scroll buttons, so
// Tab never left the tabs; the chain is made from the tab bar instead.
void TInstrDlg::chainTabOrder()
{
    QWidget::setTabOrder(ui->TabbedNotebook1->tabBar(), ui->Memo1);
    QWidget::setTabOrder(ui->Memo1, ui->Memo2);
    QWidget::setTabOrder(ui->Memo2, ui->OKBtn);
    QWidget::setTabOrder(ui->OKBtn, ui->CancelBtn);
}

TInstrDlg::~TInstrDlg() = default;

// Each memo stands at (8, 8) of a page area that begins at (5, 26) of the
// window. The tab widget's style decides where its pages really begin; by
// the time the window shows it has placed the current page, and every page
// gets that same place, so both memos are placed from it.
void TInstrDlg::showEvent(QShowEvent *event)
{
    const QPoint pageOrigin = ui->TabbedNotebook1->currentWidget()->mapTo(this, QPoint(0, 0));
    for (QTextEdit *memo : {ui->Memo1, ui->Memo2})
        memo->move(MemoPlace - pageOrigin);
    FixedDialog::showEvent(event);
}
