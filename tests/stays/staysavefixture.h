#pragma once

#include "staywindowfixture.h"

#include "cashier/bookingreceipts.h"
#include "cashier/receipthandover.h"
#include "common/chooseonlylist.h"
#include "common/optionaldatebox.h"
#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"
#include "stays/staykind.h"
#include "stays/staysave.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>

#include <functional>
#include <span>

namespace staysavefixture {

// The amount is given as text and parsed into Money, so no floating-point value is involved. The
// mode's name is derived from its number, which keeps the two in step.
inline ReceiptLine line(int serial, const char* amount, int mode)
{
    return {serial, Money::fromString(QString::fromLatin1(amount)), QStringLiteral("advance"),
            PayModeName(mode), mode};
}

// Changes to a check-chain case's entry: one column set, or two changes in turn.
using EntryChange = std::function<void(StayEntry&)>;

// The lambda copies the value but keeps just the pointer to the column name, so pass a string
// literal or another text that outlives the change.
inline EntryChange set(const char* column, const QVariant& value)
{
    return [=](StayEntry& e) { e.values[QString::fromLatin1(column)] = value; };
}

// b runs after a and wins when both set the same column. Calls can be nested to combine three or
// more changes.
inline EntryChange both(EntryChange a, EntryChange b)
{
    return [=](StayEntry& e) {
        a(e);
        b(e);
    };
}

// The entry changed by one case, checked for the administrator at desk 7 with the shift guard off.
inline std::optional<StaySaveRefusal> checkCase(Database& db, StayEntry entry, const EntryChange& change)
{
    // The session is set before the change runs: a case may override it, and nothing a former case
    // set carries over. The entry is a copy, so the caller's base stays as it was.
    gLoginId = 7;
    gUserLevel = QStringLiteral("admin");
    gShiftRoomVerify = 0;
    change(entry);
    return CheckStayEntry(db, entry);
}

// One case of a check-chain table: the entry's change, the refusal's text ("" passes) and focus.
struct CheckCase
{
    // The name appears in the trace of a failed case. A passing case has an empty text and an
    // empty focus.
    const char* name;
    EntryChange change;
    const char* text;
    const char* focus;
};

// A plain array of cases converts to the span, so the table needs no separate length.
inline void expectCheckCases(Database& db, const StayEntry& base, std::span<const CheckCase> cases)
{
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = checkCase(db, base, c.change);
        // No refusal is read as an empty string, which equals the "" of a passing case; Qt treats
        // a null and an empty QString as equal.
        EXPECT_EQ(refused ? refused->text : QString(), QString::fromLatin1(c.text));
        EXPECT_EQ(refused ? refused->focus : QString(), QString::fromLatin1(c.focus));
    }
}

} // namespace staysavefixture

using staysavefixture::both;
using staysavefixture::checkCase;
using staysavefixture::CheckCase;
using staysavefixture::expectCheckCases;
using staysavefixture::line;
using staysavefixture::set;

// Each test starts with room 101 and one guest and goes through a StayWindow or calls the check
// and delete functions directly. The members hold the keys of those two rows.
class StaySaveTests : public StayWindowTest
{
protected:
    void SetUp() override
    {
        StayWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this one, so it has to leave
        // before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_room = addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
        m_guest = addGuest(QStringLiteral("Asha"), QStringLiteral("Rao"));
        // The desk posts with the seeded point-of-sale row.
        db().exec(QStringLiteral("INSERT INTO login (log_id, loginID, POSSunddet_id) VALUES (7, 'desk', 1)"));
    }

    void TearDown() override
    {
        // A case may have switched the shift guard on, and the global would carry over into the
        // next test.
        gShiftRoomVerify = 0;
        StayWindowTest::TearDown();
    }

    // A confirmed new entry on room 101 for the guest, planned for the days given.
    void fill(StayWindow& w, int from = 12, int to = 14)
    {
        find<QLabel>(w, "lbl_guest_code")->setText(QString::number(m_guest));
        find<QLineEdit>(w, "txtFirstName")->setText(QStringLiteral("Asha"));
        find<ChooseOnlyList>(w, "cmbRoomType")->setText(QStringLiteral("101"));
        w.ShowRoomTypeCaption();
        // Both dates are set as given, without putting them in order, so a test can enter a period
        // that runs backwards, such as 21 to 20.
        find<QDateEdit>(w, "DTPCheckIn")->setDate(QDate(2025, 3, from));
        find<QDateEdit>(w, "DTPCheckOut")->setDate(QDate(2025, 3, to));
    }

