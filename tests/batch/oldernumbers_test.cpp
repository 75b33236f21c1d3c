#include "olderdatabase.h"
#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "cashier/receiptvoucherstore.h"

#include <map>
#include <set>

namespace {

// Databases made before receipt numbers were kept per series. olderdatabase42.json: the version that
// kept a voucher's number when its "Final payment" was ticked or cleared, numbered a final payment of
// the voucher window in the advance series and gave a deleted bill's number again (built at commit
// b7bd026) saved, through its stores in this fixture's hotel, advances 1 and 2, ticked the second's
// "Final payment" (final 2), took advance 2 again, cleared that tick (advance 2 twice), took a final
// payment (advance series, 3), saved a bill with its final (4), deleted it, billed the stay again (bill
// no. 1 again, final 5), typed no. 1 on another bill (final 6), and took a payment, advance 1, whose
// tick it then set (final 1). olderdatabase43.json: that database upgraded by the next version (built
// at commit 75cf266), which went on: a payment took advance 1 again, a receipt advance 3 again, the
// first advance's tick was set (final 7), and a bill (no. 2, final 8) was deleted and its stay billed
// again under no. 2 (final 9). Each file dumped by olderdatabase_dump.py.
class OlderNumbersTest : public RepostTest
{
protected:
    // Every number each kind of voucher bears or a copy of it bore, and every number a bill bears or bore.
    std::map<QString, std::set<qint64>> given()
    {
        std::map<QString, std::set<qint64>> out;
        for (const Row& r : db().select(QStringLiteral(
                 "SELECT recpt_pay_char, receipt_No FROM receipt_payment UNION SELECT recpt_pay_char, "
                 "receipt_No FROM receipt_payment_log")))
            out[r.value(QStringLiteral("recpt_pay_char")).toString()].insert(
                r.integer(QStringLiteral("receipt_No")));
        for (const Row& r : db().select(
                 QStringLiteral("SELECT Bill_No FROM HotelBILL UNION SELECT Bill_No FROM HotelBILL_log")))
            out[QStringLiteral("bill")].insert(r.integer(QStringLiteral("Bill_No")));
        return out;
    }

    QStringList audit()
    {
        const QStringList lines = AuditLedger(db());
        EXPECT_EQ(lines, QStringList()) << lines.join(u'\n').toStdString();
        return lines;
    }
};

// Upgraded from either, no number is given twice: each series of a kind goes on above every number the
// kind's vouchers bear or bore, whatever series an older version gave it in, through new vouchers,
// "Final payment" ticked and cleared, a bill's final and a bill deleted and billed again; bills go on
// above every number a bill bears or bore. The audit knows the numbers the older versions gave twice and
// is clean; a number given twice since, beside those, it reports with them.
TEST_P(OlderNumbersTest, NoNumberAnOlderVersionGaveIsGivenAgain)
{
    struct Older
    {
        const char* file;
        int version;
        qint64 receipt; // the next receipt number of either series, the next payment's, the next bill's
        qint64 payment;
        qint64 bill;
    };
    const Older fixtures[] = {
        {"olderdatabase42.json", 42, 7, 2, 2},
        {"olderdatabase43.json", 43, 10, 2, 3},
    };
    const QString received(VoucherKind::Received);
    const QString paid(VoucherKind::PaidOut);
    for (const Older& older : fixtures) {
        SCOPED_TRACE(older.file);
        LoadOlderDatabase(db(),
                          ReadOlderDatabase(QString::fromLatin1(older.file), SchemaCatalogue::global()));
        const std::map<QString, std::set<qint64>> before = given();
        Clock::freeze(at(6, 15));
        EXPECT_EQ(SchemaInstaller::install(db()).from, older.version);
        m_setup = LoadPostingSetup(db(), QStringLiteral("1"));
        audit();

        // The desk after the upgrade: each number it gives, by kind and series.
        std::map<std::pair<QString, bool>, std::vector<qint64>> numbers;
        const auto voucher = [&](const QString& kind, bool final, qint64 id = 0) {
            VoucherEntry e = id > 0 ? StoredVoucherEntry(*ReceiptVoucherStore(db()).load(id))
                                    : guestReceipt(march(6), 100, 1, 1);
            e.kind = kind.at(0);
            e.final = final;
            const VoucherSaveResult r = SaveVoucher(db(), e, m_setup, march(6));
            EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : std::string());
            numbers[{kind, final}].push_back(r.receiptNo);
            return r.id;
        };
        const qint64 advance = voucher(received, false);
        voucher(received, true);
        voucher(paid, false);
        voucher(paid, true);
        voucher(received, false, 4); // the older final payment's tick cleared
        voucher(received, true, 4);  // and set again
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(2, 10)}, guest);
        const auto bill = [&] {
            RoomBillDocument d = billDocument(stay, guest);
            d.billDate = at(6, 15);
            d.mainReceipt = pending(VoucherKind::Received, 300);
            d.mainReceipt.date = march(6);
            BillSaveResult r = RoomBillStore(db()).save(d, {m_setup, march(6)});
            const auto* refusal = std::get_if<BillStoreRefusal>(&r);
            EXPECT_FALSE(refusal) << (refusal ? refusal->notice.text.toStdString() : std::string());
            const SavedBill saved = refusal ? SavedBill{} : std::get<SavedBill>(r);
            numbers[{QStringLiteral("bill"), false}].push_back(saved.billNo);
            numbers[{received, true}].push_back(
                db().scalar(QStringLiteral("SELECT receipt_No FROM receipt_payment WHERE hotelBill_ID = ?"),
                            {saved.billId})
                    .toLongLong());
            return saved.billId;
        };
        EXPECT_FALSE(RoomBillStore(db()).remove(bill()));
        const qint64 billed = bill();

        const std::map<std::pair<QString, bool>, std::vector<qint64>> expected = {
            {{received, false}, {older.receipt, older.receipt + 1}},
            {{received, true}, {older.receipt, older.receipt + 1, older.receipt + 2, older.receipt + 3}},
            {{paid, false}, {older.payment}},
            {{paid, true}, {older.payment}},
            {{QStringLiteral("bill"), false}, {older.bill, older.bill + 1}},
        };
        EXPECT_EQ(numbers, expected);
        for (const auto& [series, given] : numbers)
            for (qint64 number : given)
                EXPECT_FALSE(before.at(series.first).contains(number)) << number;
        audit();

        // Given twice since, beside what an older version gave twice: the new advance once numbered 2,
        // the new bill once no. 1.
        db().exec(QStringLiteral("INSERT INTO receipt_numbers_left (recpt_pay_id, recpt_pay_char, ADVFinal, "
                                 "receipt_No) VALUES (?, ?, 0, 2)"),
                  {advance, received});
        db().exec(QStringLiteral("INSERT INTO HotelBILL_log (hotelBill_ID_log, hotelBill_ID, Bill_No) VALUES "
                                 "(9999, ?, 1)"),
                  {billed});
        EXPECT_EQ(
            AuditLedger(db()),
            QStringList({QStringLiteral("advance receipts: number 2 used 3 times (2, 3, %1)").arg(advance),
                         QStringLiteral("bills: number 1 used 4 times (1, 2, 3, %1)").arg(billed)}));
    }
}

} // namespace

FO_DB_TEST_SUITE(OlderNumbersTest);
