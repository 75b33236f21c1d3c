/*
 * Checks how a ledger account is found or made for a customer, supplier, guest or vendor.
 * CreatePartyLedger() looks for a tag made of the party's type and code, and if there is none it
 * can add an account from the party's master row, asking for another title when the name is taken.
 * The code and group of the account come back in the globals gPostingOrdNo and gPostingGCode, so
 * the tests read those right after each call. The chart starts with three seeded accounts, which
 * makes #4 the first new code.
 */
#include "ledgerfixture.h"

#include "ledger/partyledger.h"
#include "support/scriptedui.h"

#include "common/database.h"
#include "common/schema.h"

#include <thread>

namespace {

// Adds guest and vendor tables, a reader for the chart of accounts and scripted answers for the
// title prompts.
class PartyLedgerTest : public LedgerTest
{
protected:
    // The guest and vendor masters belong to other areas; the columns read here are enough.
    void registerTables() override
    {
        // The base call brings in the ledger tables; the two masters are then added to the same
        // catalogue, so that they are created with the rest.
        LedgerTest::registerTables();
        SchemaCatalogue& catalogue = SchemaCatalogue::global();
        TableDef guests(QStringLiteral("Mast_guest"));
        guests.integer(QStringLiteral("GUEST_NUM"));
        for (const char* c :
             {"GUEST_CODE", "G_TITLE", "G_FNAME", "G_MIDIT", "G_LNAME", "G_Street", "G_ADDRESS2", "G_CITY",
              "G_STATE", "G_ZIP", "G_COUNTRY", "G_PHONE1", "G_PHONE2"})
            guests.text(QString::fromLatin1(c));
        catalogue.add(guests.primaryKey({QStringLiteral("GUEST_NUM")}));
        TableDef vendors(QStringLiteral("Vendor"));
        vendors.integer(QStringLiteral("V_Id"));
        for (const char* c :
             {"V_code", "V_Name", "V_Address", "V_City", "V_Phone", "V_Fax", "V_state", "V_country"})
            vendors.text(QString::fromLatin1(c));
        catalogue.add(vendors.primaryKey({QStringLiteral("V_Id")}));
    }

    // Leaves the second address line blank, the third null and the fax empty. All three must end
    // up as null in the new account.
    void addCustomer(const QString& code, const QString& name)
    {
        db().exec(QStringLiteral(
                      "INSERT INTO Customers (c_code, c_name, addr1, addr2, addr3, phone, fax, stno, cstno) "
                      "VALUES (?, ?, 'MG Road', '  ', NULL, '555-1', '', 'ST-9', 'CST-9')"),
                  {code, name});
    }

    std::optional<Row> account(const QString& code)
    {
        return db().first(QStringLiteral("SELECT * FROM \"order\" WHERE ORDNO = ?"), {code});
    }

    int accounts() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"order\"")).toInt(); }

    // Supplies the queued prompt answers and records what was shown, so no test waits for a
    // person.
    ScriptedUi m_ui;
};

} // namespace

TEST_P(PartyLedgerTest, FindsAnExistingLedgerByItsTag)
{
    // The doubled quote is SQL escaping; the stored tag is cus::c'1. It matches the code C'1 once
    // that is in small letters, which also shows that a quote in a code does not break the lookup.
    db().exec(
        QStringLiteral("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM, PARCS) VALUES (7, '#7', 'x1', "
                       "'acme', 'cus::c''1')"));
    // An old value is planted so that the check below proves that the call replaced it.
    gPostingOrdNo = QStringLiteral("stale");
    // The type " C " has blanks and a capital, and still counts as customer.
    EXPECT_EQ(CreatePartyLedger(db(), QStringLiteral("C'1"), QStringLiteral("Acme"), QStringLiteral(" C "),
                                QString(), false, true),
              QStringLiteral("1"));
    EXPECT_EQ(gPostingOrdNo, QStringLiteral("#7"));
    EXPECT_EQ(gPostingGCode, QStringLiteral("x1"));
    EXPECT_EQ(accounts(), 4);

    // The last argument false means look but don't create. The account named acme is not taken for
    // this party, because the tag decides and not the name.
    EXPECT_EQ(CreatePartyLedger(db(), QStringLiteral("C2"), QStringLiteral("Acme"), QStringLiteral("c"),
                                QString(), false, false),
              QString());
    // A miss clears both globals; otherwise the caller could post to the account found before.
    EXPECT_TRUE(gPostingOrdNo.isEmpty());
    EXPECT_TRUE(gPostingGCode.isEmpty());
    EXPECT_EQ(accounts(), 4);
    EXPECT_TRUE(m_ui.messages().empty());
}

