#include "billdeskfixture.h"

#include "billing/consolidatedbill.h"

#include <QDateTimeEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The foot of a bill as the clerk's keys leave it: a discount never above the total whatever box would
// make it so, and the consolidated bill's due and print following its foot.
class BillFootTest : public BillDeskTest
{
protected:
    static constexpr const char* kAboveTheTotal = "Discount cannot be more than the amount";

    enum class Way
    {
        Alt,
        Button,
        Enter,
    };
    static const char* wayName(Way way)
    {
        switch (way) {
        case Way::Alt:
            return "its Alt shortcut";
        case Way::Button:
            return "the button";
        case Way::Enter:
            break;
        }
        return "Enter";
    }
    // The button pressed the clerk's way; by Alt the cursor stays in the box last typed in.
    static void press(Clerk& clerk, const char* button, char letter, Way way)
    {
        switch (way) {
        case Way::Alt:
            clerk.alt(letter);
            break;
        case Way::Button:
            clerk.click(button);
            break;
        case Way::Enter:
            clerk.tabTo(button).enter();
            break;
        }
    }

    // The stored foot of the stay's live bill: service charge, total, discount, net payable.
    QStringList storedFoot(qint64 stay)
    {
        const auto r =
            db().first(QStringLiteral("SELECT schargeamt, totalamt, discountamt, netpayable FROM "
                                      "HotelBILL WHERE activate_delete = 0 AND reservation_ID = ?"),
                       {stay});
        if (!r)
            return {};
        QStringList out;
        for (const char* column : {"schargeamt", "totalamt", "discountamt", "netpayable"})
            out << r->money(QString::fromLatin1(column)).toString00();
        return out;
    }

    // The figures under the print's foot headings ("Amount Due", "Balance"), as the printed page reads;
    // empty where the print was not read.
    static QStringList printedFoot(const QString& pdf)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!text.waitForFinished())
            return {};
        const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("Amount Due")) &&
                lines[i].contains(QStringLiteral("Balance")))
                return lines[i + 1].split(u' ', Qt::SkipEmptyParts);
        return {};
    }
};

// The service charge typed, then a discount of the whole total: clearing the service charge would leave
// the discount above the total, and the key is refused there, in every bill kind, the entry kept. Saved
// then each way a clerk saves (by Alt+S the cursor is still in the service charge), the bill asks nothing
// but its print and stores the foot it shows.
TEST_P(BillFootTest, ADiscountAboveTheTotalIsRefusedWhereItArisesBeforeAnyQuestionOfTheSave)
{
    for (const Member& m : members()) {
        for (const Way way : {Way::Alt, Way::Button, Way::Enter}) {
            SCOPED_TRACE(std::string(m.name) + ", saved by " + wayName(way));
            const qint64 stay = stayOf(m);
            const auto w = openBill(*m.kind, stay);
            Clerk bill(*w);
            calculate(bill, QStringLiteral("101"));
            ASSERT_EQ(bill.get<QLabel>("lbl_reserid").text(), QString::number(stay));
            bill.fill("Txt_schargamt", QStringLiteral("500"));
            const QString total = text(bill, "txt_ttl_amt");
            bill.fill("txt_disc_amt", total);
            ASSERT_EQ(text(bill, "txt_netpayab"), QStringLiteral("0.00"));

            m_ui.clear();
            bill.fill("Txt_schargamt", QString());
            EXPECT_EQ(m_ui.texts(), QStringList{QString::fromLatin1(kAboveTheTotal)});
            EXPECT_EQ(bill.focusedName(), QStringLiteral("Txt_schargamt"));
            EXPECT_EQ(leadingNumber(text(bill, "Txt_schargamt")), 500);
            EXPECT_EQ(text(bill, "txt_ttl_amt"), total);
            EXPECT_EQ(text(bill, "txt_disc_amt"), total);
            EXPECT_EQ(text(bill, "txt_netpayab"), QStringLiteral("0.00"));
            EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));
            // A lower service charge is refused too, key by key (said once while the cursor stays).
            bill.retype(QStringLiteral("200"));
            EXPECT_EQ(leadingNumber(text(bill, "Txt_schargamt")), 500);
            EXPECT_EQ(text(bill, "txt_ttl_amt"), total);

            m_ui.clear();
            m_ui.answerNext(Answer::No); // "Do you want to print this Bill"
            press(bill, "Cmd_save", 's', way);
            EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Do you want to print this Bill")});
            EXPECT_EQ(storedFoot(stay),
                      (QStringList{QStringLiteral("500.00"), total, total, QStringLiteral("0.00")}));
            expectAuditClean();
        }
    }
}

