#pragma once

#include "../billing/billingfixture.h"
#include "../stays/loadedstayentry.h"

#include "batch/batchschema.h"
#include "batch/repostbatch.h"
#include "billing/billwindowkind.h"
#include "billing/roombillstore.h"
#include "billing/stayopening.h"
#include "cashier/bookingreceipts.h"
#include "cashier/cashier.h"
#include "cashier/voucherstore.h"
#include "charges/charges.h"
#include "charges/miscbillstore.h"
#include "common/clock.h"
#include "kitchen/kitchen.h"
#include "kitchen/kotstore.h"
#include "kitchen/kotticket.h"
#include "ledger/ledgerschema.h"
#include "ledger/paymodecode.h"
#include "ledger/postingsetup.h"
#include "shell/shellschema.h"
#include "stays/staysave.h"
#include "stays/staystore.h"
#include "stays/staywindowdescriptor.h"
#include "venues/venueconfig.h"
#include "venues/venues.h"

// Every kind of document saved through its own window's store by the desk (login 3) on 5 March;
// the run is made later by the administrator (login 7).
class RepostTest : public BillingTest
{
protected:
    static constexpr qint64 kDesk = 3;
    static constexpr qint64 kRunner = 7;

    void registerTables() override { registerBatchSchema(); }

    void SetUp() override
    {
        BillingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (qint64 login : {kDesk, kRunner})
            db().exec(
                QStringLiteral("INSERT INTO login (log_id, loginID, level, POSSunddet_id) VALUES (?, ?, "
                               "'admin', 1)"),
                {login, QStringLiteral("user%1").arg(login)});
        asUser(kDesk);
        Clock::freeze(at(5, 12));
        m_setup = LoadPostingSetup(db(), QStringLiteral("1"));
    }

    void TearDown() override
    {
        Clock::unfreeze();
        BillingTest::TearDown();
    }

    static void asUser(qint64 login)
    {
        gLoginId = login;
        gLoginName = QStringLiteral("user%1").arg(login);
        gUserLevel = QStringLiteral("admin");
    }

    // The run as the administrator, a day after the documents were saved.
    RepostReport runBatch(const RepostFeed& feed = {}, std::function<void(RepostKind, qint64)> after = {},
                          RepostOptions options = {})
    {
        asUser(kRunner);
        Clock::freeze(at(6, 15));
        RepostBatch batch(db(), options);
        batch.afterDocument = std::move(after);
        RepostReport report = batch.run(feed);
        asUser(kDesk);
        return report;
    }

    // A ticket of outlet 9 unless another is named; a room-service one on the stay's second day.
    qint64 saveTicket(KotMode mode, double amount, qint64 stay = 0, qint64 guest = 0, qint64 outlet = 9)
    {
        const KotSaveResult r =
            KotStore::save(db(), ticketOf(mode, amount, stay, guest, outlet), {{}, m_setup, march(5)});
        EXPECT_TRUE(r.saved()) << r.text.toStdString();
        return r.id;
    }

    KotTicket ticketOf(KotMode mode, double amount, qint64 stay = 0, qint64 guest = 0, qint64 outlet = 9)
    {
        KotTicket t;
        t.outletId = outlet;
        t.date = stay > 0 ? march(2) : march(5);
        t.time = QTime(12, 30);
        t.mode = mode;
        t.bookNo = QString::number(++m_book);
        if (stay > 0) {
            t.stayId = stay;
            t.guestId = guest;
        }
        KotLine line;
        line.foodId = 0;
        line.price = Money::fromDouble(amount);
        line.quantity = 1;
        line.amount = line.price;
        t.lines = {line};
        t.amount = t.net = line.amount;
        return t;
    }

    // A cash misc bill of outlet 2 unless another is named; a room-service one on the stay's second day.
    qint64 saveMiscBill(double amount, qint64 outlet = 2, qint64 stay = 0, qint64 guest = 0)
    {
        const MiscSaveResult r = MiscBillStore(db()).save(miscBillOf(amount, outlet, stay, guest), m_setup);
        EXPECT_EQ(r.outcome, MiscSaveResult::Outcome::Saved) << r.notice.text.toStdString();
        return r.billId;
    }

    MiscBill miscBillOf(double amount, qint64 outlet = 2, qint64 stay = 0, qint64 guest = 0)
    {
        MiscBill b;
        b.outletId = outlet;
        b.date = stay > 0 ? march(2) : march(5);
        b.time = QTime(13, 0);
        if (stay > 0) {
            b.stayId = stay;
            b.guestId = guest;
            b.mode = MiscBillMode::RoomService;
        }
        b.bookNo = QString::number(++m_book);
        b.total = b.net = Money::fromDouble(amount);
        b.lines = {{1, 1, QString(), Money::fromDouble(amount), 1, Money::fromDouble(amount), QString()}};
        return b;
    }

