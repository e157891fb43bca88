#include "instr.h"

TInstrDlg::TInstrDlg(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
}
