/*
 * Reads receipt and payment vouchers with their lines, finds the one that belongs to a bill or a
 * stay, and voids one together with its ledger voucher. The lookups return an id that load turns
 * into a StoredReceipt, whose version a later save checks. Vouchers are read only while
 * activate_delete is false. Voiding sets that flag under the table's lock, so a voided voucher
 * drops out of the lookups, load and LiveReceiptIds.
 */
#include "receiptvoucherstore.h"

#include "bookingreceipts.h"
#include "voucherrows.h"

#include "common/database.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "ledger/ledgerposter.h"
#include "shell/daywindowright.h"

namespace {

// The %1 takes the optional day condition. Where several vouchers match, the lowest id wins.
const QString kBillVoucher = QStringLiteral(
    "SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = ? AND hotelBill_ID = ? AND "
    "recpt_pay_char = ? AND Agnsupp = ?%1 ORDER BY recpt_pay_id LIMIT 1");
const QString kStayAdvance = QStringLiteral(
    "SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = ? AND against_reser = ? AND "
    "reservation_ID = ? AND recpt_pay_char = ? ORDER BY recpt_pay_id LIMIT 1");
const QString kVoucher =
    QStringLiteral("SELECT * FROM receipt_payment WHERE activate_delete = ? AND recpt_pay_id = ?");
const QString kLines =
    QStringLiteral("SELECT * FROM receipt_payment_details WHERE recpt_pay_id = ? ORDER BY sno");
// The stay and guest tables belong to the stay and guest areas; the dialog only reads the few columns
// that name a stay's room and guest.
const QString kStayParty = QStringLiteral(
    "SELECT s.GUEST_NUM, s.reservation_PI_title, s.reservation_PI_frstname, s.reservation_PI_lastname, "
    "r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s LEFT JOIN room_number r ON r.room_number_ID = "
    "s.room_number_ID WHERE s.reservation_ID = ?");
const QString kGuest = QStringLiteral("SELECT G_fname, G_lname FROM MAST_GUEST WHERE GUEST_NUM = ?");

} // namespace

std::optional<qint64> ReceiptVoucherStore::billVoucher(qint64 billId, QChar kind, bool separateBill,
                                                       const QDate& day)
{
    // The values follow the order of the question marks in kBillVoucher; the day bounds come last
    // because their condition ends the WHERE clause.
    SqlParams params{false, billId, QString(kind), separateBill};
    if (day.isValid()) {
        // A half-open range from midnight to midnight, so an Rdate that also bears a time still
        // matches: for 5 March, 5 March 23:59 is in and 6 March 00:00 is out.
        params.push_back(QDateTime(day, QTime(0, 0)));
        params.push_back(QDateTime(day.addDays(1), QTime(0, 0)));
    }
    const auto row = m_db.first(
        kBillVoucher.arg(day.isValid() ? QStringLiteral(" AND Rdate >= ? AND Rdate < ?") : QString()),
        params);
    return row ? std::optional(row->integer(QStringLiteral("recpt_pay_id"))) : std::nullopt;
}

std::optional<qint64> ReceiptVoucherStore::stayAdvance(qint64 stayId, QChar kind)
{
    const auto row = m_db.first(kStayAdvance, {false, true, stayId, QString(kind)});
    return row ? std::optional(row->integer(QStringLiteral("recpt_pay_id"))) : std::nullopt;
}

std::optional<StoredReceipt> ReceiptVoucherStore::load(qint64 voucherId)
{
    const auto row = m_db.first(kVoucher, {false, voucherId});
    if (!row)
        return std::nullopt;
    StoredReceipt r;
    r.id = voucherId;
    r.receiptNo = row->integer(QStringLiteral("receipt_No"));
    r.date = row->date(QStringLiteral("Rdate"));
    r.time = row->time(QStringLiteral("Rtime"));
    r.guestNum =
        row->isNull(QStringLiteral("GUEST_NUM")) ? QString() : row->text(QStringLiteral("GUEST_NUM"));
    r.total = row->money(QStringLiteral("total_amt"));
    r.receivedBy = row->text(QStringLiteral("Recd_by"));
    r.description = row->text(QStringLiteral("Description"));
    r.stayId = row->integer(QStringLiteral("reservation_ID"));
    r.final = row->flag(QStringLiteral("ADVFinal"));
    const QString kind = row->text(QStringLiteral("recpt_pay_char"));
    // front() must not be called on an empty text, so a row without a kind gets a null QChar.
    r.kind = kind.isEmpty() ? QChar() : kind.front();
    r.vendorId = row->integer(QStringLiteral("V_Id"));
    r.hotelBillId = row->integer(QStringLiteral("hotelBill_ID"));
    r.billedBy = row->integer(QStringLiteral("hotelbillno"));
    r.attachedBill = row->flag(QStringLiteral("ATTACHED_bill"));
    r.againstReservation = row->flag(QStringLiteral("against_reser"));
    r.bookingChange = row->flag(QStringLiteral("booking_change"));
    // Taken from the row the header fields came from, so the version belongs to exactly those
    // values.
    r.version = RowVersion::of(*row);
    for (const Row& line : m_db.select(kLines, {voucherId}))
        r.lines.push_back({line.integer(QStringLiteral("sno")), line.money(QStringLiteral("amount_p")),
                           line.text(QStringLiteral("reason")), line.text(QStringLiteral("mode_of_pay")),
                           int(line.integer(QStringLiteral("mode_of_pay_int"))),
                           line.text(QStringLiteral("instrumentno")), line.text(QStringLiteral("issue_auth")),
                           line.text(QStringLiteral("ordno")), line.text(QStringLiteral("ledgername")),
                           line.flag(QStringLiteral("AdvFinal"))});
    return r;
}

