// The About window: the product line, the knight twice and who made it.
#pragma once

#include "fixeddialog.h"

#include <memory>

namespace Ui {
class TAboutBox;
}
class FormRoom;

class TAboutBox : public FixedDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showIcons();
    void makeRoom();

    std::unique_ptr<Ui::TAboutBox> ui;
    std::unique_ptr<FormRoom> m_room;
};
