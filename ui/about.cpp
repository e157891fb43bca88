#include "about.h"

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
}
