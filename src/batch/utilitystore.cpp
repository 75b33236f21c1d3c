#include "utilitystore.h"

#include "common/database.h"
#include "common/dialect.h"
#include "common/inuselinks.h"
#include "common/rowversion.h"
#include "common/schema.h"

#include <QSet>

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

int updateStayRates(Database& db)
{
    Transaction tx(db);
    const std::vector<Row> rents = db.select(
        s("SELECT MIN(hotelbilldetail.roomrent_amt) AS ROOMRENT, HotelBILL.hotelBill_ID FROM HotelBILL INNER "
          "JOIN hotelbilldetail ON HotelBILL.hotelBill_ID = hotelbilldetail.hotelBill_ID GROUP BY "
          "HotelBILL.hotelBill_ID ORDER BY HotelBILL.hotelBill_ID"));
    Statement update(
        db, s("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = ? WHERE hotelbillno = ?"));
    for (const Row& r : rents)
        // Day lines that all have no rent give no rate: the stays keep theirs.
        if (!r.isNull(s("ROOMRENT")))
            update.run({r.money(s("ROOMRENT")), r.integer(s("hotelBill_ID"))});
    tx.commit();
    return int(rents.size());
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
