#include "repostfixture.h"

#include "batch/ledgeraudit.h"

#include <QRegularExpression>

namespace {

// Every kind of document saved through its own store; each case then breaks one rule in the stored
// rows and the audit names exactly that.
class LedgerAuditTest : public EveryDocumentTest
{
protected:
    QString ids(const char* text) const
    {
        return QString::fromLatin1(text)
            .replace(QStringLiteral("{cash}"), QString::number(m_cash))
            .replace(QStringLiteral("{rs}"), QString::number(m_roomService))
            .replace(QStringLiteral("{misc}"), QString::number(m_misc))
            .replace(QStringLiteral("{receipt}"), QString::number(m_receipt))
            .replace(QStringLiteral("{stay}"), QString::number(m_stay))
            .replace(QStringLiteral("{bill}"), QString::number(m_bill));
    }

    QString serialOf(const char* kind, qint64 document)
    {
        return db()
            .first(QStringLiteral("SELECT VCSNO FROM gledger_details WHERE billdet1 = ? AND billdet2 = ?"),
                   {QString::fromLatin1(kind), QString::number(document)})
            ->text(QStringLiteral("VCSNO"));
    }
};

TEST_P(LedgerAuditTest, DocumentsSavedThroughTheirStoresAgreeWithTheLedger)
{
    ASSERT_GT(count("gledger_details"), 5);
    EXPECT_EQ(AuditLedger(db()), QStringList()) << AuditLedger(db()).join(QChar('\n')).toStdString();
    // The audit writes nothing.
    const QStringList before = ledger();
    AuditLedger(db());
    EXPECT_EQ(ledger(), before);
}

// One broken rule per case: the rows it changes and the one line the audit gives ("..." ends a line
// matched by its start; {serial}, {other}: the cash ticket's and the misc bill's voucher serials).
struct Break
{
    const char* rule;
    std::vector<const char*> sql;
    const char* line;
};

const Break kBreaks[] = {
    {"voucher balanced",
     {"UPDATE GLEDGER SET credit = credit + 1 WHERE vcsno = '{serial}' AND cd = 'C'"},
     "voucher {serial} (KOT {cash}): debits 120.00 and credits 121.00 differ"},
    {"lines under a header",
     {"INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, cd, debit, credit, ordno) VALUES (9000, '9000', '9000', "
      "'D', 10, 0, '#1')"},
     "voucher 9000: lines without a voucher header"},
    {"voucher of a live document",
     {"UPDATE KOT SET activate_delete = 1 WHERE KOT_id = {cash}"},
     "voucher {serial} (KOT {cash}): names no live ticket {cash}"},
    {"one voucher per document and kind",
     {"INSERT INTO gledger_details (Gledg_det_id, VCSNO, VoucherNo, voucher, book, v_id, billdet1, billdet2, "
      "pdate) SELECT 9000, '9000', '9000', voucher, book, v_id, billdet1, billdet2, pdate FROM "
      "gledger_details "
      "WHERE VCSNO = '{serial}'",
      "INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, cd, debit, credit, ordno, gcode, narration) SELECT GLID "
      "+ "
      "9000, '9000', '9000', cd, debit, credit, ordno, gcode, narration FROM GLEDGER WHERE vcsno = "
      "'{serial}'"},
     "ticket {cash}: 2 vouchers of kind KOT ({serial}, 9000)"},
    {"a document that posts has its voucher",
     {"DELETE FROM GLEDGER WHERE vcsno = '{other}'", "DELETE FROM gledger_details WHERE VCSNO = '{other}'"},
     "misc bill {misc}: no 2 voucher, its posting gives one: ..."},
    {"the voucher is what its posting gives",
     {"UPDATE GLEDGER SET narration = 'typed over' WHERE vcsno = '{other}'"},
     "misc bill {misc}: 2 voucher {other} differs from its posting: stored ..."},
    {"no voucher where its posting gives none",
     {"UPDATE KOT SET mod_of_bill = 3, mod_of_bill_desc = 'Other Complimentry' WHERE KOT_id = {cash}"},
     "ticket {cash}: keeps KOT voucher {serial}, which its posting removes"},
    {"the posting is not refused",
     {"DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = '2'"},
     "misc bill {misc}: its posting is refused: Sorry, Can't save Record"},
    {"a charge of a billed stay locked by its bill",
     {"UPDATE KOT SET hotelbillno = NULL WHERE KOT_id = {rs}"},
     "ticket {rs} of stay {stay}: locked by no bill, not by bill {bill} of its stay"},
    {"the bill's lines carry it once",
     {"UPDATE hotelbilldetail SET kot_ids = '{rs}, {rs}' WHERE kot_ids = '{rs}'"},
     "ticket {rs}: carried 2 times on the lines of bill {bill}"},
    {"the bill's lines carry only its stays' charges",
     {"UPDATE hotelbilldetail SET misc_ids = '{misc}' WHERE kot_ids = '{rs}'"},
     "bill {bill}: carries misc bill {misc}, which is not a live charge of its stays"},
    {"no live bill names a deleted stay",
     {"UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = {stay}"},
     "bill {bill}: names deleted stay {stay}"},
    // A stay saved again without its bill, as a save that did not check the bill's lock would.
    {"a bill's stays are as its save left them",
     {"UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = 2000, row_version = row_version + 1 "
      "WHERE "
      "reservation_ID = {stay}"},
     "bill {bill}: stay {stay} saved since the bill (version ..., the bill left it at ...)"},
    {"no lock names a bill that is not live",
     {"UPDATE KOT SET hotelbillno = 99 WHERE KOT_id = {cash}"},
     "ticket {cash}: locked by bill 99, which is not live"},
    {"voucher numbers once per series",
     {"UPDATE gledger_details SET VoucherNo = (SELECT VoucherNo FROM gledger_details WHERE VCSNO = "
      "'{serial}') "
      "WHERE VCSNO = '{other}'"},
     "vouchers of ...: number ... used 2 times ({serial}, {other})"},
    // Spaced apart in the order of the texts: a number and its copy with a space before it are one.
    {"voucher numbers once per series wherever their texts sort",
     {"UPDATE gledger_details SET VoucherNo = '9' || VoucherNo WHERE VCSNO = '{serial}'",
      "UPDATE gledger_details SET VoucherNo = ' ' || (SELECT VoucherNo FROM gledger_details WHERE VCSNO = "
      "'{serial}') WHERE VCSNO = '{other}'"},
     "vouchers of ...: number 9... used 2 times ({serial}, {other})"},
    {"document numbers once per series",
     {"UPDATE receipt_payment SET receipt_No = (SELECT receipt_No FROM receipt_payment WHERE recpt_pay_id = "
      "{receipt}) WHERE against_reser = 1"},
     "advance receipts: number ..."},
    {"a number a voucher took out of its series is still given there",
     {"INSERT INTO receipt_numbers_left (recpt_pay_id, recpt_pay_char, ADVFinal, receipt_No) SELECT 9999, "
      "recpt_pay_char, ADVFinal, receipt_No FROM receipt_payment WHERE recpt_pay_id = {receipt}"},
     "advance receipts: number ... used 2 times ({receipt}, 9999)"},
    {"a deleted bill's number is still given",
     {"INSERT INTO HotelBILL (hotelBill_ID, Bill_No, activate_delete) SELECT 9999, Bill_No, 1 FROM HotelBILL "
      "WHERE hotelBill_ID = {bill}"},
     "bills: number ... used 2 times ({bill}, 9999)"},
};

TEST_P(LedgerAuditTest, EachBrokenRuleGivesItsOneLine)
{
    for (const Break& b : kBreaks) {
        SCOPED_TRACE(b.rule);
        {
            Transaction broken(db());
            const QString serial = serialOf("KOT", m_cash);
            const QString other = serialOf("2", m_misc);
            // Vouchers broken by hand are taken in the order every save takes them: headers, then lines.
            for (const char* sql : b.sql)
                if (QString::fromLatin1(sql).contains(QStringLiteral("GLEDGER ")))
                    db().lockTable(QStringLiteral("gledger_details"));
            for (const char* sql : b.sql)
                db().exec(ids(sql)
                              .replace(QStringLiteral("{serial}"), serial)
                              .replace(QStringLiteral("{other}"), other));
            const QStringList lines = AuditLedger(db());
            QString expected = ids(b.line)
                                   .replace(QStringLiteral("{serial}"), serial)
                                   .replace(QStringLiteral("{other}"), other);
            ASSERT_EQ(lines.size(), 1) << lines.join(QChar('\n')).toStdString();
            const QStringList parts = expected.split(QStringLiteral("..."));
            QString pattern;
            for (const QString& part : parts)
                pattern += (pattern.isEmpty() && part == parts.front() ? QString() : QStringLiteral(".*")) +
                           QRegularExpression::escape(part);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"))
                            .match(lines.front())
                            .hasMatch())
                << lines.front().toStdString() << "\nexpected " << expected.toStdString();
            broken.rollback();
        }
        ASSERT_EQ(AuditLedger(db()), QStringList());
    }
}

