/*
 * Adds to the generic master window what the room type and room masters need beyond their forms,
 * and builds their two search dialogs. A picked id travels from a search through a global
 * hand-over text, and the afterLoad hooks then fill the captions that are looked up in other
 * tables. The room window checks the address in validateLast and rewrites it in beforeSave. It
 * also remembers the key of the loaded room, which openTariffs needs to hand that room to the
 * tariff window through two more globals.
 */
#include "roomwindows.h"

#include "masterhandoffs.h"
#include "roomforms.h"
#include "roomip.h"
#include "roomstore.h"

#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/handoffpickdialog.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kNoRoomForTariff =
    QStringLiteral("Room number should not be blank please click on search button for selection ");

} // namespace

namespace {

// The two room searches: one dialog, its list and hand-over per member.
std::unique_ptr<QDialog> roomSearch(const char* window, const char* caption, const char* format,
                                    std::vector<PickRow> (*rows)(Database&), QString gridHint,
                                    QString* handOff, QWidget* parent)
{
    // The format text gives the grid its columns, one part between each pair of bars, so it has to
    // fit the entries that rows delivers.
    PickSetup setup;
    setup.window = QString::fromLatin1(window);
    setup.caption = QString::fromLatin1(caption);
    setup.gridName = QStringLiteral("MSFlexGrid1");
    setup.columns = pickColumns(QString::fromLatin1(format));
    // Only the function pointer is captured; the connection is asked for each time the list is
    // read. The query argument is ignored, so the source returns the full list whatever was asked.
    setup.source = [rows](const PickQuery&) { return rows(gConnection()); };
    setup.gridHint = std::move(gridHint);
    return std::make_unique<HandOffPickDialog>(std::move(setup), handOff, parent);
}

} // namespace

std::unique_ptr<QDialog> makeRoomTypeSearch(QWidget* parent)
{
    return roomSearch("frm_teno_RoomTypeSearch", "Room Type Search",
                      "^S. No.|^RM_TYPE_CODE|^RM_TYPE_DESC|RM_TYPE_ID", RoomStore::roomTypeRows, QString(),
                      &gPickedRoomTypeId, parent);
}

std::unique_ptr<QDialog> makeRoomNumberSearch(QWidget* parent)
{
    return roomSearch("frm_teno_RoomNumberSearch", "Room Number Search",
                      "^S. No.|^RoomNumber|^Description|^RoomNumberid", RoomStore::roomRows,
                      QStringLiteral("Press enter on a record you want to select"), &gPickedRoomId, parent);
}

RoomTypeMasterWindow::RoomTypeMasterWindow(QWidget* parent) : MasterWindow(roomTypeForm(), parent)
{
    m_groupCaption = new QLabel(this);
    m_groupCaption->setObjectName(QStringLiteral("lblRoomGroupCaption"));
    addControlRow(QString(), m_groupCaption);
}

void RoomTypeMasterWindow::afterLoad(const StoredRecord& record)
{
    // FindRoomGroupCaption
    const qint64 group =
        qint64(leadingNumber(record.values.value(QStringLiteral("Room_group_mast_ID")).toString()));
    guardedCall([&] { m_groupCaption->setText(RoomStore::roomGroupCaption(gConnection(), group)); });
}

void RoomTypeMasterWindow::afterClear()
{
    m_groupCaption->clear();
}

