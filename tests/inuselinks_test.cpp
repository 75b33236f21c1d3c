/*
 * Seeds one small hotel whose rows all point at the same few masters, then walks the links in the
 * global InUseLinks and asks InUse, for each one that blocks a delete, which record holds the
 * master's row. Two maps drive the comparison: one gives the key to ask about by master table, the
 * other the expected text by referring table. The links come from the registry and not from a list
 * here, so a blocking link whose tables are absent from the maps fails the test.
 */
#include "common/inuselinks.h"
#include "common/recordform.h"
#include "programareas.h"
#include "shell/commandhandover.h"
#include "support/dbtest.h"

#include <QDateTime>

#include <map>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stay in QString's own namespace,
// the global one; inside the unnamed namespace below it would not be found and failures would fall
// back to generic printing.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Every use the program registers, on a database where one row of each referring table names the
// same masters' rows.
class InUseNamesTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        registerProgramAreas();
    }

    // The SQL is read as Latin-1, so keep its text within that range and bind other values through
    // params.
    void run(const char* sql, const SqlParams& params = {}) { db().exec(QString::fromLatin1(sql), params); }
};

// The time of day is deliberate: the expected names show only 05/Mar/2025, so a name that let
// 18:05 through would fail.
const QDateTime kDay(QDate(2025, 3, 5), QTime(18, 5));

} // namespace

