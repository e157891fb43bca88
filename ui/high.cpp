#include "high.h"

#include "colours.h"
#include "listing.h"
#include "look.h"
#include "ui_high.h"

#include <QTextOption>

namespace {

constexpr int TextHeight = 12;
constexpr int LinesShown = 9; // one per board size, 4 to 12

// The memos have no scroll bars, so all nine lines must fit their height; a
// face with taller lines than the one the window was drawn for is made a
// little smaller. Size column and records share the font and stay level.
QFont memoFont(int memoHeight)
{
    QFont font = MsSansSerif(TextHeight);
    while (font.pixelSize() > 1 && QFontMetrics(font).lineSpacing() * LinesShown > memoHeight)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void setUpSizeColumn(QPlainTextEdit *memo)
{
    MakeFlatMemo(memo);
    memo->setFont(memoFont(memo->height()));
    SetTextColour(memo, QColor(0, 0, 128));
    QTextOption option = memo->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    // "10." may be a pixel wider than the column in some faces; it must not break.
    option.setWrapMode(QTextOption::NoWrap);
    memo->document()->setDefaultTextOption(option);
}

void setUpRecordsMemo(QPlainTextEdit *memo)
{
    MakeFlatMemo(memo);
    memo->setFont(memoFont(memo->height()));
    SetTextColour(memo, Qt::black);
}

void setUpHeading(QLabel *label)
{
    label->setFont(MsSansSerif(TextHeight));
    SetTextColour(label, QColor(0, 0, 255));
    label->adjustSize();
}

} // namespace

THighDlg::THighDlg(QWidget *parent) : TDialogForm(parent), ui(std::make_unique<Ui::THighDlg>())
{
    ui->setupUi(this);
    setUpFrame(TitleBar::NoButtons);
    setFont(MsSansSerif(TextHeight));
    SetTextColour(this, Qt::black);

    setUpHeading(ui->Label1);
    setUpHeading(ui->Label2);
    setUpSizeColumn(ui->Memo1);
    setUpSizeColumn(ui->Memo3);
    setUpRecordsMemo(ui->MaxMemo);
    setUpRecordsMemo(ui->MinMemo);
}

THighDlg::~THighDlg() = default;

// Both memos are cleared and refilled, so a second showing has nine lines, not eighteen.
void THighDlg::showRecords(const veltrane::RecordTable &records)
{
    const std::pair<QPlainTextEdit *, QStringList> halves[] = {
        {ui->MaxMemo, veltrane::MaxMemoLines(records)},
        {ui->MinMemo, veltrane::MinMemoLines(records)}};
    for (const auto &[memo, lines] : halves) {
        memo->clear();
        for (const QString &line : lines)
            memo->appendPlainText(line);
    }
    exec();
}

void THighDlg::showEvent(QShowEvent *event)
{
    ui->OKBtn->setFocus();
    TDialogForm::showEvent(event);
}
