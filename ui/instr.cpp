#include "instr.h"

#include "colours.h"
#include "glyphbutton.h"
#include "look.h"
#include "ui_instr.h"

#include <QTabBar>

namespace {

const QPoint FirstPlace(448, 186);
const QPoint MemoPlace(13, 34); // in the window: the page's (8, 8)

void setUpPageMemo(QPlainTextEdit *memo)
{
    MakeFlatMemo(memo);
    memo->setFont(MsSansSerif(12));
    // Common sans faces are wider than the one these pages were written for;
    // where the wrapped text runs past the bottom, the rest must be reachable.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void setUpButton(TBitBtn *button)
{
    button->setFont(MsSansSerif(11, true));
    SetTextColour(button, Qt::black);
}

} // namespace

TInstrDlg::TInstrDlg(QWidget *parent) : TDialogForm(parent), ui(std::make_unique<Ui::TInstrDlg>())
{
    ui->setupUi(this);
    // Unlike the other dialogs this one keeps its system menu and its Close.
    setUpFrame(TitleBar::CloseOnly);
    setFirstPlace(FirstPlace);

    setFont(MsSansSerif(12));
    ui->TabbedNotebook1->setFont(MsSansSerif(12));
    ui->TabbedNotebook1->tabBar()->setFont(MsSansSerif(12));
    setUpPageMemo(ui->Memo1);
    setUpPageMemo(ui->Memo2);
    setUpButton(ui->OKBtn);
    setUpButton(ui->CancelBtn);
}

TInstrDlg::~TInstrDlg() = default;

// Each memo stands at (8, 8) of a page area that begins at (5, 26) of the
// window. The tab widget's style decides where its pages really begin; by
// the time the window shows it has placed the current page, and every page
// gets that same place, so both memos are placed from it.
void TInstrDlg::showEvent(QShowEvent *event)
{
    const QPoint pageOrigin = ui->TabbedNotebook1->currentWidget()->mapTo(this, QPoint(0, 0));
    for (QPlainTextEdit *memo : {ui->Memo1, ui->Memo2})
        memo->move(MemoPlace - pageOrigin);
    TDialogForm::showEvent(event);
}
