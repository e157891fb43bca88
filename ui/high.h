// The records window: the best score of both puzzles for every board size.
#pragma once

#include "ui_high.h"

#include "look.h"

class THighDlg : public TDialogForm
{
    Q_OBJECT
public:
    explicit THighDlg(QWidget *parent = nullptr);

    Ui::THighDlg ui;

protected:
    void showEvent(QShowEvent *event) override;
};
