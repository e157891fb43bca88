#pragma once

#include "ui_about.h"

#include <QDialog>

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    Ui::TAboutBox ui;
};
