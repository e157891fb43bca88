// The window that ends a puzzle: the score and how it compares with the record.
#pragma once

#include "ui_msg.h"

#include "look.h"

class TResultDlg : public TDialogForm
{
    Q_OBJECT
public:
    explicit TResultDlg(QWidget *parent = nullptr);

    Ui::TResultDlg ui;
};
