/*
 * Reads kitchen tickets and miscellaneous bills into one list of documents, though they lie in
 * separate tables. A table description supplies the differing table and column names, so the same
 * queries serve both kinds. Outlets are first split by the kind they read; each kind then gets its
 * headers and, if wanted, its lines, and the joined list is sorted at the end. Query texts and
 * their parameter lists are built side by side and must stay in the same order.
 */
#include "kotmiscdocuments.h"

#include "stays/idlist.h"

#include "charts/chargedocumenttables.h"

#include "common/database.h"
#include "common/rowversion.h"

#include <algorithm>
#include <map>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

using DocumentTable = ChargeDocumentTable;
const DocumentTable& kTickets = kTicketTable;
const DocumentTable& kBills = kMiscBillTable;

// The documents' conditions, with their values appended to params.
QString conditions(const DocumentTable& t, const std::vector<qint64>& outletIds, const DocumentSelection& sel,
                   SqlParams& params)
{
    // Columns are qualified with the document table's name, so the same text fits both the header
    // query and the line query, which join different tables.
    const QString table = s(t.table);
    QStringList marks;
    for (qint64 id : outletIds) {
        // One placeholder per outlet: three ids give "?, ?, ?" and three values. The caller must
        // pass at least one id, or the list in the SQL would be empty.
        marks << s("?");
        params.push_back(id);
    }
    QString where =
        s(" WHERE %1.activate_delete = 0 AND %1.%2 IN (%3)").arg(table, s(t.outlet), marks.join(s(", ")));
    if (sel.from) {
        where += s(" AND %1.Kdate >= ?").arg(table);
        params.push_back(QDateTime(*sel.from, QTime(0, 0)));
    }
    // The end day counts in full: up to 5 March becomes "before 6 March 00:00", which keeps a
    // document of 5 March 23:30.
    if (sel.to) {
        where += s(" AND %1.Kdate < ?").arg(table);
        params.push_back(QDateTime(sel.to->addDays(1), QTime(0, 0)));
    }
    const QString comp = table + s(".") + s(t.complimentary);
    const QString sep = table + s(".seperate_bill");
    // Complimentary and Separate each test one mark and ignore the other, so a document with both
    // marks is found by either of them and by Both.
    switch (sel.kinds) {
    case DocumentKinds::All:
        break;
    case DocumentKinds::General:
        where += s(" AND %1 <> 1 AND %2 <> 1").arg(comp, sep);
        break;
    case DocumentKinds::Complimentary:
        where += s(" AND %1 = 1").arg(comp);
        break;
    case DocumentKinds::Separate:
        where += s(" AND %1 = 1").arg(sep);
        break;
    case DocumentKinds::Both:
        where += s(" AND %1 = 1 AND %2 = 1").arg(comp, sep);
        break;
    }
    return where;
}

std::optional<bool> mark(const Row& row, const char* column)
{
    // Keeps an unset mark apart from a mark that is set to no.
    const QString name = s(column);
    if (row.isNull(name))
        return std::nullopt;
    return row.flag(name);
}

KotMiscDocument header(const Row& row, const DocumentTable& t, const std::map<qint64, StatusOutlet>& outlets)
{
    KotMiscDocument d;
    d.kind = s(t.kind);
    d.id = row.integer(s("docid"));
    // The lookup throws for an unknown outlet, but the query admits only ids that were taken from
    // this same map.
    d.outlet = outlets.at(row.integer(s("outletid")));
    // A missing number stays Null rather than 0, since the sort in read puts such documents first.
    d.number = row.isNull(s("docno")) ? QVariant() : QVariant(row.integer(s("docno")));
    d.bookNo = row.text(s("bookno"));
    if (!row.isNull(s("Kdate")))
        d.date = row.date(s("Kdate"));
    if (!row.isNull(s("Ktime")))
        d.time = row.time(s("Ktime"));
    d.amount = row.money(s("Amount"));
    d.discount = row.money(s("Disc_amt"));
    d.net = row.money(s("NetTotal"));
    d.postedBy = row.text(s("postedby"));
    d.mode = row.text(s("mod_of_bill_desc"));
    d.room = row.text(s("room"));
    d.complimentary = mark(row, "compflag");
    d.separate = mark(row, "sepflag");
    d.billNo = row.integer(s("hotelbillno"));
    d.version = RowVersion::of(row);
    return d;
}

