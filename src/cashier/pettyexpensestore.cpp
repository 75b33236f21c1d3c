/*
 * Keeps petty expense bills in PE_exp and PE_exp_details, and copies each successful save into two
 * log tables. Registration describes the four tables and their links, and must name the columns
 * that the statements below use. A save checks the amounts, locks the table, writes the bill row,
 * replaces its lines, writes the log copy and commits; a refusal returns before the commit.
 * Deleting only sets a flag, which the period listing filters on while loading by id does not. The
 * version read by a load travels in the bill and is claimed again by the next save.
 */
#include "pettyexpensestore.h"

#include "voucherrows.h"
#include "voucherstore.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/inuselinks.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"

#include <algorithm>

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

const QString kStored = s("SELECT * FROM PE_exp WHERE PE_exp_ID = ?");
// After the leading id, this statement and the log one below take the same six values in the same
// order; save builds those six once for both, so a new column must be added to both.
const QString kInsertLine = s("INSERT INTO PE_exp_details (PE_exp_ID, sno, Exp_id, Price, Quantity, Amount, "
                              "description) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLogLine =
    s("INSERT INTO PE_exp_details_log (PE_exp_ID_log, sno, Exp_id, Price, Quantity, "
      "Amount, description) VALUES (?, ?, ?, ?, ?, ?, ?)");
// The left join keeps a line whose expense head cannot be found; such a line merely loads without
// a head name.
const QString kLines = s("SELECT d.sno, d.Exp_id, d.Price, d.Quantity, d.Amount, d.description, h.Head "
                         "FROM PE_exp_details d LEFT JOIN Expense_Head h ON h.Exp_id = d.Exp_id "
                         "WHERE d.PE_exp_ID = ? ORDER BY d.sno");
// The inner join leaves out a bill whose vendor is null or not found. The id comes last in the
// order, so bills with equal date and time always list in the same sequence.
const QString kListed =
    s("SELECT v.V_code, v.V_Name, v.V_Address, v.V_City, v.V_Phone, v.V_state, v.V_country, p.PE_exp_No, "
      "p.PE_exp_ID, p.Kdate, p.Ktime, p.Amount FROM Vendor v INNER JOIN PE_exp p ON v.V_Id = p.v_ID "
      "WHERE p.activate_delete = ? AND p.Kdate >= ? AND p.Kdate < ? ORDER BY p.Kdate, p.Ktime, p.PE_exp_ID");

// An id of 0 or less means nothing was chosen, and is stored as NULL so that no row points at a
// key 0.
SqlValue keyOrNull(qint64 key)
{
    return key > 0 ? SqlValue(key) : SqlNull;
}

SqlValue textOrNull(const QString& text)
{
    return text.isEmpty() ? SqlNull : SqlValue(text);
}

// Shared by the bill lines and their log, so that both tables can take the same values from save.
TableDef& lineColumns(TableDef& t)
{
    return t.real(s("sno"))
        .integer(s("Exp_id"))
        .money(s("Price"))
        .real(s("Quantity"))
        .money(s("Amount"))
        .text(s("description"), 255);
}

TableDef& billColumns(TableDef& t)
{
    return t.dateTime(s("Kdate")).dateTime(s("Ktime")).integer(s("v_ID")).money(s("Amount"));
}

} // namespace

Money PettyExpenseTotal(const std::vector<PettyExpenseLine>& lines)
{
    Money total;
    // Each amount is rounded before it is added, as save stores it, so the total equals the sum of
    // the stored lines: 1.004 and 1.004 give 2.00, where rounding the sum 2.008 would give 2.01.
    for (const PettyExpenseLine& line : lines)
        if (!line.removed)
            total += line.amount.roundedTo2();
    return total;
}

