/*
 * Fills the window catalogue with one entry per window, each holding a name, a caption, an opening
 * mode and a function that makes the window. No window is built here; that waits until an entry's
 * create function is called. The message and reply windows are registered in loops over their
 * descriptors, so names and captions come from there. Last, the wake-up alarm is hooked to the
 * minute tasks.
 */
#include "services.h"

#include "directorywindow.h"
#include "guestinformationwindow.h"
#include "housekeepingcodes.h"
#include "housekeepingentrywindow.h"
#include "messageentrywindow.h"
#include "messagelistwindow.h"
#include "messageshowwindow.h"
#include "roomdisplaywindow.h"
#include "wakeupalarm.h"
#include "wakeupwindow.h"

#include "codes/codemasterwindow.h"
#include "codes/codesearchdialog.h"
#include "shell/minutetasks.h"
#include "shell/windowcatalogue.h"

void registerServicesWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    const CodeTableDescriptor& jobCodes = houseKeepingJobCodes();
    // The two windows of the job codes take their names and captions from one descriptor. Their
    // create functions capture nothing and ask for the descriptor again when they run.
    catalogue.add({.name = jobCodes.window,
                   .caption = jobCodes.caption,
                   .mode = WindowOpenMode::Modal,
                   .create = [](const WindowArgs&) { return new CodeMasterWindow(houseKeepingJobCodes()); }});
    catalogue.add({.name = jobCodes.searchWindow,
                   .caption = jobCodes.searchCaption,
                   .mode = WindowOpenMode::Modal,
                   .create = [](const WindowArgs&) { return new CodeSearchDialog(houseKeepingJobCodes()); }});
    catalogue.add({.name = QStringLiteral("frm_sumel_Housekeeping"),
                   .caption = QStringLiteral("Housekeeping Mass Entry"),
                   .mode = WindowOpenMode::MdiChild,
                   .create = [](const WindowArgs&) { return new HousekeepingEntryWindow; }});
    // RoomDisplayWindow asks its view right under this same name, so the two have to change
    // together.
    catalogue.add({.name = QStringLiteral("frm_mobla_room_display"),
                   .caption = QStringLiteral("Room wise Housekeeping display"),
                   .mode = WindowOpenMode::MdiChild,
                   .create = [](const WindowArgs&) { return new RoomDisplayWindow; }});
    // The alarm check asks whether the user may open the window of this name before it reads any
    // calls, so a new name has to be made there too.
    catalogue.add({.name = QStringLiteral("frm_wakeUp"),
                   .caption = QStringLiteral("Wake Up Call Reminder"),
                   .mode = WindowOpenMode::MdiChild,
                   .create = [](const WindowArgs&) { return new WakeUpWindow; },
                   .rightsLabel = QStringLiteral("Wake Up Call Reminder")});
    catalogue.add({.name = QStringLiteral("frmGuestDirectory"),
                   .caption = QStringLiteral("Telephone Directory"),
                   .mode = WindowOpenMode::MdiChild,
                   .create = [](const WindowArgs&) { return new DirectoryWindow; },
                   .rightsLabel = QStringLiteral("Telephone Directory")});
    catalogue.add({.name = QStringLiteral("frmGuestInformation"),
                   .caption = QStringLiteral("Guest Information"),
                   .mode = WindowOpenMode::MdiChild,
                   .create = [](const WindowArgs&) { return new GuestInformationWindow; },
                   .rightsLabel = QStringLiteral("Guest Information")});
    // The create functions copy the pointer, not the descriptor, so the descriptors must live as
    // long as the catalogue can open windows.
    for (const MessageKind* kind : {&staffMessages(), &guestMessages()}) {
        catalogue.add({.name = kind->listWindow,
                       .caption = kind->listCaption,
                       .mode = WindowOpenMode::MdiChild,
                       .create = [kind](const WindowArgs&) { return new MessageListWindow(*kind); },
                       .rightsLabel = kind->listRightsLabel});
        catalogue.add({.name = kind->composeWindow,
                       .caption = kind->composeCaption,
                       .mode = WindowOpenMode::MdiChild,
                       .create = [kind](const WindowArgs&) { return new MessageEntryWindow(*kind); },
                       .rightsLabel = kind->composeRightsLabel});
        // The staff's show window stays open beside the inbox; the guest list shows its own modally.
        catalogue.add({.name = kind->showWindow,
                       .caption = kind->showCaption,
                       .mode = kind->guests ? WindowOpenMode::Modal : WindowOpenMode::MdiChild,
                       .create = [kind](const WindowArgs&) { return MessageShowWindow::open(*kind); }});
    }
    // The create function holds a reference to the element itself. replyKinds() must therefore
    // return a lasting container whose elements stay in place; a temporary would leave the
    // references dangling after the loop.
    for (const ReplyKind& reply : replyKinds())
        catalogue.add({.name = reply.window,
                       .caption = reply.caption,
                       .mode = WindowOpenMode::MdiChild,
                       .create = [&reply](const WindowArgs&) { return new MessageEntryWindow(reply); }});
    // The alarm needs no open window, and it copes with uneven ticks. After a check at 06:00, one
    // at 06:03 looks at 06:01, 06:02 and 06:03, while a second one within 06:03 finds nothing to
    // do.
    MinuteTasks::add(QStringLiteral("wake-up alarm"), &WakeUpAlarm::ringDueCalls);
}
