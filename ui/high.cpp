#include "high.h"

THighDlg::THighDlg(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
}
