#include "msg.h"

#include "colours.h"
#include "look.h"
#include "ui_msg.h"
#include "verdict.h"

namespace {

constexpr int LineHeight = 15;
constexpr int SmallestLineHeight = 9;

// The lines neither wrap nor grow; one wider than its label is drawn smaller
// rather than cut, so the score and the record always stay readable.
void fitLineToLabel(QLabel *label)
{
    QFont font = MsSansSerif(LineHeight);
    while (font.pixelSize() > SmallestLineHeight &&
           QFontMetrics(font).horizontalAdvance(label->text()) > label->width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

} // namespace

TResultDlg::TResultDlg(QWidget *parent)
    : TDialogForm(parent), ui(std::make_unique<Ui::TResultDlg>())
{
    ui->setupUi(this);
    // No system menu and no title-bar buttons: OK (or Enter, or Escape) closes it.
    setUpFrame(TitleBar::NoButtons);

    setFont(MsSansSerif(12));
    ui->Label1->setFont(MsSansSerif(LineHeight));
    ui->Label2->setFont(MsSansSerif(LineHeight));
    SetTextColour(ui->Label2, QColor(0, 0, 128));
}

TResultDlg::~TResultDlg() = default;

void TResultDlg::showVerdict(const veltrane::Verdict &verdict)
{
    ui->Label1->setText(verdict.ScoreLine);
    ui->Label2->setText(verdict.VerdictLine);
    exec();
}

void TResultDlg::showEvent(QShowEvent *event)
{
    fitLineToLabel(ui->Label1);
    fitLineToLabel(ui->Label2);
    TDialogForm::showEvent(event);
}
