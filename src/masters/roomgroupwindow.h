#pragma once

#include <QDialog>
#include <QStringList>

#include <utility>
#include <vector>

class QLineEdit;

// frm_teno_RoomGroupMaster: the codes of the first nine room groups in nine boxes at once.
class RoomGroupMasterWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kBoxes = 9;

    explicit RoomGroupMasterWindow(QWidget* parent = nullptr);

    // Shows the first nine groups by id, one to a box.
    void FetchRecord();
    // Writes each box into the group it shows; boxes beyond the stored groups add groups. A changed
    // group needs the modify right, an added one the add right.
    void save();

private:
    bool mayWrite(const QStringList& codes);

    std::vector<QLineEdit*> m_boxes;
    std::vector<qint64> m_shown; // the id of each box's group, for the boxes that show one
    QStringList m_shownCodes;    // and its code as loaded
};