KotMiscLine line(const Row& row)
{
    KotMiscLine l;
    l.item = row.isNull(s("item")) ? s("0") : row.text(s("item"));
    l.quantity = row.isNull(s("Quantity")) ? QVariant() : QVariant(row.real(s("Quantity")));
    l.amount = row.money(s("Amount"));
    // Which of these columns exist depends on the table description's extra line columns, so their
    // presence is tested before they are read.
    if (row.has(s("description")))
        l.description = row.text(s("description"));
    if (row.has(s("taxrate"))) {
        l.taxRate = row.real(s("taxrate"));
        l.tax = row.money(s("taxamt"));
    }
    return l;
}

// Headers, then the lines of the same documents through the same conditions.
void readKind(Database& db, const DocumentTable& t, const std::vector<qint64>& outletIds,
              const DocumentSelection& sel, const QString& idCondition, const SqlParams& idValues,
              const std::map<qint64, StatusOutlet>& outlets, std::vector<KotMiscDocument>& into)
{
    const QString table = s(t.table);
    SqlParams params;
    QString where = conditions(t, outletIds, sel, params) + idCondition;
    // The id condition stands last in the text, so its values must follow those of the outlets and
    // dates.
    params.insert(params.end(), idValues.begin(), idValues.end());

    // The outer joins keep documents that have no stay, room or known poster; inner joins would
    // lose them from the list.
    const QString headers =
        s("SELECT %1.%2 AS docid, %1.%3 AS docno, %1.%4 AS bookno, %1.%5 AS outletid, %1.Kdate, %1.Ktime, "
          "%1.Amount, %1.Disc_amt, %1.NetTotal, %1.mod_of_bill_desc, %1.%6 AS compflag, %1.seperate_bill AS "
          "sepflag, "
          "%1.hotelbillno, %1.row_version, login.name AS postedby, "
          "room_number.room_number_number AS room FROM %1 "
          "LEFT OUTER JOIN RESERVATION_CHECKIN_WALKIN ON RESERVATION_CHECKIN_WALKIN.reservation_ID = "
          "%1.reservation_ID "
          "LEFT OUTER JOIN room_number ON room_number.room_number_ID = "
          "RESERVATION_CHECKIN_WALKIN.room_number_ID "
          "LEFT OUTER JOIN login ON login.log_id = %1.id")
            .arg(table, s(t.key), s(t.number), s(t.book), s(t.outlet), s(t.complimentary)) +
        where + s(" ORDER BY %1.%2, %1.%3").arg(table, s(t.number), s(t.key));
    // Holds positions in the shared list, not pointers, because the list may move in memory as it
    // grows. The map covers this call only, so a ticket and a bill with the same id do not get
    // each other's lines.
    std::map<qint64, size_t> byId;
    for (const Row& row : db.select(headers, params)) {
        into.push_back(header(row, t, outlets));
        byId[into.back().id] = into.size() - 1;
    }
    if (!sel.withLines || byId.empty())
        return;
    // Joining the document table again lets the header conditions pick the lines with the same
    // parameters, without listing the ids that were found.
    const QString lines =
        s("SELECT %1.%2 AS docid, %3.%4 AS item, %1.Quantity, %1.Amount, %5 FROM %1 "
          "INNER JOIN %3 ON %3.%6 = %1.%6 INNER JOIN %7 ON %7.%8 = %1.%2")
            .arg(s(t.lines), s(t.kind) == s("KOT") ? s("KOT_ID") : s("Misc_exp_ID"), s(t.itemTable),
                 s(t.itemName), s(t.lineExtras), s(t.itemKey), table, s(t.key)) +
        where + s(" ORDER BY %1.%2, %3").arg(s(t.lines), s(t.key), s(t.lineOrder));
    for (const Row& row : db.select(lines, params)) {
        const auto it = byId.find(row.integer(s("docid")));
        // A line whose header was not read a moment ago is passed over.
        if (it != byId.end())
            into[it->second].lines.push_back(line(row));
    }
}

} // namespace

