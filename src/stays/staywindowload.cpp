// Finding and loading a stay into the stay window.
#include "staycodelists.h"
#include "stayfields.h"
#include "staysearchdialog.h"
#include "staysidegrids.h"
#include "staystore.h"
#include "staywindow.h"

#include "common/chooseonlylist.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/handover.h"
#include "common/markedlinegrid.h"
#include "common/money.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "masters/roomstore.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

namespace {

// The room and the eight codes, shown through their lists; the plan through its own.
bool isCodeListColumn(const Field& f)
{
    return f.kind == Field::Kind::CodeList;
}

} // namespace

// Runs the modal stay search and loads what was picked. The dialog and the load exchange their
// data through globals, so the picked id is emptied first: if the dialog leaves it empty,
// LoadStay() gets id 0 and shows no stay.
void StayWindow::search()
{
    gPickedStayId.clear();
    gStaySearchTag = m_d.searchAnyKind ? QString() : stayTag(m_d.tag);
    gStaySearchForCheckIn = m_d.searchForCheckIn ? QStringLiteral("true") : QString();
    gStaySearchForCheckOut = m_d.searchForCheckOut ? QStringLiteral("true") : QString();
    StaySearchArgs args = StaySearchArgs::fromHandOver();
    args.typedSearchKinds = m_d.typedSearchKinds;
    auto dialog = staySearchDialog(args, this);
    ui().showModal(*dialog);
    // The refresh comes after the dialog but before the load, so it clears the old entry even when
    // nothing was picked and cannot wipe the stay loaded next.
    if (m_d.searchRefreshesFirst)
        refresh();
    LoadStay();
    gStaySearchTag.clear();
    gStaySearchForCheckIn.clear();
    gStaySearchForCheckOut.clear();
    gPickedStayId.clear();
}

// Shows the stay whose id is in gPickedStayId. An id of 0 or less, a failed read and a missing row
// all leave the record empty; missingRowEndsLoad then decides whether the method stops or still
// refreshes the advance and chain captions for the id in lbl_rec_id.
void StayWindow::LoadStay()
{
    const StayLoadRules& rules = m_d.load;
    const qint64 id = qint64(leadingNumber(gPickedStayId));
    std::optional<StayRecord> stay;
    if (id > 0)
        guardedCall([&] { stay = StayStore::load(gConnection(), id); });
    if (!stay && rules.missingRowEndsLoad)
        return;
    // The comparison with lbl_rec_id must run before that label takes the new id further down.
    // Loading the same stay again therefore keeps its pending receipt.
    if (stay) {
        // The receipt taken for the stay shown belongs to it, not to the one loaded now.
        if (id != qint64(leadingNumber(text(QStringLiteral("lbl_rec_id")))))
            m_pendingReceipt = PendingReceipt{};
        m_grids->FormatToDoGrid();
        if (rules.resetsSideLists) {
            m_grids->FormatFreeLimitGrid();
            ClearCheckBoxes();
        }
        // The member part is cleared before its own guarded read, so a failure there does not stop
        // the rest of the load.
        if (m_member) {
            m_member->clear(Clock::now());
            guardedCall([&] { m_member->load(gConnection(), id); });
        }
        m_waiting->setEnabled(false);
        // The stored figures stand as stored; the load runs the proposal itself where it should.
        const auto filling = m_figures->filling();
        setText(QStringLiteral("lbl_rec_id"), QString::number(id));
        setText(QStringLiteral("lblForCheck"), gPickedStayId);
        showStayRecord(*stay);
    }
    showAdvanceAndChain();
}

// Tells whether a load may fill this field. leftOutColumns applies to the window as a whole and
// also travels into the save entry, while the two skip lists under load concern loading alone.
bool StayWindow::loads(const Field& f) const
{
    return !f.control.isEmpty() && !m_d.leftOutColumns.contains(f.column) &&
           !m_d.load.skippedGroups.contains(f.group) && !m_d.load.skippedColumns.contains(f.column);
}

