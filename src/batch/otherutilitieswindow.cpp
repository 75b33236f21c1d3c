/*
 * Builds a dialog of maintenance actions and connects its buttons to the work behind them. The add
 * right is looked up when the dialog opens and again when the rate update is clicked, while the
 * wipe goes through the administrator gate instead. Database work runs inside guardedCall, and its
 * result decides whether success is reported or, for the room-shift guard, whether the session
 * global follows the table.
 */
#include "otherutilitieswindow.h"

#include "utilitystore.h"

#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "shell/administratorgate.h"
#include "shell/rights.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Reads the bytes as Latin-1, so a UTF-8 literal with characters beyond ASCII would come out
// garbled.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Serves both as the dialog's object name and as the key of the rights lookup, so changing it also
// changes which right is checked.
const QString kWindow = QStringLiteral("chartform");
const QString kAddRefused = QStringLiteral("User don't have permission of adding new records");
// How often the window is painted again while the rate update runs.
constexpr qint64 kRepaintMs = 100;

bool mayAdd()
{
    return IsAddDenied(gLoginId, kWindow, 0, gUserLevel) == 0;
}

// RESERBILLSETTINGS' room-shift guard; only the hidden buttons switch it.
void setShiftRoomVerify(int on)
{
    // The global changes only after the UPDATE has succeeded, so a failed write leaves the running
    // session on its old value. The statement has no WHERE and sets every row.
    if (guardedCall([&] { gConnection().exec(s("UPDATE RESERBILLSETTINGS SET shiftroomverif = ?"), {on}); }))
        gShiftRoomVerify = on;
}

} // namespace

OtherUtilitiesWindow::OtherUtilitiesWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindow);
    setWindowTitle(s("Other Utilities"));
    auto* layout = new QVBoxLayout(this);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(s(caption), this);
        b->setObjectName(s(name));
        layout->addWidget(b);
        return b;
    };
    m_rates = button("CmdResrvRateUpdate", "Update Reserv Rate with Hotel Bill");
    m_progress = new QLabel(this);
    m_progress->setObjectName(s("lblRateProgress"));
    layout->addWidget(m_progress);
    auto* wipeButton = button("Command4", "Command4");
    // Never shown, so never pressed; kept as the window has them.
    auto* command1 = button("Command1", "Command1");
    auto* command2 = button("Command2", "Command2");
    auto* command3 = button("Command3", "Command3");
    for (QPushButton* hidden : {command1, command2, command3})
        hidden->setVisible(false);
    connect(m_rates, &QPushButton::clicked, this, &OtherUtilitiesWindow::updateRates);
    connect(wipeButton, &QPushButton::clicked, this, &OtherUtilitiesWindow::wipe);
    connect(command1, &QPushButton::clicked, this, [] { ui().plain(s("COMPLETED")); });
    connect(command2, &QPushButton::clicked, this, [] { setShiftRoomVerify(0); });
    connect(command3, &QPushButton::clicked, this, [] { setShiftRoomVerify(1); });

    // A refused user still gets the window; only the rate button goes dead.
    if (!mayAdd()) {
        ui().notice(kAddRefused);
        m_rates->setEnabled(false);
    }
}

void OtherUtilitiesWindow::updateRates()
{
    if (!mayAdd()) {
        ui().notice(kAddRefused);
        return;
    }
    // The window keeps showing how far the update has got; the clerk cannot start it again meanwhile.
    m_rates->setEnabled(false);
    QElapsedTimer painted;
    painted.start();
    const auto changed = guardedCall([&] {
        return UtilityStore::updateStayRates(gConnection(), [&](int done, int all) {
            m_progress->setText(s("Bills done: %1 of %2").arg(done).arg(all));
            // The label text is set on every call but painted at most once per interval: a call 40
            // ms after the last paint only sets the text, one at 100 ms paints. The last bill
            // paints regardless, so the final count shows. Leaving out user input keeps clicks
            // from being handled in the middle of the update.
            if (done == all || painted.elapsed() >= kRepaintMs) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                painted.restart();
            }
        });
    });
    m_rates->setEnabled(true);
    // Tests whether the call gave a result, not the count, so an update that changed 0 stays is
    // still reported as completed.
    if (changed)
        ui().plain(s("COMPLETED: the room rate of %1 stay(s) changed").arg(*changed));
}

void OtherUtilitiesWindow::wipe()
{
    if (!AdministratorGate::admits())
        return;
    const UiService::Message first{
        .text =
            s("This deletes every stay, booking, bill, KOT, misc bill, receipt, payment and ledger voucher, "
              "the guests, rooms, tariffs, menus, vendors and the other masters. Users, their rights, the "
              "settings and the chart of accounts stay. Do you want to delete all this data?"),
        .title = s("Delete Data"),
        .icon = UiService::Icon::Warning,
        .buttons = UiService::Buttons::YesNo,
        .defaultAnswer = UiService::Answer::No};
    if (ui().ask(first) != UiService::Answer::Yes)
        return;
    // The copy keeps the title, icon, buttons and the default answer No, so pressing Enter at
    // either question deletes nothing.
    UiService::Message second = first;
    second.text = s("The deleted data cannot be brought back. Delete it now?");
    if (ui().ask(second) != UiService::Answer::Yes)
        return;
    if (guardedCall(s("Nothing was deleted."), [] { UtilityStore::wipeData(gConnection()); }))
        ui().plain(s("COMPLETED"));
}
