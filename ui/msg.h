// The window that ends a puzzle: the score and how it compares with the record.
#pragma once

#include "fixeddialog.h"
#include "verdict.h"

#include <memory>
#include <optional>

namespace Ui {
class TResultDlg;
}
class FormRoom;

class TResultDlg : public FixedDialog
{
    Q_OBJECT
public:
    explicit TResultDlg(QWidget *parent = nullptr);
    ~TResultDlg() override;

    // Shows the two lines of the verdict until the player closes the window.
    void showVerdict(const veltrane::Verdict &verdict);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void makeRoom(const veltrane::Verdict &verdict);
    void writeLines(const veltrane::Verdict &verdict);

    std::unique_ptr<Ui::TResultDlg> ui;
    std::unique_ptr<FormRoom> m_room;
    std::optional<veltrane::Verdict> m_pending; // the verdict the next showing writes
};