// The in-house bill's check-out picker lowers its total: a discount of the whole total makes any earlier
// check-out one that would leave the discount above it. Stepped back a day by the clerk's arrow key, the
// picker is refused as it is left (by Tab, Enter or a click elsewhere) and, by Alt+S with the cursor still
// in it, before the save asks anything or works the bill out again: each time the picker is put back and
// the entries are kept, nothing stored. With the discount taken off, the same step is the clerk's to make
// and the bill is stored as worked out to it.
TEST_P(BillFootTest, ACheckOutThatWouldTakeTheTotalBelowTheDiscountIsRefusedAtThePicker)
{
    const Member inHouse = members()[1];
    ASSERT_EQ(inHouse.kind, &inHouseBillWindowKind());
    const qint64 stay = stayOf(inHouse);
    const auto w = openBill(*inHouse.kind, stay);
    Clerk bill(*w);
    calculate(bill, QStringLiteral("101"));
    ASSERT_EQ(bill.get<QLabel>("lbl_reserid").text(), QString::number(stay));
    auto& picker = bill.get<QDateTimeEdit>("DTP_chkout");
    const QDateTime out = picker.dateTime();
    ASSERT_EQ(out, at(5, 12));
    const QString total = text(bill, "txt_ttl_amt");
    bill.fill("txt_disc_amt", total);
    ASSERT_EQ(text(bill, "txt_netpayab"), QStringLiteral("0.00"));
    const auto stepBack = [&] {
        bill.tabTo("DTP_chkout").key(Qt::Key_Home).key(Qt::Key_Down);
        ASSERT_EQ(picker.dateTime(), at(4, 12));
    };

    struct Leaving
    {
        const char* name;
        std::function<void()> leave;
    };
    const Leaving ways[] = {
        {"Tab past its last part", [&] { bill.tab(7); }},
        {"Enter", [&] { bill.enter(); }},
        {"a click elsewhere", [&] { bill.click("Txt_descrip"); }},
        {"Alt+S", [&] { bill.alt('s'); }},
    };
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.name);
        stepBack();
        m_ui.clear();
        way.leave();
        EXPECT_EQ(m_ui.texts(), QStringList{QString::fromLatin1(kAboveTheTotal)});
        bill.comeBack();
        EXPECT_EQ(bill.focusedName(), QStringLiteral("DTP_chkout"));
        EXPECT_EQ(picker.dateTime(), out);
        EXPECT_EQ(text(bill, "txt_ttl_amt"), total);
        EXPECT_EQ(text(bill, "txt_disc_amt"), total);
        EXPECT_EQ(text(bill, "txt_netpayab"), QStringLiteral("0.00"));
        EXPECT_EQ(count("HotelBILL", QStringLiteral("reservation_ID = ?"), {stay}), 0);
    }

    bill.fill("txt_disc_amt", QString());
    stepBack();
    m_ui.clear();
    bill.enter();
    EXPECT_EQ(m_ui.texts(), QStringList());
    bill.alt('s');
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("The bill was worked out again for the check-out of "
                                         "04/Mar/2025 12:00:00 PM; look at it and save again")});
    const QString worked = text(bill, "txt_ttl_amt");
    EXPECT_LT(leadingNumber(worked), leadingNumber(total));
    m_ui.clear();
    m_ui.answerNext(Answer::Yes); // "Amount Recd is less than the due amount"
    m_ui.answerNext(Answer::No);  // "Do you want to print this Bill"
    bill.alt('s');
    EXPECT_EQ(storedFoot(stay),
              (QStringList{QStringLiteral("0.00"), worked, QStringLiteral("0.00"), worked}));
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN",
                    QStringLiteral("reservation_ID = ? AND reservation_realCHECKOUT = ?"), {stay, at(4, 12)}),
              1);
    expectAuditClean();
}

