/*
 * Builds the report tables of the main and the separate bill: a one-row header, the counted day
 * lines and the receipts. The number, advances and receipt functions read the database, while the
 * table builders work from the ready BillPrintInput and query nothing. Both bills share the same
 * builders, differing in table names, charge set and header amounts. Each table passes the
 * optional blanking hook before it joins the report.
 */
#include "billprint.h"

#include "stays/idlist.h"

#include "common/database.h"
#include "common/values.h"

#include <QLocale>

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QString kGeneralLedger = QStringLiteral("G/L Accounts");

// Both ends are included: "tempf_", 1, 3 gives tempf_1, tempf_2 and tempf_3. The names must cover
// every cell set later by a number built at run time.
QStringList numbered(const char* prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << s(prefix) + QString::number(i);
    return names;
}

// Rounds to two decimals before leaving Money, so the report receives a plain double that is
// already rounded.
QVariant amount(Money m)
{
    return m.roundedTo2().toDouble();
}

// The header both bills share: number, date, addressee, stay, last live line's room and persons.
ReportTable header(const char* name, const BillPrintInput& in)
{
    ReportTable t(s(name), QStringList{s("sno")} + numbered("tempc_", 1, 13) + numbered("tempf_", 1, 8));
    const RoomBillDocument& d = in.doc;
    const int row = t.addRow();
    t.set(row, s("sno"), 1);
    t.set(row, s("tempc_1"), in.billNo);
    t.set(row, s("tempc_2"), displayDate(d.billDate.date()));
    // The same billTo test picks the name here and the address lines below, so the two come from
    // one addressee.
    t.set(row, s("tempc_3"), asciiTrim(d.billTo ? d.billToName : d.guestName));
    for (int i = 0; i < 3; ++i)
        t.set(row, s("tempc_%1").arg(4 + i), asciiTrim(d.billTo ? d.billToAddress[i] : d.guestAddress[i]));
    const QString moment = s("dd/MMM/yyyy hh:mm:ss AP");
    // A missing check-in leaves the cell unset, whereas a missing check-out prints as "Occupied".
    if (d.checkIn)
        t.set(row, s("tempc_7"), formatC(*d.checkIn, moment));
    t.set(row, s("tempc_8"), d.checkOut ? formatC(*d.checkOut, moment) : s("Occupied"));
    t.set(row, s("tempc_9"), asciiTrim(d.grNo));
    for (const BillDayLine& line : d.lines)
        if (line.counted()) {
            // Each counted line overwrites the one before, which is how the last one wins; with no
            // counted line both cells stay unset. Two males, one female and one child print as 4
            // persons.
            t.set(row, s("tempc_10"), line.roomNo);
            t.set(row, s("tempc_11"), QString::number(line.males + line.females + line.children));
        }
    t.set(row, s("tempc_12"), asciiTrim(d.description));
    return t;
}

// The serial number rises only for counted lines, so skipped ones leave no gap. The sno cell is 1
// in every row, here as in the header and the receipts.
ReportTable dayLines(const char* name, const RoomBillDocument& d, bool separate)
{
    ReportTable t(s(name),
                  QStringList{s("sno"), s("sno1"), s("tempC_1"), s("tempD_1")} + numbered("tempf_", 1, 10));
    int sno = 0;
    for (const BillDayLine& line : d.lines) {
        if (!line.counted())
            continue;
        // One flag selects the whole charge set, so a row does not mix main and separate amounts.
        const ChargeSet& c = separate ? line.separate : line.charged;
        const int row = t.addRow();
        t.set(row, s("sno"), 1);
        t.set(row, s("sno1"), ++sno);
        t.set(row, s("tempC_1"), displayDate(line.day));
        t.set(row, s("tempD_1"), line.day);
        t.set(row, s("tempf_1"), amount(c.roomService));
        t.set(row, s("tempf_10"), amount(c.miniBar));
        t.set(row, s("tempf_2"), amount(c.rent));
        t.set(row, s("tempf_3"), amount(c.telephone));
        t.set(row, s("tempf_4"), amount(c.laundry));
        t.set(row, s("tempf_5"), amount(c.misc));
        t.set(row, s("tempf_6"), amount(c.extraBed));
        if (separate) {
            // The separate side is totalled here from its seven charges and leaves tempf_7 and
            // tempf_8 unset. The main side prints service charge, luxury tax and the total already
            // held in the line.
            t.set(row, s("tempf_9"),
                  amount(c.roomService + c.miniBar + c.rent + c.telephone + c.laundry + c.misc + c.extraBed));
        } else {
            t.set(row, s("tempf_7"), amount(c.serviceCharge));
            t.set(row, s("tempf_8"), amount(c.luxuryTax));
            t.set(row, s("tempf_9"), amount(c.total));
        }
    }
    return t;
}

