/*
 * Writes, reads, deletes and lists store entries, each one a Store_Receipt header with its lines
 * in Store_recpt_detail. Receipts and returns share both tables and are told apart by
 * char_iss_rec, whose value comes from the two kind records here. Saving and deleting lock
 * Store_Receipt inside a transaction and commit as the last step, so header and lines change
 * together. The period list and the search run through one SELECT and one row converter, which
 * gives their results the same columns.
 */
#include "storeentrystore.h"

#include "kitchenmasters.h"
#include "recipestore.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/likepattern.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The values of line.run in save follow this column order, so change both together.
const QString kInsertLine =
    s("INSERT INTO Store_recpt_detail (Receipt_Voucher_iD, Raw_material_ID, unit, quantity, "
      "Price, amount, serialrecord) VALUES (?, ?, ?, ?, ?, ?, ?)");
// Ends before any WHERE, because callers append their own condition and ordering. The inner join
// is what drops entries whose vendor no longer exists.
const QString kListed =
    s("SELECT r.Receipt_Voucher_iD, r.Receipt_Entry_No, r.Receipt_Voucher_No, r.Pdate, v.V_Name "
      "FROM Store_Receipt r INNER JOIN Vendor v ON v.V_Id = r.V_Id");

// Values are matched to the members of StoreEntryKindInfo by position, so reordering the struct
// means reordering both records.
const StoreEntryKindInfo kReceipt{QChar(char16_t(160)),
                                  s("STORE RECEIPT"),
                                  s("Receipt No"),
                                  s("Receipt Date"),
                                  s("Receipt time"),
                                  s("frm_teno_StoreReceipt"),
                                  s(" For Receipts from : "),
                                  s("^S. No.|^Entry No.|^Receipt No|^Receipt Date|^Vendor Name|Receipt Id")};
const StoreEntryKindInfo kReturn{QChar(char16_t(161)),
                                 s("STORE RETURN"),
                                 s("Return No"),
                                 s("Return Date"),
                                 s("Return time"),
                                 s("frm_teno_StoreReceiptret"),
                                 s(" For Returns from : "),
                                 s("^S. No.|^Entry No.|^Return No|^Return Date|^Vendor Name|Return Id")};

// The seven values stand in the order in which both the INSERT and the UPDATE of save name their
// columns. Dates are stored at midnight, which the day bounds of inPeriod rely on; the time column
// carries the entry's date too. An entry of 5 March at 14:30 gives Pdate 5 March 00:00 and Ptime 5
// March 14:30.
SqlParams headerValues(const StoreEntry& e)
{
    return {asciiTrim(e.number),
            QDateTime(e.date, QTime(0, 0)),
            QDateTime(e.date, e.time),
            e.vendorId,
            e.total,
            asciiTrim(e.poNumber),
            QDateTime(e.poDate, QTime(0, 0))};
}

// The first value is the row's key, and the four texts after it are the cells in display order.
std::vector<PickRow> listed(Database& db, const QString& sql, const SqlParams& params)
{
    std::vector<PickRow> rows;
    for (const Row& r : db.select(sql, params))
        rows.push_back({r.integer(s("Receipt_Voucher_iD")),
                        {r.text(s("Receipt_Entry_No")), r.text(s("Receipt_Voucher_No")),
                         displayDate(r.date(s("Pdate"))), r.text(s("V_Name"))}});
    return rows;
}

} // namespace

const StoreEntryKindInfo& storeEntryKind(QChar kind)
{
    return kind == kReturn.kind ? kReturn : kReceipt;
}

