/*
 * Edits the dated tariffs of a single room and builds the pick dialog that lists them. The
 * constructor takes the room from globals that must be set before the window opens, and the id it
 * keeps then feeds the blank values, the overlap check and the record to be saved. Validation
 * refuses a missing room, a reversed period or one that overlaps a stored tariff; storage itself
 * is left to TariffStore.
 */
#include "tariffwindow.h"

#include "common/handoffpickdialog.h"
#include "masterhandoffs.h"
#include "tariffs.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString kRoomColumn = QStringLiteral("room_number_ID");

} // namespace

std::unique_ptr<QDialog> makeRoomTariffSearch(qint64 roomId, QString* handOff, QWidget* parent)
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_RoomTariffSearch");
    setup.caption = QStringLiteral("Tarrif Search");
    setup.gridName = QStringLiteral("MSFlexGrid1");
    setup.columns = {{QStringLiteral("S. No.")},
                     {QStringLiteral("Roomtariff Code")},
                     {QStringLiteral("Roomtariff Description")},
                     {QStringLiteral("From Date")},
                     {QStringLiteral("To Date")},
                     {QStringLiteral("Roomtariff Number")}};
    // The room id is captured by value because the dialog runs this after the function has
    // returned. The query argument is ignored: the list is limited by room alone.
    setup.source = [roomId](const PickQuery&) { return TariffStore::tariffRows(gConnection(), roomId); };
    return std::make_unique<HandOffPickDialog>(std::move(setup), handOff, parent);
}

RoomTariffMasterWindow::RoomTariffMasterWindow(QWidget* parent) : MasterWindow(roomTariffForm(), parent)
{
    // Set before ClearFields(), because blankValues() reads it to fill the room column.
    m_roomId = qint64(leadingNumber(gTariffRoomId));
    m_roomBox = new QComboBox(this);
    m_roomBox->setObjectName(QStringLiteral("cmbRoomNo"));
    // The box gets its one item here; later code only rewrites the text of item 0.
    m_roomBox->addItem(gTariffRoomNumber);
    m_roomBox->setEnabled(false);
    addControlRow(QStringLiteral("Room No"), m_roomBox);
    m_roomDescription = new QLabel(this);
    m_roomDescription->setObjectName(QStringLiteral("lblRoomDescription"));
    addControlRow(QString(), m_roomDescription);
    static_cast<QLineEdit*>(control(QStringLiteral("Room_tarrif_CODE")))->setReadOnly(true);
    ClearFields();
    // Clearing the form empties this item through afterClear(), so the number is put back last.
    m_roomBox->setItemText(0, gTariffRoomNumber);
}

FieldValues RoomTariffMasterWindow::blankValues() const
{
    FieldValues values = MasterWindow::blankValues();
    // The boxes start from the server's day.
    const QDate today = Clock::now().date();
    values[QStringLiteral("frm_date")] = today;
    values[QStringLiteral("to_date")] = today;
    // Without a room the column stays null, so that 0 never stands in for a room id.
    values[kRoomColumn] = m_roomId > 0 ? QVariant(m_roomId) : QVariant();
    return values;
}

bool RoomTariffMasterWindow::validate()
{
    if (m_roomId <= 0) {
        ui().notice(QStringLiteral("Room number should not be blank"));
        tabs()->setCurrentIndex(0);
        return false;
    }
    const FieldValues entered = values();
    const QDate from = entered.value(QStringLiteral("frm_date")).toDate();
    const QDate to = entered.value(QStringLiteral("to_date")).toDate();
    // Equal dates pass, so a tariff may cover one day. A missing date gets the same notice as a
    // reversed period.
    if (!from.isValid() || !to.isValid() || to < from) {
        ui().notice(QStringLiteral("To Date should not be before From Date"));
        return false;
    }
    // An empty result means the check itself failed, and it blocks the save just as an overlap
    // does.
    const auto overlap =
        guardedCall([&] { return TariffStore::overlaps(gConnection(), m_roomId, from, to, heldKey()); });
    if (!overlap)
        return false;
    if (*overlap) {
        ui().plain(TariffStore::kOverlapNotice);
        return false;
    }
    return true;
}

void RoomTariffMasterWindow::beforeSave(FieldValues& values)
{
    // Overwrites whatever the form holds, which ties the record to this window's room.
    values[kRoomColumn] = m_roomId;
}

bool RoomTariffMasterWindow::writeRecord(qint64 key, const FieldValues& values)
{
    return TariffStore::save(gConnection(), key, values);
}

void RoomTariffMasterWindow::afterLoad(const StoredRecord& record)
{
    // The room comes from the loaded record, not from m_roomId. If the read fails, both widgets
    // keep their text.
    guardedCall([&] {
        const auto [number, description] =
            TariffStore::room(gConnection(), record.values.value(kRoomColumn).toLongLong());
        m_roomBox->setItemText(0, number);
        m_roomDescription->setText(description);
    });
}

void RoomTariffMasterWindow::afterClear()
{
    m_roomBox->setItemText(0, QString());
    m_roomDescription->clear();
    if (tabs())
        tabs()->setCurrentIndex(0);
}

void RoomTariffMasterWindow::search()
{
    if (m_roomId <= 0) {
        ui().plain(QStringLiteral("Select Room Number"));
        return;
    }
    MasterWindow::search();
}
