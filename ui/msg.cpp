#include "msg.h"

#include "colours.h"
#include "fonts.h"
#include "look.h"
#include "ui_msg.h"
#include "verdict.h"

TResultDlg::TResultDlg(QWidget *parent)
    : TDialogForm(parent), ui(std::make_unique<Ui::TResultDlg>())
{
    ui->setupUi(this);
    // No system menu and no title-bar buttons: OK (or Enter, or Escape) closes it.
    setUpFrame(TitleBar::NoButtons);

    setFont(FontFor(TextRole::DialogText));
    ui->Label1->setFont(FontFor(TextRole::ResultLine));
    ui->Label2->setFont(FontFor(TextRole::ResultLine));
    SetTextColour(ui->Label2, QColor(0, 0, 128));
}

TResultDlg::~TResultDlg() = default;

void TResultDlg::showVerdict(const veltrane::Verdict &verdict)
{
    ui->Label1->setText(verdict.ScoreLine);
    ui->Label2->setText(verdict.VerdictLine);
    exec();
}