    qint64 saveVoucher(VoucherPartyKind party, QChar kind, double cash, double cheque)
    {
        VoucherEntry e;
        e.kind = kind;
        e.party = party;
        e.date = march(4);
        e.time = QTime(10, 0);
        if (party == VoucherPartyKind::Vendor)
            e.vendorId = 4;
        else
            e.guestNum = 1;
        e.lines = {storedLine(1, cash, 0), storedLine(2, cheque, 1)};
        const VoucherSaveResult r = SaveVoucher(db(), e, m_setup, march(5));
        EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : std::string());
        return r.id;
    }

    // A guest's receipt voucher at 10:00 of the day, paid in cash.
    static VoucherEntry guestReceipt(const QDate& date, double amount, qint64 guest = 1, qint64 stay = 0)
    {
        VoucherEntry e;
        e.kind = QChar(161);
        e.party = VoucherPartyKind::Guest;
        e.date = date;
        e.time = QTime(10, 0);
        e.guestNum = guest;
        e.stayId = stay;
        e.lines = {storedLine(1, amount, 0)};
        return e;
    }

    static StoredReceiptLine storedLine(int sno, double amount, int mode)
    {
        StoredReceiptLine l;
        l.serialNo = sno;
        l.amount = Money::fromDouble(amount);
        l.payMode = PayModeName(mode);
        l.payModeCode = mode;
        return l;
    }

    static PendingReceipt pending(QChar kind, double amount)
    {
        PendingReceipt r{.kind = kind, .date = march(2), .time = QTime(9, 0)};
        r.lines.push_back({.serialNo = 1, .amount = Money::fromDouble(amount), .payMode = PayModeName(0)});
        r.total = Money::fromDouble(amount);
        r.lineCount = 1;
        return r;
    }

    // A booking's advance as the stay window's save writes and posts it; a venue's booking window
    // posts it under the venue's narration.
    void saveBookingReceipt(qint64 stay, double amount, const VenueConfig* venue = nullptr,
                            QChar kind = QChar(161))
    {
        Transaction tx(db());
        db().exec(
            QStringLiteral(
                "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_NUMBER = ? WHERE reservation_ID = ?"),
            {40 + stay, stay});
        BookingPosting posting{.stayId = stay,
                               .stayNumber = 40 + stay,
                               .receipt = pending(kind, amount),
                               .setup = m_setup,
                               .postingDay = march(5)};
        if (venue)
            posting.narration = venue->advanceNarration;
        posting.receipt.basis = LoadBookingReceiptBasis(db(), stay); // as the receipt dialog found it
        const BookingReceiptResult r = SaveBookingReceipts(db(), posting);
        ASSERT_FALSE(r.refusal);
        tx.commit();
    }

    // The stay as its window loads it, with its side rows.
    StayEntry loadedEntry(Database& desk, qint64 stay, const StayWindowDescriptor& member)
    {
        StayEntry e = LoadedStayEntry(desk, stay, member);
        e.setup = m_setup;
        e.postingDay = march(5);
        return e;
    }

    QString savedOrWhy(const StaySaveResult& r)
    {
        return r.savedId > 0 ? QString() : r.refusal ? r.refusal->text : QStringLiteral("not saved");
    }

    // The stay's bill with a final receipt, as the bill window of the member saves it.
    SavedBill saveBill(qint64 stay, qint64 guest, const BillWindowKind& kind = roomBillWindowKind())
    {
        RoomBillDocument d = billDocument(stay, guest, kind.days);
        d.mainReceipt = pending(QChar(161), 300);
        d.mainReceipt.date = march(5);
        BillSaveResult result = RoomBillStore(db(), kind.store).save(d, {m_setup, march(5)});
        if (auto* refusal = std::get_if<BillStoreRefusal>(&result)) {
            ADD_FAILURE() << "bill refused: " << refusal->notice.text.toStdString() << " "
                          << refusal->reason.toStdString();
            return {};
        }
        return std::get<SavedBill>(result);
    }

    // Every voucher as a window would show it: its header's numbers and first stamp, and its lines;
    // the keys and the latest stamp, which a re-posting renews, left out. Each voucher must balance.
    QStringList ledger()
    {
        QStringList out;
        for (const Row& h : db().select(QStringLiteral(
                 "SELECT billdet1, billdet2, VCSNO, VoucherNo, v_id, pdate, time_Add, UID_ADD, UNM_ADD FROM "
                 "gledger_details ORDER BY billdet1, billdet2, VCSNO"))) {
            const QString serial = h.text(QStringLiteral("VCSNO"));
            out << QStringLiteral("%1/%2 serial %3 no %4 type %5 on %6 first %7 by %8 %9")
                       .arg(h.text(QStringLiteral("billdet1")), h.text(QStringLiteral("billdet2")), serial,
                            h.text(QStringLiteral("VoucherNo")), h.text(QStringLiteral("v_id")),
                            h.date(QStringLiteral("pdate")).toString(Qt::ISODate),
                            h.dateTime(QStringLiteral("time_Add")).toString(Qt::ISODate),
                            h.text(QStringLiteral("UID_ADD")), h.text(QStringLiteral("UNM_ADD")));
            Money debit;
            Money credit;
            for (const Row& l :
                 db().select(QStringLiteral("SELECT narration, cd, debit, credit, ordno, gcode, "
                                            "billdet1, billdet2 FROM GLEDGER WHERE vcsno = ? "
                                            "ORDER BY GLID"),
                             {serial})) {
                debit += l.money(QStringLiteral("debit"));
                credit += l.money(QStringLiteral("credit"));
                out << QStringLiteral("  %1 %2 %3 %4 %5 %6 [%7/%8]")
                           .arg(l.text(QStringLiteral("cd")), l.money(QStringLiteral("debit")).toString00(),
                                l.money(QStringLiteral("credit")).toString00(),
                                l.text(QStringLiteral("ordno")), l.text(QStringLiteral("gcode")),
                                l.text(QStringLiteral("narration")), l.text(QStringLiteral("billdet1")),
                                l.text(QStringLiteral("billdet2")));
            }
            EXPECT_EQ(debit, credit) << serial.toStdString();
        }
        return out;
    }

    // The documents themselves, their lines and log copies: a run must leave them as they are.
    QStringList documents()
    {
        QStringList out;
        for (const char* table : {"KOT", "KOT_details", "KOT_log", "Misc_exp", "Misc_exp_details",
                                  "Misc_exp_log", "receipt_payment", "receipt_payment_details",
                                  "receipt_payment_log", "HotelBILL", "hotelbilldetail", "HotelBILL_log"})
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(table)).arg(count(table));
        for (const char* table : {"KOT", "Misc_exp", "receipt_payment", "HotelBILL"})
            out << db().scalar(
                           QStringLiteral("SELECT MAX(date_of_mod) FROM %1").arg(QString::fromLatin1(table)))
                       .toString();
        return out;
    }

    qint64 count(const char* table, const QString& where = QStringLiteral("1 = 1"),
                 const SqlParams& params = {})
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QString::fromLatin1(table), where),
                    params)
            .toLongLong();
    }

    PostingSetup m_setup;
    int m_book = 100;
};

