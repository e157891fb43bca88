// The frame around the board: a one-pixel sunken outline.
#pragma once

#include <QWidget>

class TBevel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
