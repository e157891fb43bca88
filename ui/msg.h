#pragma once

#include "ui_msg.h"

#include <QDialog>

class TResultDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TResultDlg(QWidget *parent = nullptr);

    Ui::TResultDlg ui;
};
