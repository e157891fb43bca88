// The window that ends a puzzle: the score and how it compares with the record.
#pragma once

#include "dialogform.h"

#include <memory>

namespace Ui {
class TResultDlg;
}
class FormRoom;
namespace veltrane {
struct Verdict;
}

class TResultDlg : public TDialogForm
{
    Q_OBJECT
public:
    explicit TResultDlg(QWidget *parent = nullptr);
    ~TResultDlg() override;

    // Shows the two lines of the verdict until the player closes the window.
    void showVerdict(const veltrane::Verdict &verdict);

private:
    void makeRoom();

    std::unique_ptr<Ui::TResultDlg> ui;
    std::unique_ptr<FormRoom> m_room;
};