// One document of every kind and member: cash, room-service and card tickets, a misc bill, a guest
// receipt, a vendor payment, a booking advance, and a bill with its final receipt.
class EveryDocumentTest : public RepostTest
{
protected:
    void SetUp() override
    {
        RepostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10)}, m_guest);
        m_cash = saveTicket(KotMode::CashBills, 120);
        // On the room-service outlet, so the bill carries it.
        m_roomService = saveTicket(KotMode::RoomService, 80, m_stay, m_guest, kRoomServiceOutlet);
        m_misc = saveMiscBill(45);
        m_receipt = saveVoucher(VoucherPartyKind::Guest, QChar(161), 700, 300);
        m_payment = saveVoucher(VoucherPartyKind::Vendor, QChar(160), 50, 25);
        saveBookingReceipt(m_stay, 500);
        m_bill = saveBill(m_stay, m_guest).billId;
    }

    qint64 m_guest = 0;
    qint64 m_stay = 0;
    qint64 m_cash = 0;
    qint64 m_roomService = 0;
    qint64 m_misc = 0;
    qint64 m_receipt = 0;
    qint64 m_payment = 0;
    qint64 m_bill = 0;
};

// The same hotel with a second desk on its own connection, for a save at one desk to fall between
// the other desk's load and its save.
class TwoDeskRepostTest : public RepostTest
{
protected:
    void SetUp() override
    {
        RepostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_other = openSecondConnection();
    }

    void TearDown() override
    {
        m_other.reset();
        RepostTest::TearDown();
    }

    std::unique_ptr<Database> m_other;
};
