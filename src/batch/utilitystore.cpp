#include "utilitystore.h"

#include "billing/roombillstore.h"

#include "common/database.h"
#include "common/dialect.h"
#include "common/inuselinks.h"
#include "common/rowversion.h"
#include "common/schema.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The working tables, in the order they are emptied; the five that nothing else names are skipped
// where they do not exist.
const char* const kListed[] = {
    "Closing_stock",
    "commandfile",
    "Company_guest",
    "gledger_details",
    "guest_Directory",
    "HotelBILL_log",
    "HotelBILL",
    "hotelBillrecpt_log",
    "hotelBillrecpt",
    "KOT_log",
    "KOTConsumption_detail",
    "KOT",
    "letter",
    "Misc_exp_log",
    "misc_exp",
    "message",
    "Misc_items",
    "NARRATION",
    "OutletMaster",
    "PHONEdet",
    "PHONELOG",
    "Receipe_BOM",
    "Store_Receipt",
    "Raw_Material_kitchen",
    "receipt_payment_log",
    "receipt_payment",
    "Reserv_change_log",
    "RESERVATION_EQUIPMENT",
    "RESERVATION_SERVICES",
    "RESERVATION_CHECKIN_WALKIN",
    "ROOM_TARRIF",
    "room_number",
    "RoomCategory",
    "ROOM_GROUP_TYPE",
    "Sales",
    "Suppliers",
    "track_folder_table",
    "Vendor",
    "waiter_master",
    "wakeup",
    "Menu",
    "Mast_guest",
    "Mast_guest_type",
    "group_code",
};

// The lines and log lines of the emptied documents, which would otherwise name rows that are gone.
const char* const kChildren[] = {
    "KOT_details",
    "KOT_details_log",
    "Misc_exp_details",
    "Misc_exp_details_log",
    "receipt_payment_details",
    "receipt_payment_details_log",
    "receipt_numbers_left",
    // The numbers an older version gave twice name documents that are gone; new ones take their keys.
    "older_duplicate_numbers",
    "hotelbilldetail",
    "hotelbilldetail_log",
    "GLEDGER",
    "Store_recpt_detail",
    "Receipe_BOM_detail",
    "message_guest",
    "housekeep_jobs_defined",
    // The stays' side rows.
    "RESERVATION_TODO_EVENTS",
    "ReservationFreeLimit",
    "RESERVATION_OUTLETBILL",
};

// An emptied table's lines and log copies, where the catalogue has them.
const char* const kSideSuffixes[] = {"_details", "_log", "_details_log"};

// Never emptied, whatever names them: the users, their rights and day windows, the chart.
const char* const kKept[] = {"login", "login_perm_hotel", "login_perm_Hotel_extra", "order"};

// The shortest room a locked bill leaves a waiting desk, the first of its waits.
constexpr qint64 kLeastRoomMicros = 1000;

// The stays of a bill whose rate is not the one the bill charged them; reads the bill's own rows
// only, each through its key or an index.
std::vector<ChargedStayRate> rateChangesOf(Database& db, qint64 billId)
{
    std::vector<ChargedStayRate> changes = ChargedStayRates(db, billId);
    std::erase_if(changes, [](const ChargedStayRate& r) { return r.charged == r.held; });
    return changes;
}

// One bill's stays given the rates it charged them, in a transaction of its own under the stays' and
// bills' locks, worked out again there: another desk may have changed the bill since. The number of
// stays changed.
int updateBillStays(Database& db, qint64 billId)
{
    Transaction tx(db);
    db.lockTables({s("RESERVATION_CHECKIN_WALKIN"), s("HotelBILL")});
    StayVersions moved;
    for (const ChargedStayRate& change : rateChangesOf(db, billId)) {
        // A new version: a window open on the stay refuses to save over the rate.
        const auto stay =
            db.first(s("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = ?, %1 WHERE "
                       "reservation_ID = ? RETURNING %2")
                         .arg(RowVersion::bump(), RowVersion::column()),
                     {change.charged, change.stay});
        if (stay)
            moved.emplace_back(change.stay, RowVersion::of(*stay));
    }
    if (!moved.empty()) {
        // The bill's stays stay as its save left them: the versions it claimed move on with them.
        const auto bill = db.first(
            s("SELECT activate_delete, stay_versions FROM HotelBILL WHERE hotelBill_ID = ?"), {billId});
        if (bill && !bill->flag(s("activate_delete"))) {
            StayVersions claimed = ParseStayVersions(bill->text(s("stay_versions")));
            for (const auto& [stay, version] : moved)
                for (auto& item : claimed)
                    if (item.first == stay)
                        item.second = version;
            db.exec(s("UPDATE HotelBILL SET stay_versions = ? WHERE hotelBill_ID = ?"),
                    {StayVersionsText(claimed), billId});
        }
    }
    tx.commit();
    return int(moved.size());
}