// Puts a stored record into the window in a fixed order: plain fields first, then company, room
// and codes, rates, plan and side grids. Later steps overwrite or depend on what earlier ones set,
// so moving one can change what is shown.
void StayWindow::showStayRecord(const StayRecord& stay)
{
    const StayLoadRules& rules = m_d.load;
    // Version and image are kept for entry(), which hands them to the save as the state the clerk
    // started from.
    if (rules.remembersVersion) {
        m_loadedVersion = stay.version;
        m_loadedImage = stay.image;
    }
    if (rules.showsExisting)
        m_billed = stay.billNo > 0;
    m_stayId = QString::number(stay.id);
    m_stayNumber = QString::number(stay.number);
    setText(QStringLiteral("txtReservationNumber"), m_stayNumber);

    const FieldValues& v = stay.values;
    // The lookup result is used without a null test, so a name passed here must exist in the stay
    // field table.
    const auto show = [&](const char* column) {
        const Field* f = stayField(QString::fromLatin1(column));
        if (loads(*f))
            setValue(*f, v.value(f->column));
    };
    const auto showRates = [&] {
        if (loads(*stayField(QStringLiteral("reservation_rateROOM"))))
            setText(QStringLiteral("txt_rateROOM"),
                    Money::fromVariant(v.value(QStringLiteral("reservation_rateROOM"))).toString00());
        if (loads(*stayField(QStringLiteral("reservation_xtrabed_amt"))))
            setText(QStringLiteral("txt_xtra_bed"),
                    Money::fromVariant(v.value(QStringLiteral("reservation_xtrabed_amt"))).toString00());
    };
    // Code lists, the two company columns, the plan and the two rates are passed over here because
    // they are shown further down, where their order matters.
    for (const Field& f : stayFields()) {
        if (!loads(f) || isCodeListColumn(f))
            continue;
        const QString& c = f.column;
        if (c == u"CGuest_num" || c == u"CompanyStatus" || c == u"planid" || c == u"reservation_rateROOM" ||
            c == u"reservation_xtrabed_amt")
            continue;
        // The stored text goes in directly instead of through setValue(); a null gives an empty
        // box.
        if (c == u"Discount" && rules.discountAsStored) {
            setText(f.control, v.value(c).isNull() ? QString() : v.value(c).toString());
            continue;
        }
        setValue(f, v.value(c));
    }
    // Without a valid reservation date the check-in value takes its place: a null date with
    // check-in on 5 May shows 5 May.
    if (rules.reservationDateFallsBack && loads(*stayField(QStringLiteral("reservation_DATEofRESERV"))) &&
        !v.value(QStringLiteral("reservation_DATEofRESERV")).toDate().isValid())
        setValue(*stayField(QStringLiteral("reservation_DATEofRESERV")),
                 v.value(QStringLiteral("reservation_CHECKIN")));
    if (rules.remembersRealTimes) {
        m_realCheckIn = v.value(QStringLiteral("reservation_realCHECKIN")).toDateTime();
        m_realCheckOut = v.value(QStringLiteral("reservation_realCHECKOUT")).toDateTime();
    }
    if (rules.showsExisting)
        showStatus(true);

    // The company: its caption, and the tick that shows its controls.
    if (loads(*stayField(QStringLiteral("CGuest_num")))) {
        // The company id must be in place before its caption is looked up, and the tick before the
        // controls that depend on it.
        show("CGuest_num");
        ShowCompanyCaption();
        show("CompanyStatus");
        showCompanyControls();
    }
    if (rules.rateBeforeCodes)
        showRates();

    // Codes by id, then their captions again, so the ids are those of the codes shown.
    const QVariant room = v.value(QStringLiteral("room_number_ID"));
    // Set without asking loads(), so the skip rules do not hold back the room.
    setValue(*stayField(QStringLiteral("room_number_ID")), room);
    guardedCall([&] {
        m_room->setText(room.isNull() || !room.isValid()
                            ? QString()
                            : RoomStore::roomNumber(gConnection(), room.toLongLong()));
    });
    // A code list finds its stored value through the field whose control is the list's id label.
    for (const StayCodeLists::Entry& e : m_codes->entries())
        for (const Field& f : stayFields())
            if (f.control == e.spec.idLabel)
                m_codes->showCodeOf(e, v.value(f.column));
    m_codes->showAllCaptions();
    if (rules.rateBeforeCodes) {
        // The stored rate stands: no proposal over it.
        const Field* rate = stayField(QStringLiteral("reservation_rateROOM"));
        // ShowRoomTypeCaption() may put the tariff's rate into this box. With 1500 shown and a
        // tariff of 1800, the text kept here brings 1500 back.
        const QString kept = text(rate->control);
        ShowRoomTypeCaption();
        setText(rate->control, kept);
    } else {
        ShowRoomTypeCaption();
        // The stored rates over the tariff's proposal.
        showRates();
    }
    show("planid");
    if (rules.readsSideLists) {
        m_grids->showStay(stay);
    } else {
        // Works on a copy with both side lists emptied, so the grids get the to-do lines while the
        // caller's record stays whole.
        StayRecord toDoOnly = stay;
        toDoOnly.freeLimits.clear();
        toDoOnly.separateBill.clear();
        m_grids->showStay(toDoOnly);
    }
}

