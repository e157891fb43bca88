#include "high.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "listing.h"
#include "look.h"
#include "room.h"
#include "ui_high.h"

#include <QFontMetricsF>
#include <QTextOption>

#include <tuple>

namespace {

// Nine lines of 12-px text take 126 px in the faces at hand (14 px a line),
// and a memo scrolls unless it is a pixel taller than its lines. So the form
// makes each memo as tall as the inside of its frame and one pixel over its
// lower edge, and the memo lets the window's face and that edge show through.
void setUpMemo(QPlainTextEdit *memo)
{
    makeFlatMemo(memo);
    memo->setFont(fontFor(TextRole::RecordsText));
    memo->viewport()->setAutoFillBackground(false);
}

void setUpSizeColumn(QPlainTextEdit *memo)
{
    setUpMemo(memo);
    setTextColour(memo, QColor(0, 0, 128));
    QTextOption option = memo->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    // "10." may be a pixel wider than the column in some faces; it must not break.
    option.setWrapMode(QTextOption::NoWrap);
    memo->document()->setDefaultTextOption(option);
}

void setUpRecordsMemo(QPlainTextEdit *memo)
{
    setUpMemo(memo);
    setTextColour(memo, Qt::black);
}

// A heading is as wide as its text, and its ink is centred over the frame
// of its column: the faces' side bearings differ from letter to letter, so
// centring the text's advance could leave it a pixel or two off.
void setUpHeading(QLabel *label, const QWidget *column)
{
    label->setFont(fontFor(TextRole::RecordsText));
    setTextColour(label, QColor(0, 0, 255));
    label->adjustSize();
    const QRectF ink = QFontMetricsF(label->font()).tightBoundingRect(label->text());
    const qreal middle = column->x() + (column->width() - 1) / 2.0;
    label->move(qRound(middle - (ink.left() + ink.right() - 1) / 2.0), label->y());
}

} // namespace

THighDlg::THighDlg(QWidget *parent) : FixedDialog(parent), ui(std::make_unique<Ui::THighDlg>())
{
    ui->setupUi(this);
    setUpFrame(TitleBar::NoButtons);
    m_room = std::make_unique<FormRoom>(this);
    setFont(fontFor(TextRole::DialogText));
    setTextColour(this, Qt::black);

    setUpHeading(ui->Label1, ui->Bevel1);
    setUpHeading(ui->Label2, ui->Bevel2);
    setUpSizeColumn(ui->Memo1);
    setUpSizeColumn(ui->Memo3);
    setUpRecordsMemo(ui->MaxMemo);
    setUpRecordsMemo(ui->MinMemo);
    offerRecordsAsLines(ui->MaxMemo, ui->Memo1, veltrane::MaxPuzzle);
    offerRecordsAsLines(ui->MinMemo, ui->Memo3, veltrane::MinPuzzle);
}

THighDlg::~THighDlg() = default;

// Both memos are cleared and refilled, so a second showing has nine lines, not eighteen.
void THighDlg::showRecords(const veltrane::RecordTable &records)
{
    const std::pair<QPlainTextEdit *, QStringList> halves[] = {
        {ui->MaxMemo, veltrane::maxMemoLines(records)},
        {ui->MinMemo, veltrane::minMemoLines(records)}};
    makeRoom(halves[0].second, halves[1].second);
    for (const auto &[memo, lines] : halves) {
        memo->clear();
        for (const QString &line : lines)
            memo->appendPlainText(line);
    }
    recordsRefilled(ui->MaxMemo);
    recordsRefilled(ui->MinMemo);
    exec();
}

// Both halves stay alike: a line or a heading too wide for its half widens
// the memo and the frame of each by the same amount, and the window by
// twice that; a caption too long for OK widens it too, between the halves.
void THighDlg::makeRoom(const QStringList &maxLines, const QStringList &minLines)
{
    const QFontMetricsF metrics(ui->MaxMemo->font());
    int half = 0;
    for (const auto &[memo, lines, heading, frame] :
         {std::tuple{ui->MaxMemo, maxLines, ui->Label1, ui->Bevel1},
          std::tuple{ui->MinMemo, minLines, ui->Label2, ui->Bevel2}}) {
        half = std::max({half, missingWidth(metrics, lines, m_room->formSize(memo).width()),
                         missingWidth(QFontMetricsF(heading->font()), {heading->text()},
                                      m_room->formSize(frame).width())});
    }
    const int caption =
        std::max(0, ui->OKBtn->widthForCaption() - m_room->formSize(ui->OKBtn).width());
    m_room->give({{60, half}, {100, caption}, {160, half}});
    setUpHeading(ui->Label1, ui->Bevel1);
    setUpHeading(ui->Label2, ui->Bevel2);
}

void THighDlg::showEvent(QShowEvent *event)
{
    ui->OKBtn->setFocus();
    FixedDialog::showEvent(event);
}