void registerPettyExpenseTables()
{
    TableDef bill(s("PE_exp"));
    bill.integer(s("PE_exp_ID"))
        .integer(s("PE_exp_No"))
        .integer(s("id"))
        .dateTime(s("date_of_add"))
        .integer(s("id1"))
        .dateTime(s("date_of_mod"))
        .versioned();
    // The default on activate_delete is relied on: the INSERT in save does not name that column,
    // while remove and the period listing look for rows where it is false, which a NULL would not
    // match.
    billColumns(bill)
        .money(s("taxed_Amount"))
        .flag(s("activate_delete"))
        .defaultsTo(0)
        .primaryKey({s("PE_exp_ID")})
        .index({s("Kdate")})
        .index({s("v_ID")})
        .index({s("PE_exp_No")}) // the largest number, drawn by every new expense
        .builtInStep(38);
    TableDef lines(s("PE_exp_details"));
    lines.integer(s("PE_exp_ID"));
    lineColumns(lines).index({s("PE_exp_ID"), s("sno")}).index({s("Exp_id")});
    // The log has a key of its own and only an index on the bill's id, because one bill gains a
    // log row with every save.
    TableDef log(s("PE_exp_log"));
    log.integer(s("PE_exp_id_log"))
        .integer(s("PE_exp_id"))
        .integer(s("PE_exp_No"))
        .integer(s("id"))
        .dateTime(s("date_of_add"));
    billColumns(log).primaryKey({s("PE_exp_id_log")}).index({s("PE_exp_id")});
    TableDef logLines(s("PE_exp_details_log"));
    logLines.integer(s("PE_exp_ID_log"));
    lineColumns(logLines).index({s("PE_exp_ID_log")});
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    // The definitions are moved out here, so the four locals must not be used after this loop.
    for (TableDef* t : {&bill, &lines, &log, &logLines})
        catalogue.add(std::move(*t));
    // A deleted bill keeps its lines and vendor: it still names them.
    InUseLinks::global().add(
        {.table = s("PE_exp"), .column = s("v_ID"), .masterTable = s("Vendor"), .masterColumn = s("V_Id")});
    InUseLinks::global().add({.table = s("PE_exp_details"),
                              .column = s("Exp_id"),
                              .masterTable = s("Expense_Head"),
                              .masterColumn = s("Exp_id")});
    InUseLinks::global().name(s("PE_exp"),
                              InUseNames::numbered(s("Expense No."), s("PE_exp_No"), s("Kdate")));
    // A line has no number of its own to show, so it is named through the bill it belongs to.
    InUseLinks::global().name(s("PE_exp_details"),
                              InUseNames::document(s("PE_exp_ID"), s("PE_exp"), s("PE_exp_ID")));
}

