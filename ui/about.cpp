#include "about.h"

#include "accessibility.h"
#include "colours.h"
#include "fonts.h"
#include "look.h"
#include "ui_about.h"

namespace {

const QString IconPath = QStringLiteral(":/veltrane.ico");

void setUpLine(QLabel *label, TextRole role, const QColor &colour)
{
    label->setFont(FontFor(role));
    SetTextColour(label, colour);
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : TDialogForm(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    setUpFrame(TitleBar::NoButtons);
    setFont(FontFor(TextRole::DialogText));
    // The knight pictures are decoration: the lines beside them say it all.
    MarkDecorative(ui->ProgramIcon);
    MarkDecorative(ui->Image1);

    setUpLine(ui->ProductName, TextRole::AboutBoldLine, Qt::black);
    setUpLine(ui->AuthorLine, TextRole::AboutPlainLine, Qt::black);
    setUpLine(ui->RightsLine, TextRole::AboutBoldLine, QColor(0, 0, 128));
    // The form gives the contact line a spoken name of three words, "Mail
    // address:" and the address: Orca reads only the lines of a dialog that
    // have three words or more, taking shorter ones for controls' captions.
    setUpLine(ui->ContactLine, TextRole::AboutContactLine, QColor(255, 0, 0));

    ui->OKButton->setFont(FontFor(TextRole::ButtonCaption));
    SetTextColour(ui->OKButton, Qt::black);
    ui->OKButton->setFocus();
}

TAboutBox::~TAboutBox() = default;

// The picture is chosen for the screen the window opens on.
void TAboutBox::showIcons()
{
    const QPixmap icon = LoadPicture(IconPath, devicePixelRatioF());
    ui->ProgramIcon->setPixmap(icon);
    ui->Image1->setPixmap(icon);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    showIcons();
    ui->OKButton->setFocus();
    TDialogForm::showEvent(event);
}