// A bill is its own once saved: a day's rent the cashier corrected by hand, and an arrival grace time
// changed since (under which its days would now be folded otherwise), leave it clean.
TEST_P(LedgerAuditTest, ABillCorrectedByHandOrWorkedOutUnderEarlierSettingsIsClean)
{
    RoomBillDocument corrected = std::get<RoomBillDocument>(RoomBillStore(db()).load(m_bill));
    ASSERT_FALSE(corrected.lines.isEmpty());
    BillDayLine& first = corrected.lines.front();
    first.charged.total += Money::fromDouble(1200) - first.charged.rent;
    first.charged.rent = Money::fromDouble(1200);
    SumSavedBill(db(), corrected, corrected.chainIds, true);
    const BillSaveResult saved = RoomBillStore(db()).save(corrected, {m_setup, march(5)});
    ASSERT_TRUE(std::holds_alternative<SavedBill>(saved));

    // In at 10:00: the hotel's grace from 08:00 folds the night before; it is moved to 11:00 later.
    qint64 guest = 0;
    const qint64 morning = addGuestStay({.room = 2, .realIn = at(2, 10), .realOut = at(4, 10)}, guest);
    RoomBillDocument early = billDocument(morning, guest, BillDays::Hotel, 0, {QStringLiteral("08:00:00")});
    ASSERT_EQ(early.lines.size(), 2);
    ASSERT_TRUE(std::holds_alternative<SavedBill>(RoomBillStore(db()).save(early, {m_setup, march(5)})));
    gArrivalGraceTime = QStringLiteral("11:00:00");
    const QStringList lines = AuditLedger(db());
    gArrivalGraceTime.clear();
    EXPECT_EQ(lines, QStringList()) << lines.join(QChar('\n')).toStdString();
}