std::optional<StayParty> ReceiptVoucherStore::stayParty(qint64 stayId)
{
    const auto row = m_db.first(kStayParty, {stayId});
    if (!row)
        return std::nullopt;
    // Empty parts are joined too and leave their space: no title, first name Ann and last name Lee
    // give a name that starts with a space.
    QStringList name;
    for (const char* part : {"reservation_PI_title", "reservation_PI_frstname", "reservation_PI_lastname"})
        name << row->text(QString::fromLatin1(part));
    return StayParty{row->text(QStringLiteral("room_number_number")), row->text(QStringLiteral("GUEST_NUM")),
                     name.join(u' ')};
}

QString ReceiptVoucherStore::guestName(const QString& guestNum)
{
    // The guest number comes as text but the master is looked up by a number; empty or non-numeric
    // text gives an empty name without a query.
    bool number = false;
    const qint64 key = guestNum.toLongLong(&number);
    if (!number)
        return QString();
    const auto row = m_db.first(kGuest, {key});
    return row ? row->text(QStringLiteral("G_fname")) + QStringLiteral("  ") +
                     row->text(QStringLiteral("G_lname"))
               : QString();
}

VoidRefusal ReceiptVoucherStore::voidVoucher(qint64 voucherId)
{
    // The checks and both writes share this transaction, and each refusal below returns before the
    // first write.
    Transaction tx(m_db);
    // Read again inside the transaction: a bill made elsewhere since the voucher was shown locks it.
    m_db.lockTable(QStringLiteral("receipt_payment"));
    const auto row = m_db.first(QStringLiteral("SELECT hotelBill_ID, hotelbillno, against_reser, "
                                               "reservation_ID, V_Id, Rdate FROM receipt_payment "
                                               "WHERE recpt_pay_id = ? AND activate_delete = ?"),
                                {voucherId, false});
    if (!row)
        return VoidRefusal::NotFound;
    const qint64 stayId = row->integer(QStringLiteral("reservation_ID"));
    bool billed =
        row->integer(QStringLiteral("hotelBill_ID")) > 0 || row->integer(QStringLiteral("hotelbillno")) > 0;
    // StayHasBill is asked only when the voucher itself shows no bill. Bills are judged before the
    // day window, so a billed voucher of a closed day is refused as Billed.
    billed = billed || StayHasBill(m_db, stayId);
    if (billed)
        return VoidRefusal::Billed;
    // A guest's receipt or payment is judged by the user's day window on the day it bears; a vendor's
    // by none.
    if (row->integer(QStringLiteral("V_Id")) <= 0 &&
        !DayWindowRight::allows(m_db, gLoginId, gUserLevel, DayArea::Advance,
                                row->date(QStringLiteral("Rdate"))))
        return VoidRefusal::DayWindow;
    // The row is flagged rather than deleted, so its receipt number stays on record and is not
    // given again. The version moves on as well, so a later save from a window that loaded the
    // voucher earlier can notice the change.
    m_db.exec(QStringLiteral("UPDATE receipt_payment SET activate_delete = ?, %1 WHERE recpt_pay_id = ?")
                  .arg(RowVersion::bump()),
              {true, voucherId});
    // A booking advance is filed in the ledger under its stay's id, other vouchers under their
    // own. Voucher 12 of stay 7 is removed as document 7 of kBookingVoucherKind when against_reser
    // is set, else as document 12 of kVoucherLedgerKind; mixing the ids up would leave its posting
    // behind.
    const bool booking = row->flag(QStringLiteral("against_reser"));
    LedgerPoster(m_db).removeVoucher(booking ? kBookingVoucherKind : kVoucherLedgerKind,
                                     QString::number(booking ? stayId : voucherId));
    tx.commit();
    return VoidRefusal::None;
}

std::vector<qint64> LiveReceiptIds(Database& db)
{
    // The CASE puts undated rows first whatever the database's own order of nulls, and the id
    // settles vouchers of the same date, so the order is repeatable.
    std::vector<qint64> ids;
    for (const Row& r :
         db.select(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete "
                                  "= 0 ORDER BY CASE WHEN Rdate IS NULL THEN 0 ELSE 1 END, Rdate, "
                                  "recpt_pay_id")))
        ids.push_back(r.integer(QStringLiteral("recpt_pay_id")));
    return ids;
}
