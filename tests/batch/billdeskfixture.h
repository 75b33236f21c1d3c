#pragma once

#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "billing/billwindow.h"
#include "billing/inhousebill.h"
#include "cashier/receipthandover.h"
#include "common/values.h"
#include "support/clerk.h"
#include "support/scriptedui.h"
#include "venues/venuebillkind.h"
#include "venues/venueconfig.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

// The bill windows of every kind worked at the desk by a clerk, with the real receipt dialog, and what
// each stay paid against what its bill charged.
class BillDeskTest : public RepostTest
{
protected:
    void registerTables() override
    {
        RepostTest::registerTables();
        registerCashierWindows();
    }

    void SetUp() override
    {
        RepostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
        db().exec(QStringLiteral("INSERT INTO group_code (group_code_id, group_code, group_code_desc) VALUES "
                                 "(1, 'G1', 'Tour one')"));
    }

    static QString text(Clerk& clerk, const char* name) { return clerk.get<QLineEdit>(name).text(); }

    // A bill kind as the clerk works it: its window, the kind of stay it bills and the room it is on.
    struct Member
    {
        std::string name;
        const BillWindowKind* kind;
        StayKind tag;
        qint64 room;
    };
    // The room bill, the in-house bill and the banquet's, or every venue's bill.
    static std::vector<Member> members(bool inHouse = true, bool everyVenue = false)
    {
        std::vector<Member> out{{"room bill", &roomBillWindowKind(), StayKind::WalkIn, 1}};
        if (inHouse)
            out.push_back({"in-house bill", &inHouseBillWindowKind(), StayKind::WalkIn, 1});
        for (const VenueConfig& venue : venueConfigs())
            if (everyVenue || venue.kind == VenueKind::Banquet)
                out.push_back({everyVenue ? venue.billCaption.toStdString() : std::string("banquet bill"),
                               &venueBillWindowKind(venue), venue.tag, 2});
        return out;
    }

    // A guest's stay of the member from the 1st at 14:00, at 3000, out on the 3rd at 10:00 (the in-house
    // bill's still in house).
    qint64 stayOf(const Member& m)
    {
        qint64 guest = 0;
        return addGuestStay({.room = m.room,
                             .realIn = at(1, 14),
                             .realOut = m.kind->inHouseRooms ? QDateTime() : at(3, 10),
                             .rate = 3000,
                             .kind = m.tag},
                            guest);
    }

    // Receipts / Payments: the dialog opens empty, as the voucher the due calls for (a payment when the
    // guest is owed money back), with the amount that settles the due, which the clerk takes in cash.
    void takeTheDue(Clerk& bill, const QString& due, const char* title = "Receipt Voucher")
    {
        dueInTheDialog(due, title);
        bill.click("Cmd_RECEIPTS");
    }
    // The same dialog, opened by the clerk's next step.
    void dueInTheDialog(const QString& due, const char* title = "Receipt Voucher")
    {
        Clerk::onModal(m_ui, "frm_teno_payment_bill", [=, this](Clerk& receipt) {
            EXPECT_EQ(receipt.window().windowTitle(), QString::fromLatin1(title));
            EXPECT_TRUE(text(receipt, "txtKOTNo").isEmpty());
            EXPECT_EQ(receipt.get<QAbstractItemView>("MSflx_toDOevents").model()->rowCount(), 1);
            EXPECT_EQ(receipt.get<QLabel>("lbl_pay_adj").text(),
                      QStringLiteral("Total Amount to Adjust : ") + due);
            receipt.fill("txtAmount", due);
            receipt.click("Command10");
            receipt.click("cmdAdd");
        });
    }

    // The stay's bill window of the member as its menu opens it; the in-house bills list the rooms of
    // the groups handed (none: every room).
    static std::unique_ptr<BillWindow> openBill(const BillWindowKind& kind, qint64 stay,
                                                const QList<qint64>& groups = {})
    {
        gBillStayId = kind.inHouseRooms ? 0 : stay;
        auto w = std::make_unique<BillWindow>(kind, nullptr, groups);
        gBillStayId = 0;
        return w;
    }
    // The in-house bills calculate the room's bill at the clerk's click; the others opened with it.
    static void calculate(Clerk& bill, const QString& room)
    {
        if (!bill.window().findChild<QWidget*>(QStringLiteral("CMBrOOMLIST")))
            return;
        bill.chooseByMouse("CMBrOOMLIST", room);
        bill.click("Cmdcalculate");
    }

    // Saved without a question but the print's (the window empties only once the bill is stored);
    // false when it was not.
    bool save(Clerk& bill)
    {
        const QString stay = bill.get<QLabel>("lbl_reserid").text();
        m_ui.clear();
        m_ui.answerNext(Answer::No); // "Do you want to print this Bill"
        bill.click("Cmd_save");
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Do you want to print this Bill")});
        return !stay.isEmpty() && bill.get<QLabel>("lbl_reserid").text().isEmpty() &&
               count("HotelBILL", QStringLiteral("activate_delete = 0 AND reservation_ID = ?"),
                     {stay.toLongLong()}) == 1;
    }

    // The stay's live receipts less its payments, and what its bill charged.
    std::pair<Money, Money> paidAndCharged(qint64 stay)
    {
        const Row bill = *db().first(QStringLiteral("SELECT netpayable, advancerecd FROM HotelBILL WHERE "
                                                    "activate_delete = 0 AND reservation_ID = ?"),
                                     {stay});
        return {paidBy(stay),
                bill.money(QStringLiteral("netpayable")) + bill.money(QStringLiteral("advancerecd"))};
    }
    // The stay's live receipts less its payments: all of them, or the main bill's finals only.
    Money paidBy(qint64 stay, bool finalsOnly = false)
    {
        Money paid;
        for (const Row& r : db().select(
                 QStringLiteral("SELECT r.recpt_pay_char, d.amount_p FROM receipt_payment r INNER JOIN "
                                "receipt_payment_details d ON d.recpt_pay_id = r.recpt_pay_id WHERE "
                                "r.activate_delete = 0 AND r.reservation_ID = ?") +
                     (finalsOnly ? QStringLiteral(" AND r.ADVFinal = 1 AND r.Agnsupp = 0") : QString()),
                 {stay})) {
            const Money amount = r.money(QStringLiteral("amount_p"));
            paid += r.value(QStringLiteral("recpt_pay_char")).toString() == QString(VoucherKind::PaidOut)
                        ? -amount
                        : amount;
        }
        return paid;
    }

    void expectAuditClean()
    {
        const QStringList lines = AuditLedger(db());
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QChar('\n')).toStdString();
    }

    using Answer = UiService::Answer;
    ScriptedUi m_ui;
};
