// The instructions window: one page for each puzzle.
#pragma once

#include "ui_instr.h"

#include "look.h"

class TInstrDlg : public TDialogForm
{
    Q_OBJECT
public:
    explicit TInstrDlg(QWidget *parent = nullptr);

    Ui::TInstrDlg ui;

protected:
    void showEvent(QShowEvent *event) override;
};
