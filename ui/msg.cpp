#include "msg.h"

TResultDlg::TResultDlg(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
}
