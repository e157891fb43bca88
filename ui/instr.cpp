#include "instr.h"

#include "glyphbutton.h"
#include "look.h"

#include <QTabBar>

namespace {

const QPoint FirstPlace(448, 186);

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

TInstrDlg::TInstrDlg(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    // Unlike the other dialogs this one keeps its system menu and its Close.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    setFont(MsSansSerif(12));
    ui.TabbedNotebook1->setFont(MsSansSerif(12));
    ui.TabbedNotebook1->tabBar()->setFont(MsSansSerif(12));
    setUpPageMemo(ui.Memo1);
    setUpPageMemo(ui.Memo2);
    setUpButton(ui.OKBtn);
    setUpButton(ui.CancelBtn);
}

void TInstrDlg::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        MoveToScreenPosition(this, FirstPlace);
        m_placed = true;
    }
    QDialog::showEvent(event);
}
