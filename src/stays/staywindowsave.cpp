// The stay window's save, its variants and the booking receipts.
#include "staycheckinout.h"
#include "stayfields.h"
#include "staysidegrids.h"
#include "staywindow.h"

#include "cashier/receipthandover.h"
#include "common/chooseonlylist.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/optionaldatebox.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "shell/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTagColumn = QStringLiteral("tag_reserv_chkin_walkin");
// Filled by the save itself, never by the window.
const QStringList kLogKeys{QStringLiteral("reservation_ID"), QStringLiteral("reservation_NUMBER"),
                           QStringLiteral("id3"), QStringLiteral("date_of_add3")};

} // namespace

// Both results are set to defaults first, so a failed read still leaves twelve empty settings to
// index. The posting setup is read with the first setting, hence the order; if that second read
// fails, the settings already read stand beside a default setup.
void StayWindow::loadPostingSetup()
{
    m_posSettings.fill(QString(), 12);
    m_postingSetup = PostingSetup();
    guardedCall([&] {
        m_posSettings = ReadPosSettings(gConnection(), gLoginId);
        m_postingSetup = LoadPostingSetup(gConnection(), m_posSettings.value(0));
    });
}

// Gives the value of one field for the change log. Line edits, combo boxes and labels yield their
// raw text; other controls go through value().
QVariant StayWindow::logValue(const Field& f) const
{
    // The log takes the boxes as typed; the room's id stands for the room type.
    if (f.column == QStringLiteral("RM_TYPE_ID"))
        return text(QStringLiteral("lblRoomTypeId"));
    QWidget* w = control(f.control);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w))
        return text(f.control);
    // The planned pickers go into the log as days, whatever time of day they hold.
    if (f.kind == Field::Kind::Date)
        return value(f).toDate();
    return value(f);
}

// Copies the part of an entry that depends on the descriptor alone and needs no open window.
// entry() starts from it and adds what the window holds.
StayEntry memberEntry(const StayWindowDescriptor& d)
{
    StayEntry e;
    e.window = d.window;
    e.tag = d.tag;
    e.convertsFrom = d.convertsFrom;
    e.logWriter = d.logWriter;
    e.plannedArrivalArea = d.plannedArrivalArea;
    e.checks = d.checks;
    e.modifyDenied = d.modifyDenied;
    e.leftOutColumns = d.leftOutColumns;
    e.queuesExchangeCommands = d.queuesExchangeCommands;
    e.writesChangeLog = d.writesChangeLog;
    e.noGuestIsNull = d.noGuestIsNull;
    e.venueDayWindowPrefix = d.dayWindowPrefix;
    e.venueChecks = d.roomVenueKind > 0;
    e.advanceNarration = d.advanceNarration;
    return e;
}

