#include "chargesfixture.h"

#include "charges/miscbillstore.h"
#include "charges/miscbillwindow.h"
#include "charges/telephoneimportwindow.h"

#include "ledger/postingsetup.h"
#include "shell/commandhandover.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using FormTest::find;
using FormTest::type;

class MiscBillWindowTest : public ChargesTest
{
protected:
    void SetUp() override
    {
        ChargesTest::SetUp();
        gActiveChannelId = 2;
        gActiveChannelCode = QStringLiteral("LAU");
        gActiveChannelName = QStringLiteral("Laundary");
    }

    void TearDown() override
    {
        gActiveChannelId = 0;
        gActiveChannelCode.clear();
        gActiveChannelName.clear();
        ChargesTest::TearDown();
    }

    void click(QWidget& w, const char* name) { find<QPushButton>(w, name)->click(); }

    // Picks the outlet's first listed item and adds it with the quantity.
    void addLine(MiscBillWindow& w, const char* quantity)
    {
        click(w, "cmdFSearch");
        w.pickListedItem(0);
        type(w, "txtQuantity", QString::fromLatin1(quantity));
        click(w, "Command10");
    }

    qint64 count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toLongLong(); }

    ScriptedUi m_ui;
};

TEST_P(MiscBillWindowTest, SaveChecksInOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(MiscBillWindow&)> arrange;
        const char* notice;
    };
    const Case cases[] = {
        {"room service without a stay",
         [&](MiscBillWindow& w) {
             w.setMode(MiscBillMode::RoomService);
             type(w, "txtBookNo", QStringLiteral("x"));
         },
         "Date and time is not proper with guest check in/out date"},
        {"book number with a point", [&](MiscBillWindow& w) { type(w, "txtBookNo", QStringLiteral("12.5")); },
         "Misc Book No IS NOT NUMERIC"},
        {"card without a number", [&](MiscBillWindow& w) { w.setMode(MiscBillMode::CreditCard); },
         "Credit card number should not be blank"},
        {"no lines", [&](MiscBillWindow&) {}, "Please enter detail records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiscBillWindow w(MiscBillWindow::Kind::Current);
        c.arrange(w);
        if (QByteArray(c.name) != "no lines")
            addLine(w, "1");
        m_ui.clear();
        click(w, "cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QString::fromLatin1(c.notice));
        EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 0);
    }
}

TEST_P(MiscBillWindowTest, ARolledBackSaveKeepsTheEntries)
{
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = '2'"));
    MiscBillWindow w(MiscBillWindow::Kind::Current);
    addLine(w, "1");
    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Sorry, Can't save Record"));
    EXPECT_EQ(find<QTableWidget>(w, "MSflx_toDOevents")->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 0);
}

TEST_P(MiscBillWindowTest, CallFileIsImportedAndBrowsed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("03/05 020410204 01 *0441234567890    10/15/30 10:17:02 00/01/32\n");
    file.close();
    TelephoneImportWindow w;
    m_ui.chooseFileNext(path);
    click(w, "cmd_telep_import");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Data import Complete"));
    click(w, "cmdnext");
    EXPECT_EQ(find<QLineEdit>(w, "txtteleid")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(w, "txttelno")->text(), QStringLiteral("044123456"));
    EXPECT_EQ(find<QLabel>(w, "Telephone")->text(), QStringLiteral("STD/ISD"));
    click(w, "cmdnext");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("No record Found"));
}

FO_DB_TEST_SUITE(MiscBillWindowTest);

} // namespace
