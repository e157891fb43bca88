#pragma once

#include "ui_high.h"

#include <QDialog>

class THighDlg : public QDialog
{
    Q_OBJECT
public:
    explicit THighDlg(QWidget *parent = nullptr);

    Ui::THighDlg ui;
};