// Takes saved and held receipts alike, in the order given. A receipt of 500 and a paid-out line of
// 200 print as 500 and -200, adding up to 300.
ReportTable receipts(const char* name, const QList<PrintedReceiptLine>& lines)
{
    ReportTable t(s(name), {s("sno"), s("sno11"), s("tempC_1"), s("tempC_2"), s("tempf_1")});
    int sno = 0;
    for (const PrintedReceiptLine& line : lines) {
        const int row = t.addRow();
        t.set(row, s("sno"), 1);
        t.set(row, s("sno11"), ++sno);
        t.set(row, s("tempC_1"),
              (line.kind == VoucherKind::PaidOut ? s("Paid By ") : s("Received By ")) + line.mode);
        t.set(row, s("tempC_2"), line.reference);
        // Money paid back counts against what was received, as the bill's received box counts it.
        t.set(row, s("tempf_1"), amount(line.kind == VoucherKind::PaidOut ? -line.amount : line.amount));
    }
    return t;
}

// The member's hook over every table, then the tables in order.
ReportData withHook(const BillPrintInput& in, std::vector<ReportTable> tables)
{
    ReportData data;
    for (ReportTable& t : tables) {
        // The hook changes the table in place, so it has to run before the table is moved into the
        // report.
        if (in.blankFields)
            in.blankFields(t);
        data.add(std::move(t));
    }
    return data;
}

} // namespace

