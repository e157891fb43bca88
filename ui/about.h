// The About window: the product line, the knight twice and who made it.
#pragma once

#include "ui_about.h"

#include "look.h"

class TAboutBox : public TDialogForm
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    Ui::TAboutBox ui;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showIcons();
};