namespace StoreEntryStore {

StoreSaveResult save(Database& db, const StoreEntry& entry)
{
    StoreSaveResult result;
    Transaction tx(db);
    // Taken before the version check and before any number is drawn, so both happen under the
    // lock.
    db.lockTable(s("Store_Receipt"));
    const SqlValue user = gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
    const QDateTime now = Clock::now();
    SqlParams values = headerValues(entry);
    if (entry.id > 0) {
        // A failed claim returns before anything is deleted or updated, and without a commit.
        if (!RowVersion::claim(db, s("Store_Receipt"), s("Receipt_Voucher_iD"), entry.id,
                               entry.loadedVersion)) {
            result.refusal = kStampRefusal;
            return result;
        }
        result.id = entry.id;
        // Stored lines are replaced whole rather than compared: all go here, and the kept ones are
        // inserted again below.
        db.exec(s("DELETE FROM Store_recpt_detail WHERE Receipt_Voucher_iD = ?"), {entry.id});
        // Eleven values for eleven placeholders: three here, the seven header values, then the key
        // for the WHERE. The creation columns id and date_of_add are not in the statement and so
        // keep their values.
        SqlParams update{user, now, entry.entryNo};
        update.insert(update.end(), values.begin(), values.end());
        update.push_back(entry.id);
        db.exec(s("UPDATE Store_Receipt SET id1 = ?, date_of_mod = ?, Receipt_Entry_No = ?, "
                  "Receipt_Voucher_No = ?, "
                  "Pdate = ?, Ptime = ?, V_Id = ?, TotalAmount = ?, P_O_No = ?, P_O_Date = ? "
                  "WHERE Receipt_Voucher_iD = ?"),
                update);
    } else {
        // Going through storeEntryKind means that an unset or unknown kind is written as a
        // receipt.
        const QString kind(storeEntryKind(entry.kind).kind);
        result.id = NextTableId(db, s("Store_Receipt"), s("Receipt_Voucher_iD"));
        // Counted within the kind, so a receipt and a return may carry the same entry number. The
        // number held in entry.entryNo is not used for a new entry.
        const qint64 entryNo =
            NextNumberWhere(db, s("Store_Receipt"), s("Receipt_Entry_No"), s("char_iss_rec = ?"), {kind});
        // Six values here and seven from headerValues fill the thirteen placeholders, so a new
        // column has to go in at the matching place.
        SqlParams insert{result.id, kind, entryNo, user, now, RowVersion::initial(db, s("Store_Receipt"))};
        insert.insert(insert.end(), values.begin(), values.end());
        db.exec(s("INSERT INTO Store_Receipt (Receipt_Voucher_iD, char_iss_rec, Receipt_Entry_No, id, "
                  "date_of_add, row_version, "
                  "Receipt_Voucher_No, Pdate, Ptime, V_Id, TotalAmount, P_O_No, P_O_Date) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                insert);
    }
    Statement line(db, kInsertLine);
    for (const StoreLine& l : entry.lines) {
        if (l.removed)
            continue;
        line.run({result.id, KitchenMasters::rawMaterialId(db, l.rawCode), l.unit, l.quantity, l.price,
                  l.amount, l.serial});
    }
    tx.commit();
    return result;
}

std::optional<StoreEntry> load(Database& db, qint64 id)
{
    const auto row = db.first(s("SELECT * FROM Store_Receipt WHERE Receipt_Voucher_iD = ?"), {id});
    if (!row)
        return std::nullopt;
    StoreEntry e;
    e.id = id;
    const QString kind = row->text(s("char_iss_rec"));
    // front() must not be called on an empty string, so an empty column passes a null QChar, which
    // resolves to a receipt.
    e.kind = storeEntryKind(kind.isEmpty() ? QChar() : kind.front()).kind;
    e.entryNo = row->integer(s("Receipt_Entry_No"));
    e.number = row->text(s("Receipt_Voucher_No"));
    e.date = row->date(s("Pdate"));
    e.time = row->time(s("Ptime"));
    e.vendorId = row->integer(s("V_Id"));
    e.total = row->money(s("TotalAmount"));
    e.poNumber = row->text(s("P_O_No"));
    e.poDate = row->date(s("P_O_Date"));
    e.loadedVersion = RowVersion::of(*row);
    // The left join keeps a line whose material is gone; an inner join would drop it from the
    // entry, and the next save would then delete it for good.
    for (const Row& l : db.select(s("SELECT d.serialrecord, d.unit, d.quantity, d.Price, d.amount, m.I_Code "
                                    "FROM Store_recpt_detail d LEFT JOIN Raw_Material_kitchen m "
                                    "ON m.Raw_material_ID = d.Raw_material_ID WHERE d.Receipt_Voucher_iD = ? "
                                    "ORDER BY d.serialrecord"),
                                  {id}))
        e.lines.push_back({int(l.integer(s("serialrecord"))), l.text(s("I_Code")), l.text(s("unit")),
                           l.real(s("quantity")), l.money(s("Price")), l.money(s("amount"))});
    return e;
}

bool remove(Database& db, qint64 id)
{
    Transaction tx(db);
    db.lockTable(s("Store_Receipt"));
    // Runs while the header row still exists and can be found by its key.
    RowVersion::retire(db, s("Store_Receipt"), s("Receipt_Voucher_iD = ?"), {id});
    // The header's count alone decides the result, so an entry without lines still reports true.
    const int removed = db.exec(s("DELETE FROM Store_Receipt WHERE Receipt_Voucher_iD = ?"), {id});
    db.exec(s("DELETE FROM Store_recpt_detail WHERE Receipt_Voucher_iD = ?"), {id});
    tx.commit();
    return removed > 0;
}

bool numberUsed(Database& db, const QString& number)
{
    return idByNumber(db, number).has_value();
}

std::optional<qint64> idByNumber(Database& db, const QString& number)
{
    // Several entries may share a number; the ordering makes the lowest key the answer.
    const auto row = db.first(s("SELECT Receipt_Voucher_iD FROM Store_Receipt WHERE Receipt_Voucher_No = ? "
                                "ORDER BY Receipt_Voucher_iD"),
                              {asciiTrim(number)});
    if (!row)
        return std::nullopt;
    return row->integer(s("Receipt_Voucher_iD"));
}

std::vector<PickRow> inPeriod(Database& db, QChar kind, const QDate& from, const QDate& to)
{
    // The upper bound is the start of the day after the last one: a period ending 31 March takes
    // dates before 1 April 00:00, so a time of day on the 31st would still count.
    return listed(db,
                  kListed + s(" WHERE r.char_iss_rec = ? AND r.Pdate >= ? AND r.Pdate < ? "
                              "ORDER BY r.Receipt_Entry_No, r.Receipt_Voucher_iD"),
                  {QString(kind), QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
}

std::vector<PickRow> search(Database& db, const QString& number, const QString& vendorName)
{
    const QString n = asciiTrim(number);
    const QString name = asciiTrim(vendorName);
    // Two blank terms give an empty list without a query, rather than listing the whole table.
    if (n.isEmpty() && name.isEmpty())
        return {};
    if (n.isEmpty())
        return listed(db,
                      kListed + s(" WHERE v.V_Name LIKE ?") + kLikeEscape +
                          s(" ORDER BY v.V_Name, r.Receipt_Voucher_iD"),
                      {likePrefixPattern(name)});
    if (name.isEmpty())
        return listed(
            db,
            kListed +
                s(" WHERE r.Receipt_Voucher_No = ? ORDER BY r.Receipt_Voucher_No, r.Receipt_Voucher_iD"),
            {n});
    // With both terms given, the vendor name has to match in full; the prefix match applies to a
    // name on its own.
    return listed(db,
                  kListed + s(" WHERE r.Receipt_Voucher_No = ? AND v.V_Name = ? "
                              "ORDER BY r.Receipt_Voucher_No, r.Receipt_Voucher_iD"),
                  {n, name});
}

} // namespace StoreEntryStore
