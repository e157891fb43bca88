// The records window: the best score of both puzzles for every board size.
#pragma once

#include "dialogform.h"

#include <memory>

namespace Ui {
class THighDlg;
}
namespace veltrane {
struct RecordTable;
}

class THighDlg : public TDialogForm
{
    Q_OBJECT
public:
    explicit THighDlg(QWidget *parent = nullptr);
    ~THighDlg() override;

    // Lists the records and shows them until the player closes the window.
    void showRecords(const veltrane::RecordTable &records);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::THighDlg> ui;
};