// Takes a snapshot of the window for the check and the save. saveEntry() goes on reading from it
// after the window has been refreshed, so whatever the save needs has to be collected here.
StayEntry StayWindow::entry() const
{
    StayEntry e = memberEntry(m_d);
    e.waiting = m_d.hasWaitingBox && m_waiting->isChecked();
    e.stayId = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    e.typedNumber = text(QStringLiteral("txtReservationNumber"));
    e.loadedVersion = m_loadedVersion;
    e.loaded = m_loadedImage;
    e.billed = m_billed;
    e.loadedRealCheckIn = m_realCheckIn;
    e.loadedRealCheckOut = m_realCheckOut;
    e.previousSegment = m_prevSegment;
    e.nextSegment = m_nextSegment;
    e.values = values();
    e.roomShown = m_room->text();

    const MarkedLineGrid* toDo = m_grids->toDoGrid();
    for (int line = 1; line <= toDo->lineCount(); ++line) {
        if (!toDo->isRemoved(line))
            e.toDo.emplace_back(line, m_grids->storedToDoCells(line));
    }
    const MarkedLineGrid* limits = m_grids->freeLimitGrid();
    for (int line = 1; line <= limits->lineCount(); ++line) {
        if (limits->isRemoved(line))
            continue;
        // Column 3 holds the outlet id, column 2 the limit and column 1 the name shown, which is
        // kept by outlet id.
        const qint64 outlet = qint64(leadingNumber(limits->cell(line, 3)));
        e.freeLimits.push_back({outlet, Money::fromDouble(leadingNumber(limits->cell(line, 2)))});
        e.outletsShown[outlet] = limits->cell(line, 1);
    }
    for (const auto& [outlet, shown] : m_grids->separateBillOutlets()) {
        // An outlet id of 0 or less is passed on as null. try_emplace leaves a name already taken
        // from the free limits in place.
        e.separateBill.push_back(outlet > 0 ? QVariant(outlet) : QVariant());
        e.outletsShown.try_emplace(outlet, shown);
    }

    // A column that is neither the tag nor a known field gets no log value at all.
    for (const QString& column : stayLogColumns(m_d.logWriter)) {
        if (kLogKeys.contains(column))
            continue;
        if (column == kTagColumn)
            e.logValues[column] = stayTag(m_d.tag); // the window's own, whatever the row holds
        else if (const Field* f = stayField(column))
            e.logValues[column] = logValue(*f);
    }

    if (m_member)
        e.writeMemberRows = m_member->rowWriter();
    // A receipt taken earlier through receipts() reaches the save here.
    e.receipt = m_pendingReceipt;
    e.voucherNumber = text(QStringLiteral("txt_Voucno"));
    e.setup = m_postingSetup;
    e.postingDay = Clock::workstation().date();
    return e;
}

// Shows why a save was refused and moves the focus to the field concerned. A refusal without text
// does neither. The focus name is tried as a control first, then as the object name of any child
// widget.
void StayWindow::showRefusal(const StaySaveRefusal& refusal)
{
    if (refusal.text.isEmpty())
        return;
    ui().ask({.text = refusal.text, .title = refusal.title, .icon = refusal.icon});
    if (QWidget* w = control(refusal.focus))
        EntryIdioms::showField(w);
    else if (!refusal.focus.isEmpty())
        EntryIdioms::showField(findChild<QWidget*>(refusal.focus));
}

// Offers to replace the clerk's entry with the stored stay, after a refusal for which
// WantsStayAsItNowStands() says yes. The id is read before refresh(), so the reload does not
// depend on what that leaves in the label.
void StayWindow::offerStayAsItNowStands(const StaySaveRefusal& refusal)
{
    if (!WantsStayAsItNowStands(refusal))
        return;
    // What the clerk typed goes with the rest: the entry is the stored one again.
    const QString id = text(QStringLiteral("lbl_rec_id"));
    refresh();
    // LoadStay() takes its id from this global, which is emptied again afterwards so no later load
    // picks it up.
    gPickedStayId = id;
    LoadStay();
    gPickedStayId.clear();
}

void StayWindow::clearCompanyAfterSave()
{
    setText(QStringLiteral("lblCompanySearchid"), QString());
    setText(QStringLiteral("txtCompany"), QString());
    if (auto* company = qobject_cast<QCheckBox*>(control(QStringLiteral("chkCompany"))))
        company->setChecked(false);
    // Hidden after the tick is removed, so they end up hidden whatever unticking sets off.
    for (const char* name : {"txtCompany", "lblCompanySearchid", "cmdCompanyName", "cmdCreate"})
        if (QWidget* w = control(QString::fromLatin1(name)))
            w->hide();
    setText(QStringLiteral("lblForCheck"), QString());
}

bool StayWindow::save()
{
    return saveEntry() > 0;
}

