#include "outletsfixture.h"

#include "codes/employeemasterwindow.h"
#include "codes/handoffs.h"
#include "codes/outletforms.h"
#include "codes/storeforms.h"
#include "codes/wastewindow.h"
#include "common/clock.h"

#include <QDateTimeEdit>
#include <QLabel>

namespace {

class StoresTest : public OutletsTest
{
protected:
    qint64 addMaterial(const QString& code, double quantity)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO Raw_Material_kitchen (I_Code, I_Name, Quantity) VALUES (?, ?, ?)"),
            {code, code + QStringLiteral(" name"), quantity}, QStringLiteral("Raw_material_ID"));
    }
};

} // namespace

TEST_P(StoresTest, VendorPickerHandsBackKeyCodeAndName)
{
    MasterWindow w(vendorMasterForm());
    type(w, "txtVendorCode", QStringLiteral(" V1 "));
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{"Name should not be blank"});
    type(w, "txtVendorName", QStringLiteral("Fresh Farms"));
    type(w, "txtVendorAdvance", QStringLiteral("-50"));
    m_ui.clear();
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    const Row vendor = row(QStringLiteral("SELECT * FROM Vendor"));
    EXPECT_EQ(vendor.real(QStringLiteral("v_advance")), -50.0);
    EXPECT_EQ(vendor.text(QStringLiteral("v_city")), QString());

    auto search = makeVendorSearch();
    auto& pick = static_cast<PickDialog&>(*search);
    pick.grid()->setCurrentCell(0, 1);
    ASSERT_TRUE(pick.selectRow());
    EXPECT_EQ((QStringList{gPickedVendorId, gPickedVendorCode, gPickedVendorName}),
              (QStringList{QString::number(vendor.integer(QStringLiteral("v_id"))), "V1", "Fresh Farms"}));

    // A user without the modify right is refused the update.
    gUserLevel = QStringLiteral("user");
    db().exec(QStringLiteral(
        "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
        "per_view, per_del, per_print) VALUES (1, 7, 'frm_teno_VendorMaster', 1, 0, 1, 1, 1)"));
    w.LoadPickedRecord();
    m_ui.clear();
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{"User don't have permission of Modify records"});
}

TEST_P(StoresTest, EmployeeSalaryDepartmentAndLeavingDate)
{
    db().exec(
        QStringLiteral("INSERT INTO department (depttCODE, depttname) VALUES ('KIT', 'Kitchen staff')"));
    const qint64 kitchen =
        row(QStringLiteral("SELECT deptt_ID FROM department")).integer(QStringLiteral("deptt_ID"));
    EmployeeMasterWindow w;
    type(w, "txtEmpCode", QStringLiteral("E1"));
    type(w, "txtEmpName", QStringLiteral("Asha"));
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{"Department id should not be blank"});
    choose(w, "cmbEmpDepartmentId", QStringLiteral("KIT"));
    EXPECT_EQ(find<QLabel>(w, "lblDepartmentID")->text(), QString::number(kitchen));
    EXPECT_EQ(find<QLabel>(w, "lblDepartmentDescription")->text(), QStringLiteral("Kitchen staff"));

    struct Case
    {
        const char* code;
        const char* salary;
        const char* shown;
    };
    for (const Case& c : {Case{"E1", "15000", "15000.00"}, Case{"E2", "", "0.00"}}) {
        SCOPED_TRACE(c.code);
        m_ui.clear();
        type(w, "txtEmpCode", QString::fromLatin1(c.code));
        type(w, "txtEmpName", QStringLiteral("Asha"));
        choose(w, "cmbEmpDepartmentId", QStringLiteral("KIT"));
        type(w, "txtEmpSalary", QString::fromLatin1(c.salary));
        w.save();
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
        const Row e = row(QStringLiteral("SELECT * FROM employee WHERE Employee_CODE = ?"), {c.code});
        EXPECT_TRUE(e.isNull(QStringLiteral("date_leaving")));
        EXPECT_EQ(e.integer(QStringLiteral("deptt_ID")), kitchen);
        pickOnModal("frm_teno_EmployeeSearch", QString::fromLatin1(c.code));
        w.search();
        EXPECT_EQ(find<QLineEdit>(w, "txtEmpSalary")->text(), QString::fromLatin1(c.shown));
        w.refresh();
    }

    // A department gone shows no code, and the save asks for one.
    db().exec(QStringLiteral("DELETE FROM department"));
    pickOnModal("frm_teno_EmployeeSearch", QStringLiteral("E1"));
    w.search();
    EXPECT_TRUE(find<QComboBox>(w, "cmbEmpDepartmentId")->currentText().isEmpty());
    EXPECT_TRUE(find<QLabel>(w, "lblDepartmentID")->text().isEmpty());
}

