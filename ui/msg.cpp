#include "msg.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "look.h"
#include "speech.h"
#include "ui_msg.h"

#include <utility>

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
    // OK, which has the focus, says both lines (see writeLines).
    OfferAsParagraph(ui->Label1);
    OfferAsParagraph(ui->Label2);
}

TResultDlg::~TResultDlg() = default;

void TResultDlg::showVerdict(const veltrane::Verdict &verdict)
{
    m_pending = verdict;
    exec();
}

// The lines are written as the window shows, once it and its labels are
// visible and before its first frame: a screen reader asks what a label is
// when the label first changes, and keeps the answer, so a line written
// while the window was hidden stayed hidden to it (Qt tells it only that
// the label is showing again, not that it is visible).
void TResultDlg::showEvent(QShowEvent *event)
{
    if (m_pending)
        writeLines(*std::exchange(m_pending, std::nullopt));
    TDialogForm::showEvent(event);
}

// Spoken, each line is a sentence that ends before the next begins; OK,
// which has the focus, describes itself with both, so Where Am I says them.
void TResultDlg::writeLines(const veltrane::Verdict &verdict)
{
    ui->Label1->setText(verdict.ScoreLine);
    ui->Label2->setText(verdict.VerdictLine);
    ui->Label1->setAccessibleName(Speech::resultLine(verdict.ScoreLine));
    ui->Label2->setAccessibleName(Speech::resultLine(verdict.VerdictLine));
    ui->BitBtn1->setAccessibleDescription(Speech::resultLines(verdict));
}
