/*
 * Gathers what the bill window shows when a stay is opened, and copies a built bill into the
 * document. OpenStayBill turns the stay into the last segment of its chain and stops at a live
 * bill of that segment if there is one. Otherwise it builds the day lines and reads the guest,
 * advances and final receipts by the ids the build returned, so these cover the same stays as the
 * lines. TakeBuiltBill then hands the built part to the document.
 */
#include "stayopening.h"

#include "billvouchers.h"
#include "roombillstore.h"

#include "common/database.h"
#include "stays/idlist.h"
#include "stays/staychain.h"

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Parts joined by single blanks, empty ones left out.
QString joinedParts(const Row& row, std::initializer_list<const char*> columns)
{
    QStringList parts;
    for (const char* column : columns) {
        const QString part = row.text(s(column)).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    // A blank column leaves no double gap: "Goa", "" and "India" give "Goa India".
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The statement returns a row per payment detail, and neighbouring rows of one voucher are folded
// into one line. The grid's amount comes from the voucher's total, while the net is summed from
// the details.
Advances LoadAdvances(Database& db, const QList<qint64>& chain)
{
    Advances out;
    if (chain.isEmpty())
        return out;
    // The chain's ids go into params while the statement's text is built, so the Agnsupp value has
    // to be pushed afterwards to meet its mark, which stands last.
    SqlParams params;
    const QString sql =
        keyedRows(s("r"), s("receipt_payment"), s("reservation_ID"), keyMarks(DistinctIds(chain), params)) +
        s("SELECT r.recpt_pay_id, r.recpt_pay_char, r.reservation_ID, r.receipt_No, r.Rdate, "
          "r.Rtime, r.total_amt, r.Recd_by, r.Description, d.mode_of_pay, d.amount_p FROM r "
          "LEFT JOIN receipt_payment_details d ON d.recpt_pay_id = r.recpt_pay_id "
          "WHERE r.Activate_delete = 0 AND r.ADVFinal = 0 AND r.Agnsupp = ? ORDER BY r.recpt_pay_id, d.sno");
    const QString paidOut(QChar(160));
    params.push_back(false); // against the main bill
    for (const Row& row : db.select(sql, params)) {
        const qint64 id = row.integer(s("recpt_pay_id"));
        // Comparing with the last line is enough because the rows come ordered by voucher id.
        // Voucher 7 with 300 in cash and 200 by card arrives as two rows and becomes one line with
        // both modes, adding 500 to the net.
        if (out.lines.isEmpty() || out.lines.last().voucherId != id) {
            AdvanceLine line;
            line.voucherId = id;
            line.stayId = row.integer(s("reservation_ID"));
            line.receiptNo = row.integer(s("receipt_No"));
            line.date = row.date(s("Rdate"));
            line.time = row.isNull(s("Rtime")) ? QTime() : row.time(s("Rtime"));
            line.amount = row.money(s("total_amt"));
            line.receivedBy = row.text(s("Recd_by"));
            line.description = row.text(s("Description"));
            // The kind is compared exactly: character 160 must not be trimmed away.
            line.payment = row.value(s("recpt_pay_char")).toString() == paidOut;
            out.lines << line;
        }
        // The left join keeps a voucher without details: it is listed with no modes and adds
        // nothing to the net.
        if (!row.isNull(s("mode_of_pay"))) {
            AdvanceLine& line = out.lines.last();
            line.modes += (line.modes.isEmpty() ? QString() : s(" / ")) + row.text(s("mode_of_pay"));
        }
        // Counted by the rule the bill's voucher counts them by: each line received less each paid out.
        if (!row.isNull(s("amount_p"))) {
            const Money amount = row.money(s("amount_p"));
            out.net += out.lines.last().payment ? -amount : amount;
        }
    }
    return out;
}

std::optional<CustomerIntro> customerintro(Database& db, qint64 stayId)
{
    const auto row = db.first(
        s("SELECT g.GUEST_NUM, r.reservation_PI_title, r.reservation_PI_frstname, r.reservation_PI_lastname, "
          "r.reservation_PI_street, r.reservation_PI_city, r.reservation_PI_state, r.reservation_PI_country, "
          "r.reservation_PI_zip, r.reservation_PI_phone1, r.reservation_PI_phone2 FROM "
          "RESERVATION_CHECKIN_WALKIN r "
          "INNER JOIN Mast_guest g ON g.GUEST_NUM = r.GUEST_NUM WHERE r.reservation_ID = ?"),
        {stayId});
    if (!row)
        return std::nullopt;
    // Filled by position, so the order must follow CustomerIntro's fields; swapping two of the
    // texts would still compile.
    return CustomerIntro{
        row->integer(s("GUEST_NUM")),
        joinedParts(*row, {"reservation_PI_title", "reservation_PI_frstname", "reservation_PI_lastname"}),
        row->text(s("reservation_PI_street")),
        joinedParts(*row, {"reservation_PI_city", "reservation_PI_state", "reservation_PI_country",
                           "reservation_PI_zip"}),
        joinedParts(*row, {"reservation_PI_phone1", "reservation_PI_phone2"})};
}

QString ReadStayGrNo(Database& db, qint64 stayId)
{
    const auto row =
        db.first(s("SELECT grno FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {stayId});
    return row ? row->text(s("grno")) : QString();
}

StayBillOpening OpenStayBill(Database& db, qint64 stayId, const QDateTime& now, const GraceSettings& grace,
                             const BillBuildOptions& options)
{
    StayBillOpening out;
    // The opening returned here has neither a saved bill nor a build, so build must be tested
    // before it is read.
    if (stayId <= 0)
        return out;
    // Going back to the first segment and then forward to the last makes any segment of a chain
    // open the same bill.
    out.lastStayId = FindChainLast(db, FindChainFirst(db, stayId));
    const auto saved = db.first(s("SELECT hotelBill_ID FROM HotelBILL WHERE reservation_ID = ? AND "
                                  "activate_delete = 0 ORDER BY hotelBill_ID"),
                                {out.lastStayId});
    if (saved) {
        out.savedBillId = saved->integer(s("hotelBill_ID"));
        return out;
    }
    out.grNo = ReadStayGrNo(db, out.lastStayId);
    out.build = BillBuilder(db, grace).build(out.lastStayId, now, options);
    // When the build gave something other than a bill, that result stays in build for the caller,
    // and the guest, advances, receipts and stays remain empty.
    if (const auto* bill = std::get_if<BuiltBill>(&*out.build)) {
        out.customer = customerintro(db, bill->lastStayId);
        out.advances = LoadAdvances(db, bill->chainIds);
        out.mainFinals = FinalReceiptsOf(db, bill->chainIds, BillSide::Main);
        out.separateFinals = FinalReceiptsOf(db, bill->chainIds, BillSide::Separate);
        // Read again: a stay saved since the build is left out, its build-time values unknown.
        for (StayImage& stay : BilledStayImages(db, bill->chainIds))
            if (std::find(bill->stayVersions.begin(), bill->stayVersions.end(),
                          std::pair{stay.id, stay.version}) != bill->stayVersions.end())
                out.stays.push_back(std::move(stay));
    }
    return out;
}

void TakeBuiltBill(RoomBillDocument& doc, const BuiltBill& built)
{
    doc.stayId = built.lastStayId;
    doc.chainIds = built.chainIds;
    doc.chainList = built.chainList();
    doc.checkIn = built.checkIn;
    doc.checkOut = built.checkOut;
    doc.stayCheckedOut = built.stayCheckedOut;
    doc.pendingCheckOut = built.pendingCheckOut;
    doc.lines = built.lines;
    // The charges and versions behind the lines travel with them, because a save is refused when
    // the stays or charges have changed since the build.
    doc.chargesBuiltFrom = built.chargesImage;
    doc.stayVersions = built.stayVersions;
}