std::vector<KotMiscDocument> KotMiscDocuments::read(Database& db, const DocumentSelection& sel)
{
    // Maps each outlet id to its data, and below to its rank in the selection, which becomes the
    // first sort key.
    std::map<qint64, StatusOutlet> outlets;
    std::map<qint64, size_t> position;
    std::vector<qint64> ticketOutlets;
    std::vector<qint64> billOutlets;
    for (const StatusOutlet& o : sel.outlets) {
        // An outlet listed twice counts once, at its first place; a second entry would repeat its
        // id in the query.
        if (outlets.count(o.id))
            continue;
        outlets[o.id] = o;
        // The size is taken before the new entry goes in, so ranks run 0, 1, 2.
        position[o.id] = position.size();
        (o.readsTickets() ? ticketOutlets : billOutlets).push_back(o.id);
    }

    std::vector<KotMiscDocument> documents;
    const auto readOne = [&](const DocumentTable& t, const std::vector<qint64>& outletIds,
                             const std::optional<QList<qint64>>& ids) {
        // Without outlets of this kind there is nothing to read, and the outlet condition could
        // not be formed.
        if (outletIds.empty())
            return;
        // No id list means no restriction by id, which is different from a list that is given.
        if (!ids) {
            readKind(db, t, outletIds, sel, QString(), {}, outlets, documents);
            return;
        }
        // Long id lists are read in pieces, each with its own headers and lines; the sort below
        // restores one order over all of them.
        ForIdChunks(*ids, [&](const QString& marks, const SqlParams& values) {
            readKind(db, t, outletIds, sel, s(" AND %1.%2 IN (%3)").arg(s(t.table), s(t.key), marks), values,
                     outlets, documents);
        });
    };
    readOne(kTickets, ticketOutlets, sel.kotIds);
    readOne(kBills, billOutlets, sel.miscIds);

    // Within an outlet, documents without a number come first, then by number, then by id: Null,
    // 3, 10. Numbers are compared as integers, so 10 does not come before 3.
    std::stable_sort(documents.begin(), documents.end(),
                     [&](const KotMiscDocument& a, const KotMiscDocument& b) {
                         const size_t pa = position[a.outlet.id];
                         const size_t pb = position[b.outlet.id];
                         if (pa != pb)
                             return pa < pb;
                         if (a.number.isNull() != b.number.isNull())
                             return a.number.isNull();
                         if (a.number.toLongLong() != b.number.toLongLong())
                             return a.number.toLongLong() < b.number.toLongLong();
                         return a.id < b.id;
                     });
    return documents;
}

std::vector<StatusOutlet> KotMiscDocuments::outlets(Database& db)
{
    std::vector<StatusOutlet> all;
    for (const Row& row :
         db.select(s("SELECT Channelid, ChannelName, KotMis FROM ChannelMaster ORDER BY Channelid")))
        all.push_back({row.integer(s("Channelid")), row.text(s("ChannelName")), row.flag(s("KotMis"))});
    return all;
}

std::optional<DocumentOutlet> KotMiscDocuments::outletOf(Database& db, const QString& kind, qint64 id)
{
    // Any kind other than KOT, in whatever letter case, is looked up among the miscellaneous
    // bills.
    const DocumentTable& t = kind.compare(s("KOT"), Qt::CaseInsensitive) == 0 ? kTickets : kBills;
    const auto row =
        db.first(s("SELECT ChannelMaster.Channelid, ChannelMaster.ChannelCode, ChannelMaster.ChannelName "
                   "FROM %1 LEFT OUTER JOIN ChannelMaster ON ChannelMaster.Channelid = %1.%2 "
                   "WHERE %1.%3 = ?")
                     .arg(s(t.table), s(t.outlet), s(t.key)),
                 {id});
    // Empty means that the document itself was not found; the outer join still returns a row for a
    // document whose outlet is missing from ChannelMaster.
    if (!row)
        return std::nullopt;
    return DocumentOutlet{row->integer(s("Channelid")), row->text(s("ChannelCode")),
                          row->text(s("ChannelName"))};
}