TEST_P(PartyLedgerTest, CreatesACustomerLedgerWithoutAGroup)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Acme Traders"));
    // The group NOSUCH doesn't exist, so the account goes under D31 instead of being refused.
    EXPECT_EQ(CreatePartyLedger(db(), QStringLiteral("C1"), QStringLiteral("Acme Traders"),
                                QStringLiteral("c"), QStringLiteral("NOSUCH"), true, true),
              QStringLiteral("1"));
    EXPECT_EQ(gPostingOrdNo, QStringLiteral("#4"));
    EXPECT_EQ(gPostingGCode, QStringLiteral("D31"));
    const auto row = account(QStringLiteral("#4"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("ORDID")), 4);
    // The row keeps its texts in small letters, while the global gives the group in capitals. Code
    // that compares the two has to allow for this.
    EXPECT_EQ(row->text(QStringLiteral("GCODE")), QStringLiteral("d31"));
    EXPECT_EQ(row->text(QStringLiteral("PARNAM")), QStringLiteral("acme traders"));
    EXPECT_EQ(row->text(QStringLiteral("PARCS")), QStringLiteral("cus::c1"));
    EXPECT_EQ(row->text(QStringLiteral("PARADD")), QStringLiteral("mg road"));
    // Blank and null address lines are both stored as null, and so is the empty fax further down.
    EXPECT_TRUE(row->isNull(QStringLiteral("PARADD1")));
    EXPECT_TRUE(row->isNull(QStringLiteral("PARADD2")));
    EXPECT_EQ(row->text(QStringLiteral("MAILNAM")), QStringLiteral("acme traders"));
    EXPECT_EQ(row->text(QStringLiteral("PHONE1")), QStringLiteral("555-1"));
    EXPECT_TRUE(row->isNull(QStringLiteral("FAX1")));
    // The customer has the number ST-9, but it is not copied. For a supplier the matching column
    // is filled.
    EXPECT_TRUE(row->isNull(QStringLiteral("STNO")));
    QString flags;
    // Joins the nine flags in the order listed, so one comparison covers them all: SALCR, PURCR
    // and CON are N, the others Y.
    for (const char* f : {"PAYCR", "PAYDR", "RECDR", "RECCR", "SALDR", "SALCR", "PURCR", "PURDR", "CON"})
        flags += row->text(QString::fromLatin1(f));
    EXPECT_EQ(flags, QStringLiteral("YYYYYNNYN"));
    // Found again by its tag.
    EXPECT_EQ(
        CreatePartyLedger(db(), QStringLiteral("c1"), QString(), QStringLiteral("c"), QString(), false, true),
        QStringLiteral("1"));
    EXPECT_EQ(gPostingOrdNo, QStringLiteral("#4"));
    EXPECT_EQ(accounts(), 4);
}

TEST_P(PartyLedgerTest, TwoWorkstationsMakeOneLedgerForAParty)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Acme Traders"));
    // Both sides ask for the same party with the same arguments; the connection is the one
    // difference.
    const auto make = [](Database& conn) {
        return CreatePartyLedger(conn, QStringLiteral("C1"), QStringLiteral("Acme Traders"),
                                 QStringLiteral("c"), QString(), false, true);
    };
    // The first workstation's save is still open when the second one asks for the same party.
    auto first = openSecondConnection();
    // Left open on purpose: the new account is not yet committed when the second connection
    // starts.
    Transaction tx(*first);
    ASSERT_EQ(make(*first), QStringLiteral("1"));
    // Copied now because the second call sets gPostingOrdNo as well.
    const QString made = gPostingOrdNo;
    QString result, code;
    const ConnectionSettings s = settings();
    // The thread opens a connection of its own, since the two sides must be separate sessions for
    // the database. If it can't open, result stays empty and the check after the join fails.
    std::thread other([&] {
        Database conn(s);
        if (!conn.open())
            return;
        try {
            result = make(conn);
            code = gPostingOrdNo;
        } catch (const DbError& e) {
            // An exception leaving the thread's function would end the whole program. Its text
            // goes into result instead, where the failing comparison shows it.
            result = QString::fromUtf8(e.what());
        }
    });
    // Gives the second connection time to reach its lookup while the first transaction is still
    // open. If it starts later than that, it finds the committed account and the results are the
    // same.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tx.commit();
    // result and code are written by the thread, so they may be read after the join and not
    // before.
    other.join();
    EXPECT_EQ(result, QStringLiteral("1"));
    EXPECT_EQ(code, made);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"order\" WHERE PARCS = ?"), {"cus::c1"}).toInt(),
        1);
}

