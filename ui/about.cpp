#include "about.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "look.h"
#include "room.h"
#include "ui_about.h"

#include <cmath>

#include <QFontMetricsF>

namespace {

const QString IconPath = QStringLiteral(":/veltrane.ico");

void setUpLine(QLabel *label, TextRole role, const QColor &colour)
{
    label->setFont(fontFor(role));
    setTextColour(label, colour);
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : FixedDialog(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    setUpFrame(TitleBar::NoButtons);
    m_room = std::make_unique<FormRoom>(this);
    setFont(fontFor(TextRole::DialogText));
    // The knight pictures are decoration: the lines beside them say it all.
    markDecorative(ui->ProgramIcon);
    markDecorative(ui->Image1);

    setUpLine(ui->ProductName, TextRole::AboutBoldLine, Qt::black);
    setUpLine(ui->AuthorLine, TextRole::AboutPlainLine, Qt::black);
    setUpLine(ui->RightsLine, TextRole::AboutBoldLine, QColor(0, 0, 128));
    // The form gives the contact line a spoken name of three words, "Mail
    // address:" and the address: Orca reads only the lines of a dialog that
    // have three words or more, taking shorter ones for controls' captions.
    setUpLine(ui->ContactLine, TextRole::AboutContactLine, QColor(255, 0, 0));

    ui->OKButton->setFont(fontFor(TextRole::ButtonCaption));
    setTextColour(ui->OKButton, Qt::black);
    ui->OKButton->setFocus();
    makeRoom();
}

// A line wider than the panel's labels widens them all, the panel and the
// window, by half on either side of OK, so the lines and OK stay centred
// and the second knight keeps to the panel's right end. A caption too long
// for OK widens it too, and ink too tall for a line makes that line taller.
void TAboutBox::makeRoom()
{
    int lines = 0;
    QList<FormRoom::Cut> rows;
    for (QLabel *line : {ui->ProductName, ui->AuthorLine, ui->RightsLine, ui->ContactLine}) {
        const QSize box = m_room->formSize(line);
        lines =
            std::max(lines, missingWidth(QFontMetricsF(line->font()), {line->text()}, box.width()));
        // The text stands at its label's top: ink above the English letters
        // moves it down, and the label grows by that and by ink below them.
        const InkBeyond ink = inkBeyondEnglish(line->font(), {line->text()}, devicePixelRatioF());
        line->setContentsMargins(0, int(std::ceil(ink.above)), 0, 0);
        rows.append({line->mapTo(this, QPoint(0, box.height() / 2)).y(),
                     int(std::ceil(ink.above + ink.below))});
    }
    const int caption =
        std::max(0, ui->OKButton->widthForCaption() - m_room->formSize(ui->OKButton).width());
    m_room->give({{100, lines / 2}, {171, caption}, {250, lines - lines / 2}}, rows);
}

TAboutBox::~TAboutBox() = default;

// The picture is chosen for the screen the window opens on.
void TAboutBox::showIcons()
{
    const QPixmap icon = loadPicture(IconPath, devicePixelRatioF());
    ui->ProgramIcon->setPixmap(icon);
    ui->Image1->setPixmap(icon);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    showIcons();
    ui->OKButton->setFocus();
    FixedDialog::showEvent(event);
}