void StayWindow::showAdvanceAndChain()
{
    const qint64 id = qint64(leadingNumber(text(QStringLiteral("lbl_rec_id"))));
    // Reset ahead of the guarded call, so a failed read leaves no neighbour of an earlier stay
    // behind for the next save.
    if (m_d.load.chainCaptions)
        m_prevSegment = m_nextSegment = -1;
    guardedCall([&] {
        if (m_d.load.advance != StayAdvanceCaption::None)
            setText(QStringLiteral("LblCurRecpt"),
                    QStringLiteral("Adv Recpt. : ") +
                        StayStore::advance(gConnection(), id, m_d.load.advance == StayAdvanceCaption::Net)
                            .toString00());
        if (!m_d.load.chainCaptions)
            return;
        const auto chain = StayStore::links(gConnection(), id);
        if (!chain) {
            setText(QStringLiteral("lbl_shift_status"), QString());
            setText(QStringLiteral("lbl_old_shift_status"), QString());
            return;
        }
        // Pairs both neighbours with their caption and wording so one loop serves them. If next is
        // 57 in room 204, m_nextSegment becomes 57 and lbl_shift_status reads "Shifted To Room
        // number : 204".
        const std::pair<std::optional<qint64>, std::pair<const char*, const char*>> sides[] = {
            {chain->next, {"lbl_shift_status", "Shifted To Room number : "}},
            {chain->previous, {"lbl_old_shift_status", "Shifted From Room number : "}}};
        for (const auto& [segment, label] : sides) {
            const QString name = QString::fromLatin1(label.first);
            // A missing or deleted neighbour empties its caption and is not remembered.
            std::optional<QString> room;
            if (segment)
                room = StayStore::liveSegmentRoom(gConnection(), *segment);
            if (!room) {
                setText(name, QString());
                continue;
            }
            (segment == chain->next ? m_nextSegment : m_prevSegment) = *segment;
            setText(name, QString::fromLatin1(label.second) + *room);
        }
    });
}

// Fills the window from the stay whose number is typed in txtReservationNumber. An unknown number
// changes nothing. Everything runs in one guarded call, so a failure midway leaves the fields set
// so far, and m_stayId and m_stayNumber, set last, keep their old values.
void StayWindow::FetchRecords()
{
    guardedCall([&] {
        const auto id = StayStore::idByNumber(
            gConnection(), qint64(leadingNumber(text(QStringLiteral("txtReservationNumber")))));
        if (!id)
            return;
        const auto stay = StayStore::load(gConnection(), *id, true);
        if (!stay)
            return;
        const auto filling = m_figures->filling();
        // This has its own skip list, fetchSkippedColumns; the rules in loads() are not consulted.
        for (const Field& f : stayFields())
            if (!f.control.isEmpty() && !isCodeListColumn(f) && !m_d.fetchSkippedColumns.contains(f.column))
                setValue(f, stay->values.value(f.column));
        if (m_d.fetchShowsRoomType) {
            const qint64 type = stay->values.value(QStringLiteral("RM_TYPE_ID")).toLongLong();
            // A type id of 0, which a null also yields, is shown as an empty label.
            setText(QStringLiteral("lblRoomTypeId"), type > 0 ? QString::number(type) : QString());
            m_room->setText(RoomStore::roomTypeCode(gConnection(), type));
            if (m_member)
                m_member->clear(Clock::now());
        } else {
            m_room->setText(RoomStore::roomNumber(
                gConnection(), stay->values.value(QStringLiteral("room_number_ID")).toLongLong()));
        }
        m_grids->FormatToDoGrid();
        // Free limits and separate bills are dropped from the copy, so a fetch brings over the
        // to-do lines alone.
        StayRecord lines = *stay;
        lines.freeLimits.clear();
        lines.separateBill.clear();
        m_grids->showStay(lines, m_d.fetchShowsRoomType ? &stayToDoLayout() : nullptr);
        m_stayId = QString::number(stay->id);
        m_stayNumber = QString::number(stay->number);
    });
}
