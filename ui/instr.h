// The instructions window: one page for each puzzle.
#pragma once

#include "fixeddialog.h"

#include <memory>

namespace Ui {
class TInstrDlg;
}
class FormRoom;

class TInstrDlg : public FixedDialog
{
    Q_OBJECT
public:
    explicit TInstrDlg(QWidget *parent = nullptr);
    // Defined where Ui::TInstrDlg and FormRoom are complete types, which unique_ptr needs to
    // delete them.
    ~TInstrDlg() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chainTabOrder();
    // Needs the memos' fonts set first, since it measures their text.
    void makeRoom();

    std::unique_ptr<Ui::TInstrDlg> ui;
    std::unique_ptr<FormRoom> m_room;
};