    // Writes the row by SQL and so skips the window's checks, numbering and log; tests can store
    // overlapping or deleted stays this way. The stay has neither a real check-in nor a bill.
    // Returns the new reservation_ID.
    qint64 addStay(const QString& tag, qint64 number, qint64 room, const QDateTime& from, const QDateTime& to,
                   const QString& grNo = QString(), bool deleted = false)
    {
        return insert(QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                                     "reservation_NUMBER, room_number_ID, GUEST_NUM, reservation_CHECKIN, "
                                     "reservation_CHKOUT, grno, activate_delete, date_of_add) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {tag, number, room, m_guest, from, to, grNo, deleted, at(1, 9, 30)}, "reservation_ID");
    }

    // Table and condition are pasted into the statement as they stand, so pass fixed texts from
    // the test, not input.
    int count(const char* table, const QString& where = QStringLiteral("1 = 1"))
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromLatin1(table), where))
            .toInt();
    }

    // Lists the stays in the order they were created as "number code", for example "1 160". The
    // code is that of the tag's first character, so a tag must not be empty.
    QStringList stays()
    {
        QStringList out;
        for (const Row& r :
             db().select(QStringLiteral("SELECT reservation_NUMBER, tag_reserv_chkin_walkin FROM "
                                        "RESERVATION_CHECKIN_WALKIN ORDER BY reservation_ID")))
            out << QStringLiteral("%1 %2")
                       .arg(r.integer(QStringLiteral("reservation_NUMBER")))
                       .arg(int(r.text(QStringLiteral("tag_reserv_chkin_walkin")).at(0).unicode()));
        return out;
    }

    // A stand-in receipt dialog that hands back the lines given.
    void receiptDialogHandsBack(std::vector<ReceiptLine> lines)
    {
        WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_payment_bill"),
                                         .mode = WindowOpenMode::Modal,
                                         .create = [](const WindowArgs&) { return new QDialog; }});
        // The handler runs long after this function has returned, so it holds its own copy of the
        // lines.
        m_ui.onModal(QStringLiteral("frm_teno_payment_bill"), [this, lines](QDialog&) {
            // As the dialog does: the stay's booking receipt as found, which the save then claims.
            gReceiptBasis =
                gReceiptStayId > 0 ? LoadBookingReceiptBasis(db(), gReceiptStayId) : BookingReceiptBasis{};
            gReceiptKind = gVoucherKind;
            gReceiptLines = lines;
            // Count and total are derived from the lines, so the three agree: lines of 1000 and
            // 500 give 2 and 1500.
            gReceiptLineCount = int(lines.size());
            Money total;
            for (const ReceiptLine& l : lines)
                total += l.amount;
            gReceiptTotal = total;
            gReceiptDate = QDate(2025, 3, 10);
            gReceiptTime = QTime(10, 0);
            gReceiptGuestId = QString::number(gVoucherStayId);
            return int(QDialog::Accepted);
        });
    }

    // Gives one "vcsno/VoucherNo debit credit narration" per posting in the order written. Amounts
    // have two decimals, so an unused side reads 0.00.
    QStringList ledger()
    {
        QStringList out;
        for (const Row& r :
             db().select(QStringLiteral("SELECT vcsno, VoucherNo, debit, credit, narration FROM "
                                        "GLEDGER ORDER BY GLID")))
            out << QStringLiteral("%1/%2 %3 %4 %5")
                       .arg(r.text(QStringLiteral("vcsno")), r.text(QStringLiteral("VoucherNo")),
                            r.money(QStringLiteral("debit")).toString00(),
                            r.money(QStringLiteral("credit")).toString00(),
                            r.text(QStringLiteral("narration")));
        return out;
    }

    qint64 m_room = 0;
    qint64 m_guest = 0;
};
