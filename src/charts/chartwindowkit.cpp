/*
 * Helpers shared by the chart and status windows: refreshing on arrival, the overdue stay prompt,
 * the closing question and the buttons that open stay entries. They work on a plain QWidget and
 * look for an MDI sub-window around it, so the window must already be placed in its area when
 * runOnActivation is called.
 */
#include "chartwindowkit.h"

#include "stays/overduestays.h"

#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

void runOnActivation(QWidget* window, std::function<void()> onArrive)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // Outside an MDI area there is no activation to follow, so the action runs once, now.
    if (!area) {
        onArrive();
        return;
    }
    // Remembers the sub-window last active, shared between the slot and the code below. QPointer
    // turns null when that window is deleted, so a stale address is never compared.
    auto last = std::make_shared<QPointer<QMdiSubWindow>>();
    QObject::connect(area, &QMdiArea::subWindowActivated, window,
                     [sub, last, onArrive](QMdiSubWindow* active) {
                         // A null activation leaves the memory as it is: going from this window to
                         // none and back is not an arrival, while coming from another sub-window
                         // is.
                         if (!active)
                             return;
                         const bool arrived = active == sub && *last != sub;
                         *last = active;
                         if (arrived)
                             onArrive();
                     });
    // If the window is already active, its signal may have passed, so the arrival is run here and
    // recorded to keep a repeated signal from running it again.
    if (area->activeSubWindow() == sub) {
        *last = sub;
        onArrive();
    }
}

void updateOverdueStays(const std::function<void()>& rebuild)
{
    // A call that gave no result is treated as an empty update.
    const OverdueUpdate update =
        guardedCall([] { return PromptOverdueStays(gConnection()); }).value_or(OverdueUpdate());
    if (!update.done())
        return;
    // Rebuilding comes before the message, so the window behind the box already shows the changed
    // stays.
    if (rebuild)
        rebuild();
    informationBox(OverdueUpdateMessage(update));
}

void askCloseStatusWindow(QWidget* window)
{
    const auto answer =
        ui().ask({QStringLiteral("Do you want to close this form."), QStringLiteral("Close Status"),
                  UiService::Icon::Information, UiService::Buttons::YesNo, UiService::Answer::No});
    if (answer != UiService::Answer::Yes)
        return;
    // Within an MDI area the frame is closed, not just the widget inside it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

OpenEntryButtons addOpenEntryButtons(QBoxLayout* row, QWidget* window,
                                     const std::function<void(const QString&)>& open)
{
    // The click handler keeps its own copy of open, since it runs after this function has
    // returned; entry points to a literal and stays valid.
    const auto button = [&](const char* name, const char* caption, const char* entry) {
        return addCommandButton(row, window, name, caption,
                                [open, entry] { open(QString::fromLatin1(entry)); });
    };
    return {button("Cmd_Op_reserv", "Open Reservation", "frm_vuk_reserv"),
            button("Cmd_Op_walkIN", "Open Walk-IN", "frm_vuk_walkin"),
            button("Cmd_Op_not_inUS", "Open Not In Use", "frm_vuk_notINuse")};
}