PettySaveResult PettyExpenseStore::save(const PettyExpenseBill& bill)
{
    PettySaveResult result;
    // No line, and no bill, of nothing.
    const Money total = PettyExpenseTotal(bill.lines);
    // Tested after rounding, so a kept line of 0.004 counts as nothing and is refused. Removed
    // lines are passed over.
    const bool lineOfNothing =
        std::any_of(bill.lines.begin(), bill.lines.end(),
                    [](const PettyExpenseLine& l) { return !l.removed && l.amount.roundedTo2().isZero(); });
    // With no kept line the first test finds nothing and the total is zero, which gives the second
    // message. Lines of 5.00 and -5.00 end there too.
    if (lineOfNothing || total.isZero()) {
        result.refusal =
            lineOfNothing ? s("Amount should not be blank or zero") : s("Please enter detail records");
        return result;
    }
    Transaction tx(m_db);
    // Locked before the version is claimed and the numbers are drawn, so that two desks saving at
    // the same time take turns.
    m_db.lockTable(s("PE_exp"));
    const SqlValue user = keyOrNull(gLoginId);
    const QDateTime now = Clock::now();
    // The log insert below picks these by position: date, time, vendor, total. Keep the order.
    const SqlParams values{bill.date, bill.time, keyOrNull(bill.vendorId), total};
    if (bill.id > 0) {
        const auto stored = m_db.first(kStored, {bill.id});
        // A bill that is gone and one with another version get the same refusal. The claim comes
        // before the first write to the bill.
        if (!stored || !RowVersion::claim(m_db, s("PE_exp"), s("PE_exp_ID"), bill.id, bill.loadedVersion)) {
            result.refusal = s("Cant Modify Record, Someone has changes record");
            return result;
        }
        result.id = bill.id;
        // The number is taken from the stored row; the one carried in the bill is not used.
        result.number = stored->integer(s("PE_exp_No"));
        m_db.exec(s("UPDATE PE_exp SET id1 = ?, date_of_mod = ?, Kdate = ?, Ktime = ?, v_ID = ?, Amount = ?, "
                    "taxed_Amount = ? WHERE PE_exp_ID = ?"),
                  {user, now, bill.date, bill.time, keyOrNull(bill.vendorId), total,
                   bill.taxedAmount.roundedTo2(), bill.id});
        // Lines are not matched one by one: all go, and the loop below writes the kept ones again.
        // A removed line vanishes simply because it is skipped there.
        m_db.exec(s("DELETE FROM PE_exp_details WHERE PE_exp_ID = ?"), {bill.id});
    } else {
        result.id = NextTableId(m_db, s("PE_exp"), s("PE_exp_ID"));
        result.number = NextTableId(m_db, s("PE_exp"), s("PE_exp_No"));
        m_db.exec(s("INSERT INTO PE_exp (PE_exp_ID, PE_exp_No, id, date_of_add, Kdate, Ktime, v_ID, Amount, "
                    "taxed_Amount, row_version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {result.id, result.number, user, now, bill.date, bill.time, keyOrNull(bill.vendorId), total,
                   Money(), RowVersion::initial(m_db, s("PE_exp"))});
    }
    // Comes after both branches because the log row needs the id and number that either of them
    // settled.
    const qint64 logId = NextTableId(m_db, s("PE_exp_log"), s("PE_exp_id_log"));
    m_db.exec(s("INSERT INTO PE_exp_log (PE_exp_id_log, PE_exp_id, PE_exp_No, id, date_of_add, Kdate, Ktime, "
                "v_ID, Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {logId, result.id, result.number, user, now, values[0], values[1], values[2], values[3]});
    Statement line(m_db, kInsertLine);
    Statement logLine(m_db, kInsertLogLine);
    for (const PettyExpenseLine& l : bill.lines) {
        if (l.removed)
            continue;
        const SqlParams lineValues{l.sno,      keyOrNull(l.headId),   l.price.roundedTo2(),
                                   l.quantity, l.amount.roundedTo2(), textOrNull(asciiTrim(l.detail))};
        // The id goes first, then the six shared values. For bill 12 with log row 40, a line is
        // written once behind 12 and once behind 40.
        SqlParams toBill{result.id};
        toBill.insert(toBill.end(), lineValues.begin(), lineValues.end());
        line.run(toBill);
        SqlParams toLog{logId};
        toLog.insert(toLog.end(), lineValues.begin(), lineValues.end());
        logLine.run(toLog);
    }
    tx.commit();
    return result;
}

std::optional<PettyExpenseBill> PettyExpenseStore::load(qint64 id)
{
    const auto row = m_db.first(kStored, {id});
    if (!row)
        return std::nullopt;
    PettyExpenseBill b;
    b.id = id;
    b.number = row->integer(s("PE_exp_No"));
    b.date = row->date(s("Kdate"));
    b.time = row->time(s("Ktime"));
    b.vendorId = row->integer(s("v_ID"));
    b.taxedAmount = row->money(s("taxed_Amount"));
    b.loadedVersion = RowVersion::of(*row);
    // A vendor that cannot be found leaves code and name empty; the bill still loads.
    if (const auto vendor = FindVendor(m_db, b.vendorId)) {
        b.vendorCode = vendor->code;
        b.vendorName = vendor->name;
    }
    // The values follow the field order of PettyExpenseLine. The last field, removed, keeps its
    // default of false, since removed lines are never stored.
    for (const Row& l : m_db.select(kLines, {id}))
        b.lines.push_back({l.real(s("sno")), l.integer(s("Exp_id")), l.text(s("Head")), l.money(s("Price")),
                           l.real(s("Quantity")), l.money(s("Amount")), l.text(s("description"))});
    return b;
}

bool PettyExpenseStore::remove(qint64 id)
{
    Transaction tx(m_db);
    // The test on the old flag makes a second delete change no row, so it answers false.
    const int changed =
        m_db.exec(s("UPDATE PE_exp SET activate_delete = ? WHERE PE_exp_ID = ? AND activate_delete = ?"),
                  {true, id, false});
    tx.commit();
    return changed > 0;
}

std::optional<PettyExpenseStore::Head> PettyExpenseStore::head(qint64 headId)
{
    const auto row = m_db.first(s("SELECT Exp_Code, Head FROM Expense_Head WHERE Exp_id = ?"), {headId});
    if (!row)
        return std::nullopt;
    return Head{row->text(s("Exp_Code")), row->text(s("Head"))};
}

std::vector<PickRow> PettyExpenseStore::heads()
{
    std::vector<PickRow> rows;
    for (const Row& row :
         m_db.select(s("SELECT Exp_id, Exp_Code, Head FROM Expense_Head ORDER BY Exp_Code, Exp_id")))
        rows.push_back({row.integer(s("Exp_id")), {row.text(s("Exp_Code")), row.text(s("Head"))}});
    return rows;
}

std::vector<PickRow> PettyExpenseStore::inPeriod(const QDate& from, const QDate& to)
{
    std::vector<PickRow> rows;
    // The end is the midnight after the last day, and is excluded: 3 May to 5 May asks for dates
    // from 3 May 00:00 to before 6 May 00:00, so a bill stamped during the 5th is still found.
    for (const Row& row :
         m_db.select(kListed, {false, QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))})) {
        QStringList address;
        for (const char* part : {"V_Address", "V_City", "V_state", "V_country"})
            address << row.text(s(part));
        const QTime time = row.time(s("Ktime"));
        // The row is keyed by the bill's id, which load needs; the expense number is only a shown
        // cell.
        rows.push_back({row.integer(s("PE_exp_ID")),
                        {row.text(s("V_code")), row.text(s("V_Name")), address.join(u' '),
                         row.text(s("V_Phone")), row.text(s("PE_exp_No")), displayDate(row.date(s("Kdate"))),
                         time.isValid() ? time.toString(s("hh:mm:ss")) : QString(),
                         row.money(s("Amount")).toString00()}});
    }
    return rows;
}
