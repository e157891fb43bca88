// The records window: the best score of both puzzles for every board size.
#pragma once

#include "fixeddialog.h"

#include <QStringList>

#include <memory>

namespace Ui {
class THighDlg;
}
class FormRoom;
namespace veltrane {
struct RecordTable;
}

class THighDlg : public FixedDialog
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
    void makeRoom(const QStringList &maxLines, const QStringList &minLines);

    std::unique_ptr<Ui::THighDlg> ui;
    std::unique_ptr<FormRoom> m_room;
};
