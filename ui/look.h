// What the windows share: their text colours, the flat memos, the
// double-resolution pictures and where a dialog first opens.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <optional>

class QPlainTextEdit;
class QWidget;

// The picture at path, or its double-resolution twin "<name>@2x.png" beside it
// when ratio is above 1 and the twin exists; the result carries its ratio.
QPixmap LoadPicture(const QString &path, qreal ratio);

// Text drawn in one fixed colour whatever the widget's state.
void SetTextColour(QWidget *widget, const QColor &colour);

// A memo without frame or scroll bars on the button face, as the dialogs use
// for their texts; Tab leaves it instead of being typed.
void MakeFlatMemo(QPlainTextEdit *memo);

// The base of every dialog window. It opens first centred on the screen, or
// with its frame's corner at a given screen position, and from then on where
// the player left it (the same window is shown again each time).
class TDialogForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDialogForm(QWidget *parent = nullptr) : QDialog(parent) {}

    void setVisible(bool visible) override;

protected:
    void setFirstPlace(QPoint screenTopLeft) { m_firstPlace = screenTopLeft; }

private:
    std::optional<QPoint> m_firstPlace; // none: the screen centre
    bool m_placed = false;
};
