#include "msg.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "look.h"
#include "room.h"
#include "speech.h"
#include "ui_msg.h"

#include <QFontMetricsF>

#include <cmath>

#include <utility>

TResultDlg::TResultDlg(QWidget *parent)
    : FixedDialog(parent), ui(std::make_unique<Ui::TResultDlg>())
{
    ui->setupUi(this);
    // No system menu and no title-bar buttons: OK (or Enter, or Escape) closes it.
    setUpFrame(TitleBar::NoButtons);

    setFont(fontFor(TextRole::DialogText));
    ui->Label1->setFont(fontFor(TextRole::ResultLine));
    ui->Label2->setFont(fontFor(TextRole::ResultLine));
    setTextColour(ui->Label2, QColor(0, 0, 128));
    m_room = std::make_unique<FormRoom>(this);
    // OK, which has the focus, says both lines (see writeLines).
    offerAsParagraph(ui->Label1);
    offerAsParagraph(ui->Label2);
}

TResultDlg::~TResultDlg() = default;

void TResultDlg::showVerdict(const veltrane::Verdict &verdict)
{
    makeRoom(verdict);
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
    FixedDialog::showEvent(event);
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

// A line longer than the labels widens both, and the window, by half on
// either side of the button, which stays centred; a caption too long for
// the button widens it too, and ink too tall for a line (an accent over a
// capital) makes both lines taller. The labels never wrap or cut a text.
// The lines are measured before they are written (see showEvent).
void TResultDlg::makeRoom(const veltrane::Verdict &verdict)
{
    const QStringList texts = {verdict.ScoreLine, verdict.VerdictLine};
    const int lines = missingWidth(QFontMetricsF(ui->Label1->font()), texts,
                                   m_room->formSize(ui->Label1).width());
    const int caption =
        std::max(0, ui->BitBtn1->widthForCaption() - m_room->formSize(ui->BitBtn1).width());
    // A line stays centred in its label: the label grows by twice what the
    // ink needs on the side that needs more.
    const InkBeyond ink = inkBeyondEnglish(ui->Label1->font(), texts, devicePixelRatioF());
    const int taller = int(std::ceil(2 * std::max(ink.above, ink.below)));
    m_room->give({{60, lines / 2}, {152, caption}, {250, lines - lines / 2}},
                 {{20, taller}, {40, taller}});
    // Drawn at a finer ratio a line sits half a pixel lower than at 1, and
    // its descenders would fall below the 16-pixel labels. Each label then
    // reaches a pixel further up and down, into the gaps around it, so the
    // line stays where it was and the window keeps its size.
    if (devicePixelRatioF() > 1)
        for (QLabel *label : {ui->Label1, ui->Label2})
            label->setGeometry(label->geometry().adjusted(0, -1, 0, 1));
}
