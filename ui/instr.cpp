#include "instr.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "glyphbutton.h"
#include "look.h"
#include "ui_instr.h"

#include <QTabBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QPoint FirstPlace(448, 186);
const QPoint MemoPlace(13, 34); // in the window: the page's (8, 8)
// Every face spaces its 12-px lines at least 14 px apart, and twelve such
// lines would not fit the 165-px memo; 13 px apart they take 156.
constexpr int MemoLineHeight = 13;

void setUpPageMemo(QTextEdit *memo)
{
    MakeFlatMemo(memo);
    memo->setFont(FontFor(TextRole::InstructionsMemo));
    // The text stands on the page itself, whatever colour the style gives it.
    memo->viewport()->setAutoFillBackground(false);
    // A line the player types takes the height of the line it is typed in.
    QTextCursor all(memo->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(MemoLineHeight, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(lines);
}

void setUpButton(TBitBtn *button)
{
    button->setFont(FontFor(TextRole::ButtonCaption));
    SetTextColour(button, Qt::black);
}

} // namespace

TInstrDlg::TInstrDlg(QWidget *parent) : TDialogForm(parent), ui(std::make_unique<Ui::TInstrDlg>())
{
    ui->setupUi(this);
    // Unlike the other dialogs this one keeps its system menu and its Close.
    setUpFrame(TitleBar::CloseOnly);
    setFirstPlace(FirstPlace);

    setFont(FontFor(TextRole::DialogText));
    ui->TabbedNotebook1->setFont(FontFor(TextRole::InstructionsTab));
    ui->TabbedNotebook1->tabBar()->setFont(FontFor(TextRole::InstructionsTab));
    setUpPageMemo(ui->Memo1);
    setUpPageMemo(ui->Memo2);
    NameInstructionsMemo(ui->Memo1, veltrane::MaxPuzzle);
    NameInstructionsMemo(ui->Memo2, veltrane::MinPuzzle);
    setUpButton(ui->OKBtn);
    setUpButton(ui->CancelBtn);
    chainTabOrder();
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
    TDialogForm::showEvent(event);
}
