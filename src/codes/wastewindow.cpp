/*
 * Adds a raw material list and two labels to the general master window and keeps them in step with
 * the record being edited. The list holds codes while the record stores a key, so the code is
 * looked up when picked and again when saved. On saving, validate must run before beforeSave,
 * because it sets the m_material that beforeSave writes into the record. Loading goes the other
 * way, from the stored key to code and name.
 */
#include "wastewindow.h"

#include "handoffs.h"
#include "outletstore.h"
#include "storeforms.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/handoffpickdialog.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

namespace {

const QString kMaterial = QStringLiteral("Raw_material_ID");
const QString kDate = QStringLiteral("Wdate");

} // namespace

WasteMasterWindow::WasteMasterWindow(QWidget* parent) : MasterWindow(wasteMasterForm(), parent)
{
    m_materials = new QComboBox(this);
    m_materials->setObjectName(QStringLiteral("cmbRawMaterialId"));
    m_materials->setEditable(true);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lblRawCaption"));
    m_id = new QLabel(this);
    m_id->setObjectName(QStringLiteral("lblRawIdCaption"));
    m_id->hide();
    addControlRow(QStringLiteral("Raw Material : "), m_materials);
    addControlRow(QString(), m_name);
    addControlRow(QString(), m_id);
    connect(m_materials, &QComboBox::activated, this, &WasteMasterWindow::FindRawMaterialDetails);
    // Filling and clearing come last because FillRawMaterial and afterClear use the list and
    // labels made above.
    FillRawMaterial();
    ClearFields();
}

void WasteMasterWindow::FillRawMaterial()
{
    m_materials->clear();
    guardedCall([this] { m_materials->addItems(OutletStore::rawMaterialCodes(gConnection())); });
    // Qt selects the first entry when items are added to an empty combo box; this undoes it, so no
    // material appears chosen.
    m_materials->setCurrentIndex(-1);
}

void WasteMasterWindow::FindRawMaterialDetails()
{
    m_name->clear();
    m_id->clear();
    guardedCall([this] {
        if (const auto material = OutletStore::rawMaterialByCode(gConnection(), m_materials->currentText())) {
            m_id->setText(QString::number(material->first));
            m_name->setText(material->second);
        }
    });
}

FieldValues WasteMasterWindow::blankValues() const
{
    FieldValues cleared = MasterWindow::blankValues();
    // Read at each call, so every blank entry starts with the current time and not the time the
    // window was opened.
    cleared[kDate] = Clock::now();
    return cleared;
}

bool WasteMasterWindow::validate()
{
    // The material the list shows when saved, whether picked or typed.
    const auto material = guardedCall(
        [this] { return OutletStore::rawMaterialByCode(gConnection(), m_materials->currentText()); });
    // There are two levels to test: the outer one is empty when the guarded read gave no result,
    // the inner one when the code is blank or unknown. Either stops the save.
    if (!material || !*material) {
        ui().notice(QStringLiteral("Select Item First"));
        m_materials->setFocus();
        return false;
    }
    m_material = (*material)->first;
    m_id->setText(QString::number(m_material));
    m_name->setText((*material)->second);
    return true;
}

void WasteMasterWindow::beforeSave(FieldValues& values)
{
    values[kMaterial] = m_material;
}

void WasteMasterWindow::afterLoad(const StoredRecord& record)
{
    const qint64 id = record.values.value(kMaterial).toLongLong();
    // Emptied before the lookup, so a material that is not found leaves blanks and not the details
    // of the previous record.
    m_materials->setEditText(QString());
    m_name->clear();
    m_id->clear();
    guardedCall([&] {
        if (const auto material = OutletStore::rawMaterialById(gConnection(), id)) {
            m_materials->setEditText(material->first);
            m_name->setText(material->second);
            m_id->setText(QString::number(id));
        }
    });
    control(QStringLiteral("Waisted_Quantity"))->setFocus();
}

void WasteMasterWindow::afterClear()
{
    m_materials->setCurrentIndex(-1);
    m_materials->setEditText(QString());
    m_name->clear();
    m_id->clear();
    m_material = 0;
}

std::unique_ptr<QDialog> makeWasteSearch(QWidget* parent)
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_WasteMasterSearch");
    setup.caption = QStringLiteral("Waste Master Search");
    setup.gridName = QStringLiteral("MSFlexGridWaste");
    setup.columns =
        pickColumns(QStringLiteral("^S. No.|^Item Code|^Item Name|^Waste Date|^Waste Qty|Item Id|Waste Id"));
    // The query is ignored, so every listing shows all entries in time order.
    setup.source = [](const PickQuery&) { return OutletStore::wasteRows(gConnection()); };
    setup.searchBoxes = {{QStringLiteral("txtCode"), QString()},
                         {QStringLiteral("txtDescription"), QString()}};
    auto dialog = std::make_unique<HandOffPickDialog>(std::move(setup), &gPickedWasteId, parent);
    // Column 0 is the serial number, so the fifth cell of wasteRows stands in column 5. The
    // entry's own key, which the pick hands back, has the column after it.
    dialog->grid()->setColumnHidden(5, true); // the material's id
    return dialog;
}