// Checks and stores the entry, returning the saved id, or 0 when nothing was saved. Amount ranges
// come first, then the snapshot, the check against the database, the announcement and the write;
// the window is refreshed only once an id is known.
qint64 StayWindow::saveEntry()
{
    // An amount shown from elsewhere (a loaded row) may lie past what a box takes.
    for (const Field& f : stayFields())
        if (f.kind == Field::Kind::Amount || f.kind == Field::Kind::Money)
            if (auto* box = qobject_cast<QLineEdit*>(control(f.control));
                box && !EntryIdioms::amountInRange(box, labelOf(f.control, f.label)))
                return 0;
    StayEntry e = entry();
    // Remembered because the check may change the GR number inside the entry; the box is rewritten
    // only if it did.
    const QString typedGr = e.values.value(QStringLiteral("grno")).toString();
    std::optional<StaySaveRefusal> refused;
    // False means the check could not be completed, which ends the save just as a refusal does but
    // without showRefusal().
    const bool checked = guardedCall([&] { refused = CheckStayEntry(gConnection(), e); });
    // The GR number is shown as it was checked, refused or not.
    const QString checkedGr = e.values.value(QStringLiteral("grno")).toString();
    if (checkedGr != typedGr)
        setText(QStringLiteral("txtGrNo"), checkedGr);
    if (!checked)
        return 0;
    if (refused) {
        showRefusal(*refused);
        return 0;
    }
    // Said before the write, even when the save then refuses.
    if (m_d.announcesFreeRoom)
        ui().ask({.text = QStringLiteral("This Room is availaible in this period/Date."),
                  .title = QString(),
                  .icon = UiService::Icon::None});

    StaySaveResult result;
    guardedCall([&] {
        result = m_d.savesMovementOnly ? SaveStayMovement(gConnection(), e) : SaveStay(gConnection(), e);
    });
    // The company is cleared after any successful save, and after an unsuccessful one too unless
    // the window has refusalKeepsCompany.
    if (result.savedId > 0 || !m_d.refusalKeepsCompany)
        clearCompanyAfterSave();
    // A refusal and a saved id are tested separately, so a result carrying both shows its message
    // and still finishes as saved.
    if (result.refusal) {
        showRefusal(*result.refusal);
        offerStayAsItNowStands(*result.refusal);
    }
    if (result.savedId <= 0)
        return 0;

    refresh();
    m_stayNumber.clear();
    m_stayId.clear();
    m_grids->FormatToDoGrid();
    ClearCheckBoxes();
    setText(QStringLiteral("txtServiceCharges"), QString());
    // Picks the separate saved message for a movement window whose movement column holds no valid
    // time, provided a label for that case is set.
    const bool unmoved = m_d.savesMovementOnly && !m_d.unmovedSavedLabel.isEmpty() &&
                         !e.values.value(movementColumn(m_d.logWriter)).toDateTime().isValid();
    if (unmoved)
        StatusHint::saved(this, m_d.unmovedSavedLabel, QString::number(result.savedNumber),
                          m_d.unmovedSavedNote);
    else
        StatusHint::saved(this, m_d.rightsLabel + QStringLiteral(" No."),
                          QString::number(result.savedNumber));
    return result.savedId;
}

// Stores the entry under a new stay, once its number or id is known to be free.
void StayWindow::saveAsNew()
{
    const QString typed = asciiTrim(text(QStringLiteral("txtReservationNumber")));
    // Stay numbers are whole numbers: other text is in use by no stay, and a save would draw a number.
    bool whole = false;
    // "12a" is refused, " 12 " passes after trimming, and an empty box passes because of the
    // separate test below.
    typed.toLongLong(&whole);
    if (!typed.isEmpty() && !whole) {
        showRefusal({labelOf(QStringLiteral("lblReservationNumber"), QStringLiteral("Reservation No")) +
                         QStringLiteral(" IS NOT NUMERIC"),
                     QStringLiteral("Error"), UiService::Icon::Information,
                     QStringLiteral("txtReservationNumber")});
        return;
    }
    const qint64 shown = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    std::optional<bool> inUse = guardedCall([&] {
        return m_d.saveAsNewById ? StayIdInUse(gConnection(), shown) : StayNumberInUse(gConnection(), typed);
    });
    // An empty result means the lookup failed, so it must not be taken as "not in use".
    if (!inUse)
        return;
    if (*inUse) {
        ui().ask({.text = QStringLiteral("Code already exist."), .title = QStringLiteral("Error")});
        EntryIdioms::showField(control(QStringLiteral("txtReservationNumber")));
        return;
    }
    m_stayId.clear();
    m_stayNumber.clear();
    save();
}