// The consolidated bill of two bills of 6000 each, each received in full. Its typed total stays above its
// discount as any bill's total does. A discount of 100.40 typed leaves 11900.00 payable and 100.00 owed
// back; a net payable of 11000 typed leaves 1000.00 owed back. The due follows at once, and the print,
// asked for each way a clerk asks (by Alt+P the cursor still in the box), prints the amount payable typed
// or worked out and the balance the window shows. Nothing is written.
TEST_P(BillFootTest, TheConsolidatedBillsDueAndPrintedBalanceFollowItsFoot)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the printed bill is not read";
    qputenv("FO_REPORTS_FOLDER", QByteArrayLiteral(FO_SOURCE_REPORTS));
    QList<qint64> stays;
    for (const qint64 room : {1, 2}) {
        qint64 guest = 0;
        const qint64 stay =
            addGuestStay({.room = room, .realIn = at(1, 14), .realOut = at(3, 10), .rate = 3000}, guest);
        db().exec(QStringLiteral(
                      "UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = 1 WHERE reservation_ID = ?"),
                  {stay});
        RoomBillDocument d = billDocument(stay, guest);
        ASSERT_EQ(d.net.netPayable.toString00(), QStringLiteral("6000.00"));
        d.mainReceipt = pending(QChar(161), 6000);
        d.mainReceipt.date = march(5);
        ASSERT_TRUE(std::holds_alternative<SavedBill>(RoomBillStore(db()).save(d, {m_setup, march(5)})));
        stays << stay;
    }
    expectAuditClean();
    const auto written = [this] {
        return QStringList{db().scalar(QStringLiteral("SELECT COUNT(*) FROM receipt_payment")).toString(),
                           db().scalar(QStringLiteral("SELECT SUM(discountamt) FROM HotelBILL")).toString()};
    };
    const QStringList before = written();

    struct Case
    {
        const char* box;
        const char* typed;
        Way way;
        const char* net;
        const char* due;
    };
    const Case cases[] = {
        {"txt_disc_amt", "100.40", Way::Alt, "11900.00", "-100.00"},
        {"txt_disc_amt", "100.40", Way::Button, "11900.00", "-100.00"},
        {"txt_netpayab", "11000", Way::Alt, "11000.00", "-1000.00"},
        {"txt_netpayab", "11000", Way::Enter, "11000.00", "-1000.00"},
    };
    {
        // Its total is typed at the foot: a total below the discount is refused at its key.
        BillWindow window(consolidatedBillWindowKind(), nullptr, stays);
        Clerk bill(window);
        bill.fill("txt_disc_amt", QStringLiteral("12000"));
        m_ui.clear();
        bill.fill("txt_ttl_amt", QStringLiteral("5"));
        EXPECT_EQ(m_ui.texts(), QStringList{QString::fromLatin1(kAboveTheTotal)});
        EXPECT_EQ(text(bill, "txt_ttl_amt"), QStringLiteral("12000.00"));
        EXPECT_EQ(text(bill, "txt_netpayab"), QStringLiteral("0.00"));
    }
    const QTemporaryDir folder;
    int printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " typed, printed by " + wayName(c.way));
        BillWindow window(consolidatedBillWindowKind(), nullptr, stays);
        Clerk bill(window);
        ASSERT_EQ(text(bill, "txt_ttl_amt"), QStringLiteral("12000.00"));
        ASSERT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));
        bill.fill(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(format00(leadingNumber(text(bill, "txt_netpayab"))), QString::fromLatin1(c.net));
        EXPECT_EQ(text(bill, "txtduebal"), QString::fromLatin1(c.due));

        const QString pdf = folder.filePath(QStringLiteral("bill%1.pdf").arg(++printed));
        m_ui.onModal(QStringLiteral("ReportPreview"), [&](QDialog& preview) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            Q_EMIT static_cast<QPrintPreviewDialog&>(preview).paintRequested(&printer);
            return int(QDialog::Rejected);
        });
        m_ui.answerNext(Answer::Yes); // "Print this Bill"
        press(bill, "Cmd_print", 'p', c.way);
        const QStringList foot = printedFoot(pdf);
        ASSERT_EQ(foot.size(), 8) << foot.join(u' ').toStdString();
        EXPECT_EQ(foot.mid(6), (QStringList{QString::fromLatin1(c.net), QString::fromLatin1(c.due)}));
    }
    qunsetenv("FO_REPORTS_FOLDER");
    EXPECT_EQ(written(), before);
    expectAuditClean();
}

FO_DB_TEST_SUITE(BillFootTest);

} // namespace
