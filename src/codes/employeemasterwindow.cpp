/*
 * Extends the record window with a department list whose choice is mirrored in two labels. A
 * change of the list looks up the department's name in the database, and both labels stay blank
 * when nothing is found. Loading and clearing repeat the lookup themselves, so the labels do not
 * depend on the list's change signal alone.
 */
#include "employeemasterwindow.h"

#include "outletstore.h"
#include "storeforms.h"

#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/widgetevents.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace {

const QString kDepartment = QStringLiteral("deptt_ID");

} // namespace

EmployeeMasterWindow::EmployeeMasterWindow(QWidget* parent) : MasterWindow(employeeMasterForm(), parent)
{
    m_departmentId = new QLabel(this);
    m_departmentId->setObjectName(QStringLiteral("lblDepartmentID"));
    m_departmentName = new QLabel(this);
    m_departmentName->setObjectName(QStringLiteral("lblDepartmentDescription"));
    addControlRow(QString(), m_departmentId);
    addControlRow(QString(), m_departmentName);
    auto* departments = static_cast<QComboBox*>(control(kDepartment));
    connect(departments, &QComboBox::currentIndexChanged, this, &EmployeeMasterWindow::FindEmployeeDetails);
    // A department is picked, never typed: every key but Enter (and Tab) is discarded.
    onWidgetEvent(departments, QEvent::KeyPress, [](QEvent* event) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != Qt::Key_Backtab;
    });
    // Called here because overrides of this class are reachable only after the base constructor
    // has finished.
    ClearFields();
}

FieldValues EmployeeMasterWindow::blankValues() const
{
    // The dates are kept for the next employee.
    FieldValues cleared = MasterWindow::blankValues();
    const FieldValues shown = values();
    for (const char* date : {"date_APPOINT", "date_leaving"})
        cleared[QString::fromLatin1(date)] = shown.value(QString::fromLatin1(date));
    return cleared;
}

void EmployeeMasterWindow::FindEmployeeDetails()
{
    const QVariant id = static_cast<QComboBox*>(control(kDepartment))->currentData();
    // Emptied first, so that no choice, an unknown id or a failed read leaves no stale department
    // on show.
    m_departmentId->clear();
    m_departmentName->clear();
    if (!id.isValid() || id.isNull())
        return;
    guardedCall([&] {
        if (const auto name = OutletStore::departmentName(gConnection(), id.toLongLong())) {
            m_departmentId->setText(QString::number(id.toLongLong()));
            m_departmentName->setText(*name);
        }
    });
}

void EmployeeMasterWindow::afterLoad(const StoredRecord&)
{
    // The department as it stands now: one deleted meanwhile shows no code.
    refillList(kDepartment);
    // The refilled list may end at the same index, which sends no signal, so the labels are
    // refreshed directly.
    FindEmployeeDetails();
}

void EmployeeMasterWindow::afterClear()
{
    FindEmployeeDetails();
}
