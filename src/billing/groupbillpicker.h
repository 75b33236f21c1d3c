#pragma once

#include "common/pickdialog.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

class Database;
class QListWidget;
class QPushButton;

// A member of the group billing pickers: which stays it lists and what it hands its bill window.
struct GroupPickerKind
{
    QString key;                  // window name and rights key
    QString caption;              // window title
    bool billed = false;          // checked-out, billed stays; else stays in house
    QString billWindow;           // opened modally with the chosen ids
    bool roomsSelectable = false; // hands the chosen rooms' stays; else the chosen groups
    QString rightsLabel;          // its line in the permissions list
};

const GroupPickerKind& newGroupBillingKind();          // frm_vuk_new_grp_billing
const GroupPickerKind& consolidatedGroupBillingKind(); // frm_vuk_consolidate_grp_billing

namespace GroupBillStore {

// The groups with a live stay of the member's kind (any stay or room kind), by id; the key is
// group_code_id, the cell code " -- " description.
std::vector<PickRow> groups(Database& db, bool billed);
// Those stays of the groups in guest rooms, the last segment of each chain, by room number, latest
// check-out, stay; the key is the stay, the cell room number, first name and last name.
std::vector<PickRow> rooms(Database& db, const QList<qint64>& groups, bool billed);

} // namespace GroupBillStore

// The two group billing pickers: groups on the left, their rooms on the right, and Generate opening
// the member's bill window for the chosen groups or rooms.
class GroupBillPicker : public QWidget
{
    Q_OBJECT

public:
    explicit GroupBillPicker(const GroupPickerKind& kind, QWidget* parent = nullptr);

    void fillGroups();
    void groupsClicked();
    void generate();

private:
    const GroupPickerKind& m_kind;
    QListWidget* m_groups = nullptr;
    QListWidget* m_rooms = nullptr;
    QPushButton* m_generate = nullptr;
};