// A stay paid twice, as bills were saved when the receipt dialog loaded the booking's advance: its
// final receipt holds the advance's 2000 again beside the 5000 due. Every voucher agrees with its
// document; the audit names the stay, its bill and the vouchers that took the money.
TEST_P(LedgerAuditTest, AStayPaidTwiceIsNamedWithItsVouchers)
{
    qint64 guest = 0;
    const qint64 stay =
        addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(3, 10), .rate = 3500}, guest);
    saveBookingReceipt(stay, 2000);
    RoomBillDocument d = billDocument(stay, guest);
    ASSERT_EQ(d.net.netPayable.toString00(), QStringLiteral("5000.00"));
    d.mainReceipt = pending(QChar(161), 2000);
    d.mainReceipt.lines.push_back(
        {.serialNo = 2, .amount = Money::fromDouble(5000), .payMode = PayModeName(0)});
    d.mainReceipt.lineCount = 2;
    d.mainReceipt.total = Money::fromDouble(7000);
    const BillSaveResult saved = RoomBillStore(db()).save(d, {m_setup, march(5)});
    ASSERT_TRUE(std::holds_alternative<SavedBill>(saved));
    const qint64 bill = std::get<SavedBill>(saved).billId;
    const auto idOf = [&](const char* where) {
        return db()
            .scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE reservation_ID = ? AND %1")
                        .arg(QString::fromLatin1(where)),
                    {stay})
            .toLongLong();
    };
    EXPECT_EQ(
        AuditLedger(db()),
        QStringList{QStringLiteral("stay %1 of bill %2: receipts less payments 9000.00 exceed the 7000.00 "
                                   "its bill charged (advance %3 of stay %1, final receipt %4)")
                        .arg(stay)
                        .arg(bill)
                        .arg(idOf("ADVFinal = 0"))
                        .arg(idOf("ADVFinal = 1"))});
}

// A bill saved before bills kept their stays' versions takes them as its stays stand at the upgrade.
TEST_P(LedgerAuditTest, AnUpgradeKeepsWithEachBillItsStaysVersions)
{
    db().exec(QStringLiteral("UPDATE HotelBILL SET stay_versions = NULL"));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET row_version = row_version + 2"));
    db().exec(QStringLiteral("UPDATE schema_version SET version = 39"));
    SchemaInstaller::install(db());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT stay_versions FROM HotelBILL")).toString(),
              StayVersionsText(StayVersionsOf(db(), {m_stay})));
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

FO_DB_TEST_SUITE(LedgerAuditTest);

} // namespace