namespace BillPrint {

// A typed number wins and is returned as typed, outer blanks included; trimming serves only to
// test for emptiness. Otherwise the saved number is looked up, and a bill with no id or no row
// prints as PERFORMA.
QString billNumber(Database& db, const QString& typed, qint64 billId)
{
    if (!asciiTrim(typed).isEmpty())
        return typed;
    if (billId < 1)
        return s("PERFORMA");
    const auto row = db.first(s("SELECT Bill_No FROM HotelBILL WHERE hotelBill_ID = ?"), {billId});
    return row ? QString::number(row->integer(s("Bill_No"))) : s("PERFORMA");
}

// Gives one entry per live advance, such as "12 ( date ) / 14* ( date ) ", where the star marks a
// receipt whose kind is character 160. No advances give an empty text, which mainBill then leaves
// off the header.
QString advancesText(Database& db, const QList<qint64>& chain)
{
    QString text;
    ForIdChunks(DistinctIds(chain), [&](const QString& marks, const SqlParams& ids) {
        // The sort by date holds within one chunk of ids, as each chunk is a query of its own.
        for (const Row& row :
             db.select(keyedRows(s("r"), s("receipt_payment"), s("reservation_ID"), marks) +
                           s("SELECT receipt_No, Rdate, recpt_pay_char FROM r WHERE activate_delete = 0 AND "
                             "AdvFinal = 0 ORDER BY Rdate, recpt_pay_id"),
                       ids)) {
            const QDate date = row.date(s("Rdate"));
            // A receipt without a valid date keeps its brackets with nothing between them.
            text += row.text(s("receipt_No")) +
                    (row.text(s("recpt_pay_char")) == QString(QChar(160)) ? s("* ( ") : s(" ( ")) +
                    (date.isValid() ? displayDate(date) : QString()) + s(" ) / ");
        }
    });
    // The last separator's slash and blank go: the text ends " ) ".
    if (!text.isEmpty())
        text.chop(2);
    return text;
}

// Prints one line per payment detail, so a receipt paid in two modes gives two. Saved finals of
// the chain come first, then the held ones that would be written; a saved final whose place a held
// one takes is skipped, or the same money would show twice.
QList<PrintedReceiptLine> receiptLines(Database& db, const RoomBillDocument& doc, BillSide side)
{
    const bool main = side == BillSide::Main;
    const qint64 billId = doc.loadedId;
    const QDate day = FinalsDay(doc);
    const auto held = HeldFinals(doc, side);
    QList<PrintedReceiptLine> out;
    ForIdChunks(DistinctIds(doc.chainIds), [&](const QString& marks, const SqlParams& ids) {
        SqlParams params = ids;
        // The side goes in after the ids because its placeholder follows theirs in the statement:
        // 0 for the main bill, 1 for the separate one.
        params.push_back(main ? 0 : 1);
        for (const Row& row : db.select(
                 keyedRows(s("r"), s("receipt_payment"), s("reservation_ID"), marks) +
                     s("SELECT d.amount_p, d.mode_of_pay, d.instrumentno, d.issue_auth, r.recpt_pay_char, "
                       "r.hotelBill_ID, r.Rdate FROM r INNER JOIN receipt_payment_details d ON "
                       "r.recpt_pay_id = d.recpt_pay_id WHERE r.activate_delete = 0 AND r.AdvFinal = 1 AND "
                       "r.Agnsupp = ? ORDER BY r.recpt_pay_id, d.sno"),
                 params)) {
            const QString text = row.value(s("recpt_pay_char")).toString();
            // The test for empty text comes first because at(0) needs at least one character; an
            // empty kind becomes a null QChar.
            const QChar kind = text.isEmpty() ? QChar() : text.at(0);
            // The bill's own final of the day is printed as held, when a held one takes its place.
            if (OwnFinalOfTheDay(billId, day, row.integer(s("hotelBill_ID")), row.date(s("Rdate"))) &&
                ActingHeldFinal(doc, side, kind))
                continue;
            const QString mode = row.text(s("mode_of_pay"));
            // On the main bill a "G/L Accounts" line shows the issuing authority as its reference;
            // every other line, and the separate bill throughout, shows the instrument number. The
            // held lines below follow the same rule.
            out << PrintedReceiptLine{kind, mode,
                                      main && mode == kGeneralLedger ? row.text(s("issue_auth"))
                                                                     : row.text(s("instrumentno")),
                                      row.money(s("amount_p"))};
        }
    });
    for (const PendingReceipt* pending : held)
        if (HeldFinalWrites(*pending))
            for (const ReceiptLine& line : pending->lines)
                out << PrintedReceiptLine{pending->kind, line.payMode,
                                          main && line.payMode == kGeneralLedger ? line.issuingAuthority
                                                                                 : line.instrumentNo,
                                          line.amount};
    return out;
}

// Expects the advances and receipts already gathered in the input.
ReportData mainBill(const BillPrintInput& in)
{
    const RoomBillDocument& d = in.doc;
    ReportTable head = header("tempc", in);
    if (!in.advances.isEmpty())
        head.set(0, s("tempc_13"), in.advances);
    // The amount payable as the window shows it: the consolidated bill's as the cashier typed it.
    const Money values[] = {d.total,          d.discount,      d.net.grandTotal, d.net.roundOff,
                            d.net.netPayable, d.serviceCharge, d.advance,        d.net.amountDue};
    // The order of the array fixes the cells: the total goes to tempf_1 and the amount due to
    // tempf_8. A value inserted in the middle would shift all that follow.
    for (int i = 0; i < 8; ++i)
        head.set(0, s("tempf_%1").arg(i + 1), amount(values[i]));
    return withHook(in,
                    {std::move(head), dayLines("tempc1", d, false), receipts("tempc11", in.mainReceipts)});
}

// Sets a single header amount, the separate total, so tempf_2 to tempf_8 and the advances cell
// stay unset.
ReportData separateBill(const BillPrintInput& in)
{
    ReportTable head = header("tempcS", in);
    head.set(0, s("tempf_1"), amount(in.doc.totals.separate));
    return withHook(
        in, {std::move(head), dayLines("tempc1S", in.doc, true), receipts("tempc11s", in.separateReceipts)});
}

} // namespace BillPrint
