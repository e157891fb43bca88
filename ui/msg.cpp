#include "msg.h"

#include "fonts.h"
#include "look.h"

TResultDlg::TResultDlg(QWidget *parent) : TDialogForm(parent)
{
    ui.setupUi(this);
    // No system menu and no title-bar buttons: OK (or Enter, or Escape) closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());

    setFont(FontFor(TextRole::DialogText));
    ui.Label1->setFont(FontFor(TextRole::ResultLine));
    ui.Label2->setFont(FontFor(TextRole::ResultLine));
    SetTextColour(ui.Label2, QColor(0, 0, 128));
}
