// The base of the four dialog windows: a fixed-size frame whose title bar has
// no buttons (or, for the instructions, Close only), opened first centred on
// the screen or at a given place, and from then on where the player left it.
// None of them can be minimised.
#pragma once

#include <QDialog>

#include <optional>

class FixedDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FixedDialog(QWidget *parent = nullptr) : QDialog(parent) {}

    void setVisible(bool visible) override;

protected:
    enum class TitleBar { NoButtons, CloseOnly };

    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Call right after setupUi: the form's size becomes the fixed size.
    void setUpFrame(TitleBar titleBar);
    void setFirstPlace(QPoint screenTopLeft) { m_firstPlace = screenTopLeft; }

private:
    void restoreFromMinimised();

    TitleBar m_titleBar = TitleBar::NoButtons;
    std::optional<QPoint> m_firstPlace; // none: the screen centre
    bool m_placed = false;
};
