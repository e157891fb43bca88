// The instructions window: one page for each puzzle.
#pragma once

#include "ui_instr.h"

#include <QDialog>

class TInstrDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TInstrDlg(QWidget *parent = nullptr);

    Ui::TInstrDlg ui;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};
