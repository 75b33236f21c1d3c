/*
 * Keeps the part of a stay window that belongs to venue bookings: a lump-sum tick box above the
 * service and equipment line grids. The widgets hold the state between calls; clear and load
 * overwrite it, and rowWriter turns it into a function that stores it under a stay's id.
 */
#include "venuepanel.h"

#include "venueconfig.h"
#include "venuelinegrids.h"

#include "codes/outletstore.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/guardedcall.h"
#include "stays/staysidegrids.h"

#include <QCheckBox>
#include <QVBoxLayout>

VenuePanel::VenuePanel(QWidget* window, const VenueConfig& venue) : m_window(window)
{
    m_page = new QWidget(window);
    auto* layout = new QVBoxLayout(m_page);
    m_lumpSum = new QCheckBox(venue.lumpSumCaption, m_page);
    m_lumpSum->setObjectName(QStringLiteral("Chklumpsum"));
    layout->addWidget(m_lumpSum);
    m_lines = new VenueLineGrids(window, venue.profile == VenueProfile::Hall);
    layout->addWidget(m_lines->page());
}

void VenuePanel::clear(const QDateTime& now)
{
    m_lumpSum->setChecked(false);
    m_lines->FormatServicesGrid();
    m_lines->FormatEquipmentGrid();
    m_lines->ClearFieldsServ();
    m_lines->ClearFieldsEquip();
    m_lines->setPickers(now);
}

void VenuePanel::load(Database& db, qint64 stayId)
{
    // A missing row unticks the box just as a stored 0 does, so nothing stays ticked from the
    // booking shown before.
    const auto row = db.first(
        QStringLiteral("SELECT Amtconsolidated FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
        {stayId});
    // A stored Null bills day by day, as the bill builder reads it: unticked.
    m_lumpSum->setChecked(row && !row->isNull(QStringLiteral("Amtconsolidated")) &&
                          row->integer(QStringLiteral("Amtconsolidated")) != 0);
    m_lines->showLines(VenueLineStore::read(db, stayId));
}

void VenuePanel::FillOutLetId()
{
    if (auto* grids = m_window->findChild<StaySideGrids*>())
        guardedCall([&] { grids->appendChannels(OutletStore::outletMasterNames(gConnection())); });
}

// Reads the tick box and the lines now and captures them by value. The returned function touches
// no widget, so it can run later, once the stay's id is known, and still writes what was on screen
// when rowWriter was called.
std::function<void(Database&, qint64)> VenuePanel::rowWriter() const
{
    const bool lumpSum = m_lumpSum->isChecked();
    const VenueLines lines = m_lines->lines();
    return [lumpSum, lines](Database& db, qint64 stayId) {
        db.exec(QStringLiteral(
                    "UPDATE RESERVATION_CHECKIN_WALKIN SET Amtconsolidated = ? WHERE reservation_ID = ?"),
                {lumpSum ? 1 : 0, stayId});
        VenueLineStore::write(db, stayId, lines);
    };
}
