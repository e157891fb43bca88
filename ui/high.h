// The records window: the best score of both puzzles for every board size.
#pragma once

#include "ui_high.h"

#include <QDialog>

class THighDlg : public QDialog
{
    Q_OBJECT
public:
    explicit THighDlg(QWidget *parent = nullptr);

    Ui::THighDlg ui;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};