bool kept(const TableDef& table)
{
    for (const char* name : kKept)
        if (table.name().compare(s(name), Qt::CaseInsensitive) == 0)
            return true;
    // Set-up rows that no window writes stay, but for the listed tables.
    return static_cast<bool>(table.seedFunction());
}

} // namespace

namespace UtilityStore {

int updateStayRates(Database& db, const RateUpdateProgress& progress)
{
    // Read without a lock: a bill billed after this list agrees with its stays already.
    std::vector<qint64> bills;
    for (const Row& row : db.select(s("SELECT DISTINCT hotelbillno FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                      "hotelbillno > 0 ORDER BY hotelbillno")))
        bills.push_back(row.integer(s("hotelbillno")));
    const int all = int(bills.size());
    if (progress)
        progress(0, all);
    int changed = 0;
    for (int done = 0; done < all; ++done) {
        const qint64 bill = bills[std::size_t(done)];
        // Most bills agree with their stays: those take no lock at all.
        if (!rateChangesOf(db, bill).empty()) {
            QElapsedTimer held;
            held.start();
            changed += updateBillStays(db, bill);
            // A desk waiting for the lock tries again now and then: left room to catch it free, it
            // waits on the update no longer than on one bill.
            if (db.dialect().waitingWritersPoll())
                std::this_thread::sleep_for(std::chrono::microseconds(
                    std::max<qint64>(kLeastRoomMicros, held.nsecsElapsed() / 1000)));
        }
        if (progress)
            progress(done + 1, all);
    }
    return changed;
}

QStringList wipedTables()
{
    const SchemaCatalogue& catalogue = SchemaCatalogue::global();
    QStringList listed;
    QSet<QString> seen;
    const auto take = [&](QStringList& into, const QString& name) {
        const TableDef* table = catalogue.find(name);
        if (!table || seen.contains(table->name().toLower()))
            return false;
        seen.insert(table->name().toLower());
        into << table->name();
        return true;
    };
    for (const char* name : kListed)
        take(listed, s(name));
    QStringList children;
    for (const char* name : kChildren)
        take(children, s(name));
    // Whatever an in-use link ties to an emptied table goes with it, unless it is set-up; so do its
    // lines and log copies.
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString& master : QStringList(listed) + children) {
            for (const InUseLink& link : InUseLinks::global().of(master)) {
                const TableDef* table = catalogue.find(link.table);
                if (table && !kept(*table) && take(children, link.table))
                    grew = true;
            }
            for (const char* suffix : kSideSuffixes) {
                const TableDef* table = catalogue.find(master + s(suffix));
                if (table && !kept(*table) && take(children, table->name()))
                    grew = true;
            }
        }
    }
    return children + listed;
}

void wipeData(Database& db)
{
    Transaction tx(db);
    const SchemaCatalogue& catalogue = SchemaCatalogue::global();
    const QStringList tables = wipedTables();
    // Emptied in the order of its list, held in the order every save takes, against every writer.
    db.lockTablesAgainstEveryWriter(tables);
    for (const QString& table : tables) {
        // Keys start again at 1; the versions of the records that come back under them do not.
        const TableDef* versioned = catalogue.find(table);
        if (versioned && versioned->column(RowVersion::column()))
            RowVersion::retire(db, table);
        db.exec(s("DELETE FROM ") + Dialect::identifier(table));
        const TableDef* def = catalogue.find(table);
        if (def && def->seedFunction())
            def->seedFunction()(db);
    }
    tx.commit();
}

} // namespace UtilityStore