RoomNumberMasterWindow::RoomNumberMasterWindow(QWidget* parent) : MasterWindow(roomNumberForm(), parent)
{
    // The cast is unchecked: it relies on roomNumberForm() giving RM_TYPE_ID a combo box.
    auto* types = static_cast<QComboBox*>(control(QStringLiteral("RM_TYPE_ID")));
    m_typeDescription = new QLabel(this);
    m_typeDescription->setObjectName(QStringLiteral("lblRoomTypeDesc"));
    addControlRow(QStringLiteral("Room Type"), m_typeDescription);
    // Types added meanwhile (through "Add Room Type", or in another window) appear when the list is
    // entered. The focus coming back from the list's own popup is no such moment: refilling then
    // would drop the entry being chosen.
    onWidgetEvent(types, QEvent::FocusIn, [this](QEvent* e) {
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            refillList(QStringLiteral("RM_TYPE_ID"));
        return false;
    });
    // Covers a change made by the user as well as one made by refilling the list.
    connect(types, &QComboBox::currentIndexChanged, this, [this] { showTypeDescription(); });

    QPushButton* addType =
        commandButton(this, QStringLiteral("cmdAddRoomType"), QStringLiteral("Add Room Type"));
    connect(addType, &QPushButton::clicked, this, &RoomNumberMasterWindow::addRoomType);
    addControlRow(QString(), addType);
    QPushButton* tariffs = commandButton(this, QStringLiteral("cmdRoomTariff"),
                                         QStringLiteral("Click here to enter Room Tarrif"));
    connect(tariffs, &QPushButton::clicked, this, &RoomNumberMasterWindow::openTariffs);
    addControlRow(QString(), tariffs);
    guardedCall([&] {
        addType->setEnabled(CurrentUser::mayOpen(QStringLiteral("frm_teno_RoomTypeMaster")));
        tariffs->setEnabled(CurrentUser::mayOpen(QStringLiteral("frm_teno_RoomTariffMaster")));
    });

    // Virtual calls made during the base constructor do not reach this class's overrides. Clearing
    // here, at the end, lets blankValues() supply the two adults, and the label that afterClear()
    // uses already exists.
    ClearFields();
}

FieldValues RoomNumberMasterWindow::blankValues() const
{
    FieldValues values = MasterWindow::blankValues();
    values[QStringLiteral("room_number_maxadults")] = 2;
    return values;
}

// Looks the description up by the type id now in the form. With no type chosen it clears the
// label, so the text of an earlier type does not stay behind.
void RoomNumberMasterWindow::showTypeDescription()
{
    const QVariant type = values().value(QStringLiteral("RM_TYPE_ID"));
    if (type.isNull() || !type.isValid()) {
        m_typeDescription->clear();
        return;
    }
    guardedCall([&] {
        m_typeDescription->setText(RoomStore::roomTypeDescription(gConnection(), type.toLongLong()));
    });
}

bool RoomNumberMasterWindow::validateLast()
{
    if (storedRoomIp(values().value(QStringLiteral("room_number_IP")).toString()))
        return true;
    ui().plain(QStringLiteral("Enter Proper IP"));
    return false;
}

void RoomNumberMasterWindow::beforeSave(FieldValues& values)
{
    const QString column = QStringLiteral("room_number_IP");
    values[column] = storedRoomIp(values.value(column).toString()).value_or(QString());
}

void RoomNumberMasterWindow::afterLoad(const StoredRecord& record)
{
    m_tariffRoomId = record.key;
    // The combo box signals only a changed index, so loading a room of the same type as the one
    // before would not refresh the description by itself.
    showTypeDescription();
    tabs()->setCurrentIndex(0);
}

void RoomNumberMasterWindow::afterClear()
{
    m_typeDescription->clear();
    tabs()->setCurrentIndex(0);
}

void RoomNumberMasterWindow::refresh()
{
    m_tariffRoomId = 0;
    MasterWindow::refresh();
}

void RoomNumberMasterWindow::addRoomType()
{
    WindowRegistry::instance().open(QStringLiteral("frm_teno_RoomTypeMaster"),
                                    WindowRegistry::OpenMode::Modal);
    // The new type can be listed only once the modal window has been closed, hence the refill
    // after open().
    refillList(QStringLiteral("RM_TYPE_ID"));
}

void RoomNumberMasterWindow::openTariffs()
{
    // Keys of loaded rooms are positive; 0 means that no room is held.
    if (m_tariffRoomId <= 0) {
        ui().notice(kNoRoomForTariff);
        focusField(0);
        return;
    }
    guardedCall([&] {
        // The room may have been deleted since it was loaded; then no tariff window is opened.
        if (!RoomStore::roomExists(gConnection(), m_tariffRoomId))
            return;
        // Both globals must be set before the tariff window opens, because it receives its room
        // through them. They are emptied afterwards so that a later opening does not pick up this
        // room.
        gTariffRoomId = QString::number(m_tariffRoomId);
        gTariffRoomNumber = entry(0);
        WindowRegistry::instance().open(QStringLiteral("frm_teno_RoomTariffMaster"),
                                        WindowRegistry::OpenMode::Modal);
        gTariffRoomId.clear();
        gTariffRoomNumber.clear();
    });
}