TEST_P(StoresTest, RawMaterialPriceAndItsWasteGuard)
{
    MasterWindow w(rawMaterialForm());
    type(w, "txtItemCode", QStringLiteral("RICE"));
    type(w, "txtItemName", QStringLiteral("Rice"));
    type(w, "txtPrice", QStringLiteral("12.5"));
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    pickOnModal("frm_teno_RawMaterialKitchenSearch", QStringLiteral("RICE"));
    w.search();
    EXPECT_EQ(find<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("12.50"));
    EXPECT_EQ(find<QLineEdit>(w, "txtQuantity")->text(), QStringLiteral("0"));

    const qint64 rice = row(QStringLiteral("SELECT Raw_material_ID FROM Raw_Material_kitchen"))
                            .integer(QStringLiteral("Raw_material_ID"));
    const qint64 waste = db().insertReturningKey(
        QStringLiteral("INSERT INTO Waste (Raw_material_ID, Waisted_Quantity) VALUES (?, 1)"), {rice},
        QStringLiteral("waste_id"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.deleteRecord();
    EXPECT_EQ(
        m_ui.lastText(),
        QStringLiteral("Cannot delete records, entry exist\nIn use by: Waste Master: entry %1").arg(waste));
}

TEST_P(StoresTest, WasteWritesOffTheTypedMaterialAtItsTime)
{
    const qint64 rice = addMaterial(QStringLiteral("RICE"), 40);
    addMaterial(QStringLiteral("DAL"), 10);
    Clock::freeze(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    WasteMasterWindow w;
    auto* materials = find<QComboBox>(w, "cmbRawMaterialId");
    EXPECT_EQ(find<QDateTimeEdit>(w, "DTPWDate")->dateTime(), QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{"Select Item First"});
    materials->setEditText(QStringLiteral("nope"));
    w.save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Item First"));

    // Typed, never picked: the material the list shows is written off.
    m_ui.clear();
    materials->setEditText(QStringLiteral(" rice "));
    find<QDateTimeEdit>(w, "DTPWDate")->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(18, 5)));
    type(w, "txtWastedQuantity", QStringLiteral("2.5"));
    Clock::freeze(QDateTime(QDate(2024, 5, 6), QTime(18, 30)));
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    const Row waste = row(QStringLiteral("SELECT * FROM Waste"));
    EXPECT_EQ(waste.integer(QStringLiteral("Raw_material_ID")), rice);
    EXPECT_EQ(waste.dateTime(QStringLiteral("Wdate")), QDateTime(QDate(2024, 5, 6), QTime(18, 5)));
    EXPECT_EQ(waste.real(QStringLiteral("Waisted_Quantity")), 2.5);
    EXPECT_EQ(
        row(QStringLiteral("SELECT Quantity FROM Raw_Material_kitchen WHERE Raw_material_ID = ?"), {rice})
            .real(QStringLiteral("Quantity")),
        40.0);
    // Cleared: the date box shows the time again.
    EXPECT_EQ(find<QDateTimeEdit>(w, "DTPWDate")->dateTime(), QDateTime(QDate(2024, 5, 6), QTime(18, 30)));

    // The picker lists it by time and loads it back.
    m_ui.onModal(QStringLiteral("frm_teno_WasteMasterSearch"), [&](QDialog& dialog) {
        auto& pick = static_cast<PickDialog&>(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Waste Master Search"));
        EXPECT_EQ(column(pick, 3), QStringList{"06/May/2024 18:05:00"});
        pick.grid()->setCurrentCell(0, 1);
        return pick.selectRow() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    w.search();
    EXPECT_EQ(materials->currentText(), QStringLiteral("RICE"));
    EXPECT_EQ(find<QLabel>(w, "lblRawCaption")->text(), QStringLiteral("RICE name"));
    EXPECT_EQ(find<QDateTimeEdit>(w, "DTPWDate")->dateTime(), QDateTime(QDate(2024, 5, 6), QTime(18, 5)));
    // "&Delete" does nothing.
    find<QPushButton>(w, "cmdDelete")->click();
    EXPECT_TRUE(db().first(QStringLiteral("SELECT * FROM Waste")).has_value());
}

TEST_P(StoresTest, AccountingOutletKeepsItsChannelAccountsAndFlags)
{
    addAccount(10, QStringLiteral("A10"), QStringLiteral("Sales"));
    MasterWindow w(outletMasterForm());
    type(w, "txtOutLetCode", QStringLiteral("O1"));
    type(w, "txtOutLetName", QStringLiteral("Restaurant"));
    choose(w, "cmbChannelId", QStringLiteral("Room Service"));
    choose(w, "cmbOutletDues", QStringLiteral("Sales"));
    find<QCheckBox>(w, "chkFood")->setChecked(true);
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    db().exec(QStringLiteral("UPDATE outletmaster SET PriceIncST = NULL"));
    const Row outlet = row(QStringLiteral("SELECT * FROM outletmaster"));
    EXPECT_EQ(outlet.integer(QStringLiteral("outletid")), 1);
    EXPECT_EQ(outlet.integer(QStringLiteral("channelid")), 5);
    EXPECT_EQ(outlet.text(QStringLiteral("AccOutletDues")), QStringLiteral("A10"));
    EXPECT_TRUE(outlet.isNull(QStringLiteral("AccSales")));
    EXPECT_EQ(outlet.integer(QStringLiteral("FreeFoodVoucher")), 1);
    pickOnModal("frm_teno_OutLetMasterSearch", QStringLiteral("O1"));
    w.search();
    EXPECT_TRUE(find<QCheckBox>(w, "chkIncst")->isChecked()) << "a Null flag loads ticked";
    EXPECT_FALSE(find<QCheckBox>(w, "chkSystem")->isChecked());
    EXPECT_EQ(find<QComboBox>(w, "cmbChannelId")->currentText(), QStringLiteral("Room Service"));
    // Named by an accounting outlet, the sales outlet stays; the accounting outlet is named.
    EXPECT_EQ(InUse(db(), channelMasterForm()).deleteHolder(5, {}),
              QStringLiteral("Outlet Master: O1 (Restaurant)"));
}

FO_DB_TEST_SUITE(StoresTest);
