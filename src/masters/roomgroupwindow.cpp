/*
 * Shows up to nine room groups in nine boxes and saves them together. m_shown and m_shownCodes run
 * parallel to the first boxes: entry n holds the id and the loaded code of the group in box n, and
 * boxes past their end are free for new groups. save() compares the boxes with these lists to see
 * which rights are needed, writes in one transaction and then loads everything again.
 */
#include "roomgroupwindow.h"

#include "roomstore.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RoomGroupMasterWindow::RoomGroupMasterWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_teno_RoomGroupMaster"));
    setWindowTitle(QStringLiteral("Room Group Master"));
    auto* grid = new QGridLayout;
    for (int n = 1; n <= kBoxes; ++n) {
        QLineEdit* box = entryBox(this, QStringLiteral("txtGroup%1").arg(n));
        EntryIdioms::limitToColumn(box, QStringLiteral("ROOM_GROUP_TYPE"), QStringLiteral("room_grp_type"));
        grid->addWidget(new QLabel(QStringLiteral("%1:").arg(n), this), n - 1, 0);
        grid->addWidget(box, n - 1, 1);
        m_boxes.push_back(box);
    }
    auto* buttons = new QHBoxLayout;
    QPushButton* save = addCommandButton(buttons, this, "cmdSave", "&Save", &RoomGroupMasterWindow::save);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
    const auto allowed = guardedCall(
        [this] { return CurrentUser::mayAdd(objectName(), 0) || CurrentUser::mayModify(objectName(), 0); });
    // A failed rights query gives no value, which is not equal to true, so the button stays
    // disabled then as well.
    save->setEnabled(allowed == true);
    FetchRecord();
}

void RoomGroupMasterWindow::FetchRecord()
{
    m_shown.clear();
    m_shownCodes.clear();
    for (QLineEdit* box : m_boxes)
        box->clear();
    guardedCall([this] {
        for (const auto& [id, code] : RoomStore::firstRoomGroups(gConnection(), kBoxes)) {
            // The size before the push is the index of the next free box, so the text has to be
            // set first.
            m_boxes[m_shown.size()]->setText(code);
            m_shown.push_back(id);
            m_shownCodes << code;
        }
    });
}

void RoomGroupMasterWindow::save()
{
    QStringList codes;
    for (const QLineEdit* box : m_boxes)
        codes << asciiTrim(box->text());
    if (!mayWrite(codes))
        return;
    const bool saved = guardedCall([&] {
        Database& db = gConnection();
        // Groups changed and groups added stand or fall together: a failure before commit() keeps
        // none of them.
        Transaction transaction(db);
        RoomStore::saveRoomGroups(db, m_shown, codes);
        transaction.commit();
    });
    if (!saved)
        return;
    // Needed before another save: groups just added have ids now, and without them their boxes
    // would count as new again.
    FetchRecord();
    ui().notice(QStringLiteral("Record has been updated"), QStringLiteral("Confirmation"));
    m_boxes.front()->setFocus();
}

bool RoomGroupMasterWindow::mayWrite(const QStringList& codes)
{
    // A box beyond the stored groups adds one; a stored group's box changed modifies it.
    bool adds = false;
    bool modifies = false;
    for (qsizetype n = 0; n < codes.size(); ++n) {
        if (n < m_shownCodes.size())
            modifies = modifies || codes[n] != m_shownCodes[n];
        else
            adds = adds || !codes[n].isEmpty();
    }
    const QString key = objectName();
    const auto refusal = guardedCall([&] {
        // A change can only be found where a code was loaded, so m_shown is not empty here. The
        // first group's id stands for all of them in this question.
        if (modifies && !CurrentUser::mayModify(key, m_shown.front()))
            return QStringLiteral("User don't have permission of modifying records");
        if (adds && !CurrentUser::mayAdd(key, 0))
            return QStringLiteral("User don't have permission of adding new records");
        return QString();
    });
    // Three outcomes: no value when the check itself failed, a text when a right is lacking, and
    // an empty text when the save may go on.
    if (!refusal)
        return false;
    if (!refusal->isEmpty()) {
        ui().notice(*refusal);
        return false;
    }
    return true;
}