// Saves, then opens the bill for the stay. A billed stay is turned away before anything is
// written.
void StayWindow::saveAndCreateBill()
{
    if (m_billed) {
        ui().ask({.text = QStringLiteral("Cannot modify Entry, Bill Created"), .title = QString()});
        return;
    }
    const QDateTime realIn =
        static_cast<OptionalDateBox*>(control(QStringLiteral("DTP_R_chk_in")))->dateTime();
    const QDateTime realOut =
        static_cast<OptionalDateBox*>(control(QStringLiteral("DTP_R_chk_OUT")))->dateTime();
    // Checked only when a check-out time is set. It must lie at least one second after check-in:
    // 10:00:00 to 10:00:00 gives 0 and is refused, 10:00:01 gives 1 and passes.
    if (realOut.isValid() && (!realIn.isValid() || realIn.secsTo(realOut) < 1)) {
        showRefusal({realIn.isValid() ? QStringLiteral("Period is not proper, select proper period")
                                      : QStringLiteral("cant check out without check in"),
                     QString(), UiService::Icon::Information, QStringLiteral("DTP_R_chk_OUT")});
        return;
    }
    qint64 id = 0;
    if (stayLoaded()) {
        // Read before save(), because a successful save refreshes the window.
        id = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
        // The bill opens whether the save went through or not.
        save();
    } else if (m_d.savesMovementOnly) {
        // These members only record a movement of a stay found through "&Search": there is nothing
        // to save or bill until one is.
        ui().notice(QStringLiteral("Select Reservation/Checkin."));
        return;
    } else {
        // A new entry has no bill until it is stored; a refused save has said why and keeps the entries.
        id = saveEntry();
        if (id <= 0)
            return;
    }
    // The bill window gets its stay through this global, which is set for the length of the call
    // and then returned to 0.
    gBillStayId = id;
    openBillWindow();
    gBillStayId = 0;
    if (!m_d.billKeepsCompany)
        setText(QStringLiteral("lblCompanySearchid"), QString());
    ResetHandOver();
}

// Takes a booking receipt for the guest and keeps it in m_pendingReceipt until a save picks it up.
// A guest is required; a stay is not, and 0 is passed when none is loaded.
void StayWindow::receipts()
{
    const double guest = leadingNumber(text(QStringLiteral("lbl_guest_code")));
    if (guest <= 0) {
        ui().ask({.text = QStringLiteral("Select Guest First"), .title = QStringLiteral("Guest not found")});
        EntryIdioms::showField(control(QStringLiteral("cmd_select_guest")));
        return;
    }
    const qint64 stay = stayLoaded() ? qint64(leadingNumber(text(QStringLiteral("lbl_rec_id")))) : 0;
    m_pendingReceipt = TakeBookingReceipt(qint64(guest), stay);
}

// The box has already changed when this runs, so a loaded stay needs the tick taken out again. For
// a new entry the message describes the new state and its answer is not read, so the change
// stands.
void StayWindow::waitingClicked()
{
    if (stayLoaded()) {
        ui().ask({.text = QStringLiteral("Sorry Can't Change into Waiting the existing/Confimed entry"),
                  .title = QStringLiteral("Conversion Failure")});
        m_waiting->setChecked(false);
        return;
    }
    ui().ask({.text = m_waiting->isChecked()
                          ? QStringLiteral("This will Change into Waiting the existing/Confimed entry")
                          : QStringLiteral("This will Change into existing/Confimed the Waiting entry"),
              .title = QStringLiteral("Conversion")});
}