// Each registered use of a row names the record that holds it as that record's window shows it, so a
// refused delete tells the clerk where to look.
TEST_P(InUseNamesTest, EveryRegisteredUseNamesTheRecordThatHoldsTheRow)
{
    const QString receipt(VoucherKind::Received);
    const QString walkIn(QChar(char16_t(161)));
    const QString storeReceipt(QChar(char16_t(160)));
    run("INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE) VALUES (7, 'STD')");
    run("INSERT INTO room_number (room_number_ID, room_number_number, RM_TYPE_ID) VALUES (1, '101', 7)");
    // A valid date with a null QTime becomes midnight. The tariff's name shows its code 14 and
    // both ends of the period.
    run("INSERT INTO ROOM_TARRIF (Room_tarrif_id, Room_tarrif_CODE, room_number_ID, frm_date, to_date) "
        "VALUES "
        "(1, 14, 1, ?, ?)",
        {QDateTime(QDate(2025, 3, 1), QTime()), QDateTime(QDate(2025, 3, 31), QTime())});
    run("INSERT INTO Company_guest (CGuest_num) VALUES (31)");
    run("INSERT INTO Mast_guest (GUEST_NUM, GUEST_CODE, G_FNAME, G_LNAME, CGuest_num) VALUES "
        "(21, 'G9', 'Fay', 'Nair', 31)");
    // Key 11 and number 12 differ, so a name built from the key would not match "Walk In No. 12,
    // room 101". Company 31 stands in both CGuest_num and Comp_NUM, so a link through either
    // column finds this stay.
    run("INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, reservation_NUMBER, "
        "tag_reserv_chkin_walkin, "
        "room_number_ID, GUEST_NUM, CGuest_num, Comp_NUM) VALUES (11, 12, ?, 1, 21, 31, 31)",
        {walkIn});
    run("INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, reservation_ID, ChannelId) VALUES (1, "
        "11, 5)");
    run("INSERT INTO RESERVATION_OUTLETBILL (reserv_sep_id, reservation_ID, ChannelId) VALUES (1, 11, 5)");
    // Menu row 3 plays both parts: it refers to channel 5 and is itself the master that the
    // ticket, recipe and service rows refer to.
    run("INSERT INTO menu (food_ID, food_Code, food_Name, channelid) VALUES (3, 'TEA', 'Tea', 5)");
    run("INSERT INTO Misc_items (Misc_items_ID, Misc_items_Code, Misc_items_Name, channelid) VALUES "
        "(6, 'EB', 'Extra bed', 5)");
    run("INSERT INTO outletmaster (outletid, outletcode, outletName, channelid) VALUES (1, 'OUT', 'Front', "
        "5)");
    run("INSERT INTO KOT (KOT_id, Kot_No, Kdate, ChannelID, reservation_ID, GUEST_NUM) VALUES "
        "(1, 12, ?, 5, 11, 21)",
        {kDay});
    run("INSERT INTO KOT_details (KOT_ID, Food_Id) VALUES (1, 3)");
    // No raw material 9 is inserted; the question starts from the referring row, so the master's
    // key alone is enough. The same holds for channel 5, vendor 4, expense head 8 and job 2.
    run("INSERT INTO KOTConsumption_detail (KOT_ID, Raw_material_ID) VALUES (1, 9)");
    run("INSERT INTO Misc_exp (Misc_exp_ID, Misc_exp_No, Kdate, ChannelId, reservation_ID, GUEST_NUM) VALUES "
        "(1, 5, ?, 5, 11, 21)",
        {kDay});
    run("INSERT INTO Misc_exp_details (Misc_exp_ID, Misc_items_Id) VALUES (1, 6)");
    run("INSERT INTO Receipe_BOM (receipe_id, Food_Id) VALUES (1, 3)");
    // This row is named two steps away: raw material 9 leads to recipe 1, whose food 3 gives
    // "Recipe of Menu Master: TEA (Tea)".
    run("INSERT INTO Receipe_BOM_detail (receipe_id, Raw_material_ID) VALUES (1, 9)");
    run("INSERT INTO Store_Receipt (Receipt_Voucher_iD, char_iss_rec, Receipt_Voucher_No, Pdate, V_Id) "
        "VALUES "
        "(1, ?, 'R7', ?, 4)",
        {storeReceipt, kDay});
    run("INSERT INTO Store_recpt_detail (Receipt_Voucher_iD, Raw_material_ID) VALUES (1, 9)");
    // No key is given here, yet the expected name says "entry 1", so this must stay the first
    // Waste row that the database numbers.
    run("INSERT INTO Waste (Raw_material_ID, Wdate) VALUES (9, ?)", {kDay});
    run("INSERT INTO housekeep_jobs_defined (housekeep_job_allot_id, room_number_ID, "
        "HouseKeepingJob_code_id, "
        "date_of_job) VALUES (1, 1, 2, ?)",
        {kDay});
    run("INSERT INTO wakeup (reservation_ID) VALUES (11)");
    run("INSERT INTO RESERVATION_SERVICES (reservation_ID, FOOD_ID) VALUES (11, 3)");
    run("INSERT INTO PE_exp (PE_exp_ID, PE_exp_No, Kdate, v_ID) VALUES (1, 3, ?, 4)", {kDay});
    run("INSERT INTO PE_exp_details (PE_exp_ID, Exp_id) VALUES (1, 8)");
    // Two vouchers name the same rows: the first by its key is named.
    for (const auto& [id, number] : {std::pair{2, 7}, std::pair{1, 6}})
        run("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, Rdate, GUEST_NUM, V_Id, "
            "reservation_ID) VALUES (?, ?, ?, ?, 21, 4, 11)",
            {id, number, receipt, kDay});
    // The name takes its number from ADV_id, 2, and not from the row's key, 1.
    run("INSERT INTO Advance_entry (ADV_entry_id, ADV_id, ADVdate, GUEST_NUM, reservation_ID) VALUES "
        "(1, 2, ?, 21, 11)",
        {kDay});

    // The master rows the uses name, by master table.
    const std::map<QString, qint64> held = {
        {QStringLiteral("channelmaster"), 5}, {QStringLiteral("company_guest"), 31},
        {QStringLiteral("expense_head"), 8},  {QStringLiteral("housekeepingjob"), 2},
        {QStringLiteral("mast_guest"), 21},   {QStringLiteral("menu"), 3},
        {QStringLiteral("misc_items"), 6},    {QStringLiteral("raw_material_kitchen"), 9},
        {QStringLiteral("room_number"), 1},   {QStringLiteral("room_type"), 7},
        {QStringLiteral("vendor"), 4},        {QStringLiteral("reservation_checkin_walkin"), 11}};
    const QString stay = QStringLiteral("Walk In No. 12, room 101");
    const QString kot = QStringLiteral("KOT No. 12 of 05/Mar/2025");
    const QString miscBill = QStringLiteral("Misc Bill No. 5 of 05/Mar/2025");
    const QString recipe = QStringLiteral("Recipe of Menu Master: TEA (Tea)");
    const QString store = QStringLiteral("Store Receipt No. R7 of 05/Mar/2025");
    const QString expense = QStringLiteral("Expense No. 3 of 05/Mar/2025");
    // The name of each referring table's row.
    const std::map<QString, QString> names = {
        {QStringLiteral("reservation_checkin_walkin"), stay},
        {QStringLiteral("reservationfreelimit"), stay},
        {QStringLiteral("reservation_outletbill"), stay},
        {QStringLiteral("reservation_services"), stay},
        {QStringLiteral("wakeup"), QStringLiteral("Wake Up Call of ") + stay},
        {QStringLiteral("kot"), kot},
        {QStringLiteral("kot_details"), kot},
        {QStringLiteral("kotconsumption_detail"), kot},
        {QStringLiteral("misc_exp"), miscBill},
        {QStringLiteral("misc_exp_details"), miscBill},
        {QStringLiteral("receipe_bom"), recipe},
        {QStringLiteral("receipe_bom_detail"), recipe},
        {QStringLiteral("store_receipt"), store},
        {QStringLiteral("store_recpt_detail"), store},
        {QStringLiteral("pe_exp"), expense},
        {QStringLiteral("pe_exp_details"), expense},
        {QStringLiteral("receipt_payment"), QStringLiteral("Receipt No. 6 of 05/Mar/2025")},
        {QStringLiteral("advance_entry"), QStringLiteral("Advance No. 2 of 05/Mar/2025")},
        {QStringLiteral("mast_guest"), QStringLiteral("Guest Master: G9 (Fay Nair)")},
        {QStringLiteral("room_number"), QStringLiteral("Room Number Master: 101")},
        {QStringLiteral("room_tarrif"), QStringLiteral("Room Tariff Master: 14, 01/Mar/2025 to 31/Mar/2025")},
        {QStringLiteral("menu"), QStringLiteral("Menu Master: TEA (Tea)")},
        {QStringLiteral("misc_items"), QStringLiteral("Misc Head Master: EB (Extra bed)")},
        {QStringLiteral("outletmaster"), QStringLiteral("Outlet Master: OUT (Front)")},
        {QStringLiteral("waste"), QStringLiteral("Waste Master: entry 1 of 05/Mar/2025")},
        {QStringLiteral("housekeep_jobs_defined"),
         QStringLiteral("Housekeeping job of 05/Mar/2025, room 101")}};

    // One blank form serves for all masters, so the expected names cannot depend on a particular
    // master's form.
    const RecordForm anyMaster;
    InUse uses(db(), anyMaster);
    int checked = 0;
    for (const InUseLink& link : InUseLinks::global().all()) {
        // Links with another effect are passed over, so their tables need no entry in the maps.
        if (link.effect != InUseLink::Effect::BlocksDelete)
            continue;
        SCOPED_TRACE(
            (link.table + u'.' + link.column + QStringLiteral(" -> ") + link.masterTable).toStdString());
        // Both lookups lower the table name, so the map keys must be written in lower case
        // whatever spelling the registration uses.
        const auto value = held.find(link.masterTable.toLower());
        const auto name = names.find(link.table.toLower());
        // These two must be fatal checks: the lines below dereference both iterators.
        ASSERT_NE(value, held.end()) << "no row of the master in the fixture";
        ASSERT_NE(name, names.end()) << "no name expected of the referring table";
        EXPECT_TRUE(InUseLinks::global().names(link.table));
        // If no holder is found, "nothing" is compared instead, so the failure shows the name that
        // was expected.
        EXPECT_EQ(uses.holder(link, value->second).value_or(QStringLiteral("nothing")), name->second);
        ++checked;
    }
    // Guards against a hollow pass: with few or no links registered the loop would check little
    // and still succeed. At least 31 blocking links must have been compared.
    EXPECT_GT(checked, 30);
}

FO_DB_TEST_SUITE(InUseNamesTest);
