#include "about.h"

#include "colours.h"
#include "look.h"
#include "ui_about.h"

namespace {

const QString IconPath = QStringLiteral(":/veltrane.ico");

void setUpLine(QLabel *label, int height, bool bold, const QColor &colour)
{
    label->setFont(MsSansSerif(height, bold));
    SetTextColour(label, colour);
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent) : TDialogForm(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    setUpFrame(TitleBar::NoButtons);
    setFont(MsSansSerif(12));

    setUpLine(ui->ProductName, 11, true, Qt::black);
    setUpLine(ui->AuthorLine, 11, false, Qt::black);
    setUpLine(ui->RightsLine, 11, true, QColor(0, 0, 128));
    setUpLine(ui->ContactLine, 13, false, QColor(255, 0, 0));

    ui->OKButton->setFont(MsSansSerif(11, true));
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
