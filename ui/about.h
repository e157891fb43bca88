// The About window: the product line, the knight twice and who made it.
#pragma once

#include "ui_about.h"

#include <QDialog>

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    Ui::TAboutBox ui;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showIcons();

    bool m_placed = false;
};
