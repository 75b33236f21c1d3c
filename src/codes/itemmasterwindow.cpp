/*
 * Runs one item window over two forms, chosen by kind, for the outlet that was active when it
 * opened. For a menu item the name is derived from the code, both when the code box loses the
 * focus and again just before saving. The extra checks and save adjustments apply to menu items
 * only; misc items keep the outlet picked in the list. The search hands the outlet to its dialog
 * through a shared value filled just for that call.
 */
#include "itemmasterwindow.h"

#include "handoffs.h"
#include "outletforms.h"

#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"
#include "shell/commandhandover.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString kCode = QStringLiteral("food_Code");
const QString kName = QStringLiteral("food_Name");
const QString kChannel = QStringLiteral("channelid");

} // namespace

ItemMasterWindow::ItemMasterWindow(Kind kind, QWidget* parent)
    : MasterWindow(kind == Kind::Menu ? menuMasterForm() : miscHeadMasterForm(), parent), m_kind(kind),
      m_outlet(gActiveChannelId)
{
    setWindowTitle(QStringLiteral("Item List for %1 (%2)").arg(gActiveChannelName, gActiveChannelCode));
    if (m_kind == Kind::Menu) {
        auto* code = static_cast<QLineEdit*>(control(kCode));
        // Returning false lets the box handle the focus change itself as well.
        onWidgetEvent(code, QEvent::FocusOut, [this](QEvent*) {
            copyCodeToName();
            return false;
        });
    }
    ClearFields();
}

ItemMasterWindow::~ItemMasterWindow()
{
    // A dialog hides as it is destroyed, and the code box then loses the focus: let that happen
    // while the window is still whole.
    hide();
}

FieldValues ItemMasterWindow::blankValues() const
{
    FieldValues values = MasterWindow::blankValues();
    values[kChannel] = m_outlet;
    return values;
}

void ItemMasterWindow::copyCodeToName()
{
    auto* code = static_cast<QLineEdit*>(control(kCode));
    // With " dal " typed, the code box shows " DAL " and the name gets "DAL".
    code->setText(code->text().toUpper());
    static_cast<QLineEdit*>(control(kName))->setText(asciiTrim(code->text()));
}

bool ItemMasterWindow::validate()
{
    if (m_kind != Kind::Menu)
        return true;
    const FieldValues entered = values();
    const auto refuse = [this](const char* notice, const QString& column) {
        ui().notice(QString::fromLatin1(notice));
        control(column)->setFocus();
        return false;
    };
    // A VAT of 0 passes, but service charges of 0 are refused below.
    if (entered.value(QStringLiteral("VatPercent")).toDouble() < 0)
        return refuse("Vat percent should not be blank", QStringLiteral("VatPercent"));
    if (entered.value(QStringLiteral("tax")).toDouble() <= 0)
        return refuse("Service charges should not be blank", QStringLiteral("tax"));
    return true;
}

void ItemMasterWindow::beforeSave(FieldValues& values)
{
    if (m_kind != Kind::Menu)
        return;
    // A button's shortcut saves without leaving the code box.
    copyCodeToName();
    // The passed values predate the copy, so code and name are read again from the boxes.
    values[kCode] = control(kCode)->property("text");
    values[kName] = control(kName)->property("text");
    // Working outlet 7 is stored as 5, other outlets under their own id.
    values[kChannel] = menuOutletOf(m_outlet);
}

void ItemMasterWindow::search()
{
    QString& outlet = m_kind == Kind::Menu ? gKotSearchChannelId : gMiscSearchChannelId;
    outlet = QString::number(m_outlet);
    MasterWindow::search();
    outlet.clear();
}