TEST_P(PartyLedgerTest, CreatesASupplierLedgerUnderAGroup)
{
    // With the chart emptied, numbering starts again at #1.
    db().exec(QStringLiteral("DELETE FROM \"order\""));
    db().exec(QStringLiteral("INSERT INTO Suppliers (s_code, s_name, s_addr1, lst_no, cst_no) "
                             "VALUES ('S1', 'Fresh Farms', 'Lane 4', 'L-1', 'C-1')"));
    // The title is blank, so a name is made up and stored as suppliers1. The supplier's own name,
    // Fresh Farms, is not used.
    EXPECT_EQ(CreatePartyLedger(db(), QStringLiteral("S1"), QStringLiteral("  "), QStringLiteral("s"),
                                QStringLiteral("b01"), true, true),
              QStringLiteral("1"));
    EXPECT_EQ(gPostingOrdNo, QStringLiteral("#1"));
    EXPECT_EQ(gPostingGCode, QStringLiteral("B01"));
    const auto row = account(QStringLiteral("#1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("GCODE")), QStringLiteral("b01"));
    EXPECT_EQ(row->text(QStringLiteral("PARNAM")), QStringLiteral("suppliers1"));
    EXPECT_EQ(row->text(QStringLiteral("PARS")), QStringLiteral("sup::s1"));
    EXPECT_TRUE(row->isNull(QStringLiteral("MAILNAM")));
    // The tax numbers come from lst_no and cst_no and are put in small letters like the other
    // texts.
    EXPECT_EQ(row->text(QStringLiteral("STNO")), QStringLiteral("l-1"));
    EXPECT_EQ(row->text(QStringLiteral("CSTNO")), QStringLiteral("c-1"));
    // The flags a customer's account gets are left null for a supplier.
    EXPECT_TRUE(row->isNull(QStringLiteral("PAYCR")));
}

TEST_P(PartyLedgerTest, AsksForAnotherTitleWhileTheNameIsTaken)
{
    addCustomer(QStringLiteral("C2"), QStringLiteral("Cash"));
    // The first answer, Bank, is taken as well. That leads to a notice and a second prompt, where
    // Cash Two is free.
    m_ui.promptNext(QStringLiteral("Bank"));
    m_ui.promptNext(QStringLiteral("Cash Two"));
    CreatePartyLedger(db(), QStringLiteral("C2"), QStringLiteral("Cash"), QStringLiteral("c"), QString(),
                      false, true);
    EXPECT_EQ(account(QStringLiteral("#4"))->text(QStringLiteral("PARNAM")), QStringLiteral("cash two"));
    // The three texts show the loop in order: prompt, notice that Bank exists, and the same prompt
    // again.
    EXPECT_EQ(m_ui.texts(), QStringList({"Enter new ledger Title Or blank for auto generated name",
                                         "Ledger Title Bank exist. Enter Another title",
                                         "Enter new ledger Title Or blank for auto generated name"}));
    EXPECT_EQ(m_ui.messages()[0].title, QStringLiteral("Ledger Title"));

    // A blank answer and Cancel both take name and code run together, taken or not.
    m_ui.clear();
    m_ui.promptNext(QStringLiteral("  "));
    // Removes the account with this party's tag. Otherwise the call would find it and not ask for
    // a title at all, and the new account would not be #4.
    db().exec(QStringLiteral("DELETE FROM \"order\" WHERE ORDID = 4"));
    CreatePartyLedger(db(), QStringLiteral("C2"), QStringLiteral("Cash"), QStringLiteral("c"), QString(),
                      false, true);
    EXPECT_EQ(account(QStringLiteral("#4"))->text(QStringLiteral("PARNAM")), QStringLiteral("cashc2"));
    db().exec(QStringLiteral("DELETE FROM \"order\" WHERE ORDID = 4"));
    // Gives the made-up name cashc2 to another account before the next call, for which no answer
    // is queued.
    db().exec(QStringLiteral("UPDATE \"order\" SET PARNAM = 'cashc2' WHERE ORDID = 2"));
    CreatePartyLedger(db(), QStringLiteral("C2"), QStringLiteral("Cash"), QStringLiteral("c"), QString(),
                      false, true);
    // The made-up name is stored although another account now bears it, so names in the chart are
    // not unique.
    EXPECT_EQ(account(QStringLiteral("#4"))->text(QStringLiteral("PARNAM")), QStringLiteral("cashc2"));
}

TEST_P(PartyLedgerTest, GuestsAndVendorsAreFoundByTheCodesLeadingNumber)
{
    db().exec(
        QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_Street, G_ADDRESS2, G_CITY, G_STATE, G_ZIP, "
                       "G_COUNTRY, G_PHONE1) VALUES (12, '1 Sea View', 'Flat 2', 'Goa', 'GA', '403001', "
                       "'India', '98')"));
    // The code 12A reads guest 12, but the tag keeps the whole code, so 12A and 12 would be
    // different parties in the chart.
    CreatePartyLedger(db(), QStringLiteral("12A"), QStringLiteral("R Rao"), QStringLiteral("g"), QString(),
                      false, true);
    const auto row = account(QStringLiteral("#4"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("PARGH")), QStringLiteral("gue::12a"));
    // The address is packed into three lines: street with second address, then city, state and
    // zip, then the country.
    EXPECT_EQ(row->text(QStringLiteral("PARADD")), QStringLiteral("1 sea view flat 2"));
    EXPECT_EQ(row->text(QStringLiteral("PARADD1")), QStringLiteral("goa ga 403001"));
    EXPECT_EQ(row->text(QStringLiteral("PARADD2")), QStringLiteral("india"));

    // A vendor code without digits looks for key 0: no such vendor, nothing written.
    EXPECT_THROW(CreatePartyLedger(db(), QStringLiteral("x"), QStringLiteral("V"), QStringLiteral("v"),
                                   QString(), false, true),
                 std::runtime_error);
    // A type letter that stands for no kind of party is an invalid argument, unlike a known type
    // whose party is missing, which gives a runtime error.
    EXPECT_THROW(CreatePartyLedger(db(), QStringLiteral("1"), QStringLiteral("V"), QStringLiteral("z"),
                                   QString(), false, true),
                 std::invalid_argument);
    // The three seeded accounts and the guest's: neither failed call left a row behind.
    EXPECT_EQ(accounts(), 4);
}

TEST_P(PartyLedgerTest, InsertsALedgerUnderANamedGroup)
{
    // Finds the group by its name whatever the letter case. The quote in the title checks that it
    // reaches the database intact.
    EXPECT_TRUE(InsertLedgerUnderGroup(db(), QStringLiteral("Main O'Bank"), QStringLiteral("bank accounts")));
    const auto row = account(QStringLiteral("#4"));
    ASSERT_TRUE(row);
    // This path stores the group code and the title as they are written and puts MAILNAM in small
    // letters, whereas CreatePartyLedger() also lowers the group and the title.
    EXPECT_EQ(row->text(QStringLiteral("GCODE")), QStringLiteral("B01"));
    EXPECT_EQ(row->text(QStringLiteral("PARNAM")), QStringLiteral("Main O'Bank"));
    EXPECT_EQ(row->text(QStringLiteral("MAILNAM")), QStringLiteral("main o'bank"));
    // Without a tag the account belongs to no party, so a lookup by party code will not find it.
    EXPECT_TRUE(row->isNull(QStringLiteral("PARCS")));
    EXPECT_EQ(row->text(QStringLiteral("PAYCR")), QStringLiteral("y"));
    EXPECT_EQ(row->text(QStringLiteral("SALDR")), QStringLiteral("n"));

    // An unknown group is refused here with false and no row, where CreatePartyLedger() falls back
    // to another group.
    EXPECT_FALSE(InsertLedgerUnderGroup(db(), QStringLiteral("Other"), QStringLiteral("No Such Group")));
    EXPECT_EQ(accounts(), 4);
}

FO_DB_TEST_SUITE(PartyLedgerTest);
