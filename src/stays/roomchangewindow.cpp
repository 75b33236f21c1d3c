/*
 * Moves a stay to another room from a chosen moment. The constructor builds the boxes and opens on
 * the stay handed over in the gShift globals, which must be set beforehand. The stored segment
 * then fills the boxes, and a change of room, period or tick works out the room id and the rates
 * again. Saving gathers the boxes into one RoomShift, checks it and stores it. The version and
 * image read with the segment travel along, so that the save can tell whether the stay has changed
 * since.
 */
#include "roomchangewindow.h"

#include "rateproposal.h"

#include "availability.h"
#include "roomlist.h"

#include "common/chooseonlylist.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/handover.h"
#include "common/session.h"
#include "common/values.h"
#include "masters/roomstore.h"
#include "masters/tariffs.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Change Room");

// The name matters: showSegment finds several of these labels again by it.
QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

RoomChangeWindow::RoomChangeWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_vuk_change_room"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* shown = new QFormLayout;
    shown->addRow(QStringLiteral("Last Reservation no. :"), label(this, "lbl_reserv"));
    shown->addRow(QStringLiteral("Room number :"), label(this, "lbl_roomno"));
    shown->addRow(QStringLiteral("Guest Name :"), label(this, "lbl_custname"));
    shown->addRow(QStringLiteral("Belongs to group :"), label(this, "lbl_grp"));
    layout->addLayout(shown);

    auto* form = new QFormLayout;
    m_room = new ChooseOnlyList(QStringLiteral("cmbRoomType"), this);
    m_roomCaption = label(this, "lblRoomTypeCaption");
    auto* roomRow = new QHBoxLayout;
    roomRow->addWidget(m_room);
    roomRow->addWidget(m_roomCaption);
    form->addRow(QStringLiteral("Room number"), roomRow);
    m_roomId = hiddenLabel(this, "lblRoomTypeId");
    m_shiftedRoomId = hiddenLabel(this, "lblRoomTypeIdfromshifted");
    hiddenLabel(this, "lbl_rec_id");

    m_from = new QDateEdit(this);
    m_from->setObjectName(QStringLiteral("from_date"));
    m_from->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    m_to = new QDateEdit(this);
    m_to->setObjectName(QStringLiteral("to_date"));
    m_to->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    form->addRow(QStringLiteral("Reserve From"), m_from);
    form->addRow(QStringLiteral("To"), m_to);
    m_moment = new QDateTimeEdit(this);
    m_moment->setObjectName(QStringLiteral("DTP_change_date"));
    m_moment->setDisplayFormat(QStringLiteral("dd/MMM/yyyy hh:mm:ss AP"));
    form->addRow(QStringLiteral("Date && Time of Change"), m_moment);
    // Any change of the moment, even of the time alone, sets "Reserve From" back to the day of the
    // change.
    connect(m_moment, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime& at) { followMoment(at.date()); });
    m_changeRate = new QCheckBox(QStringLiteral("Change Rate with Room selected"), this);
    m_changeRate->setObjectName(QStringLiteral("Chk_change_rate"));
    form->addRow(m_changeRate);
    m_rate = entryBox(this, QStringLiteral("txt_rateROOM"));
    EntryIdioms::attachKeyFilter(m_rate, EntryIdioms::KeyFilter::Numeric);
    m_extraBedRate = entryBox(this, QStringLiteral("txt_xtra_bed"));
    EntryIdioms::attachKeyFilter(m_extraBedRate, EntryIdioms::KeyFilter::Numeric);
    for (QLineEdit* rate : {m_rate, m_extraBedRate})
        EntryIdioms::holdsMoney(rate); // a rate below zero has no meaning
    // A default ProposedRateBoxes holds no boxes and skips every write, so it gets the real ones
    // here, before open applies the segment's rates through it.
    m_rates = ProposedRateBoxes(m_rate, m_extraBedRate);
    m_extraBeds = entryBox(this, QStringLiteral("txtRooms"));
    EntryIdioms::attachKeyFilter(m_extraBeds, EntryIdioms::KeyFilter::Integer);
    form->addRow(QStringLiteral("Rate Room :"), m_rate);
    form->addRow(QStringLiteral("Rate X/B :"), m_extraBedRate);
    form->addRow(QStringLiteral("Extra Beds"), m_extraBeds);
    layout->addLayout(form);
    m_figures = new WorkedFigures(this);
    // The first list holds what ShowRoomTypeCaption writes, the second what it reads. The rate
    // boxes are in the first only, so typing a rate does not start the work again.
    m_figures->declare({m_roomCaption, m_roomId, m_rate, m_extraBedRate},
                       {m_room, m_from, m_to, m_changeRate}, [this] { ShowRoomTypeCaption(); });

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "Cmd_verify", "&Verify", &RoomChangeWindow::verify);
    addCommandButton(buttons, this, "cmd_save", "Save", &RoomChangeWindow::save);
    addCommandButton(buttons, this, "cmd_exit", "&Exit", &QDialog::reject);
    layout->addLayout(buttons);
    // Comes last because the filling needs the boxes, the labels, m_rates and m_figures in place.
    open();
}

void RoomChangeWindow::open()
{
    // The handover values are copied into members, so a later handover does not disturb this
    // dialog.
    m_stayId = gShiftStayId;
    m_checkIn = gShiftCheckIn;
    m_checkOut = gShiftCheckOut;
    m_kind = gShiftStayTag;
    FillRoomType();
    fillFromStay(Departure::HandedOver);
}

// Every box filled from the segment, and the moment at present: when the window opens, and again when a
// refused save shows the stay as it now stands, so that the save that follows writes nothing from an
// older copy. The chosen room is the clerk's and stays.
void RoomChangeWindow::fillFromStay(Departure departure)
{
    {
        // The guard lives to the end of the inner block, which closes before rework is called.
        const auto filling = m_figures->filling();
        fillPeriodAndSegment(departure);
    }
    // Ticked, the chosen room's tariff over the period stands over the stored rates.
    m_figures->rework();
}

void RoomChangeWindow::fillPeriodAndSegment(Departure departure)
{
    const QDateTime now = Clock::now();
    // Milliseconds are dropped, so the moment holds just what the box displays: 14:05:09.731
    // becomes 14:05:09.
    m_moment->setDateTime(
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    // The result is an optional inside an optional: the outer one is empty when the read failed,
    // the inner one when there is no such segment. Either way the period is still set, but the
    // rates, labels and version stay as they were.
    const auto segment =
        guardedCall([&] { return RoomShiftStore::segment(gConnection(), qint64(leadingNumber(m_stayId))); });
    // On a refill the stored check-out replaces the one handed over. It goes back into m_checkOut
    // as text, so displayDate must give a form that the dd/MMM/yyyy parse below accepts.
    if (departure == Departure::Stored && segment && *segment)
        m_checkOut = displayDate((*segment)->plannedCheckOut);
    const QDate plannedOut = QDate::fromString(asciiTrim(m_checkOut), QStringLiteral("dd/MMM/yyyy"));
    const ShiftPeriod period = DefaultShiftPeriod(plannedOut, m_moment->date());
    // Set after the moment, because a change of the moment runs followMoment, which moves these
    // same dates and would otherwise override the default period.
    m_from->setDate(period.from);
    m_to->setDate(period.to);
    if (segment && *segment)
        showSegment(**segment);
}

// "Reserve From" is the day of the change; "To" as the clerk left it, unless that is now before it.
void RoomChangeWindow::followMoment(const QDate& day)
{
    m_from->setDate(day);
    // With the change moved to 12 May, a "To" of 10 May becomes 12 May, while one of 15 May stays.
    if (m_to->date() < day)
        m_to->setDate(day);
}

// The segment as stored: its rates, its labels and the version the save checks.
void RoomChangeWindow::showSegment(const ShiftedSegment& segment)
{
    // Version and image come from the same read and must be replaced together, since the save
    // receives both.
    m_loadedVersion = segment.version;
    m_loaded = segment.image;
    // The segment's own rates are the window's figures, not the clerk's: a tick proposes over them.
    m_ownRates = {segment.rate.toString00(), segment.extraBedRate.toString00()};
    // Writing through m_rates records the figures as its own. A plain setText would make them look
    // typed by the clerk, and a later tick would leave them standing.
    m_rates.apply(m_ownRates);
    m_extraBeds->setText(QString::number(qint64(segment.extraBeds)));
    // The lookup is by object name and the result is used unchecked, so these names must match the
    // ones given in the constructor.
    findChild<QLabel*>(QStringLiteral("lbl_custname"))->setText(segment.guestName);
    findChild<QLabel*>(QStringLiteral("lbl_roomno"))->setText(segment.roomNumber);
    findChild<QLabel*>(QStringLiteral("lbl_reserv"))->setText(QString::number(segment.number));
    findChild<QLabel*>(QStringLiteral("lbl_grp"))->setText(segment.group);
    m_shiftedRoomId->setText(QString::number(segment.roomId));
    setWindowTitle(QStringLiteral("Change Room against room no %1 ( %2 ) For %3")
                       .arg(segment.roomNumber, QString::number(segment.number), segment.guestName));
}

void RoomChangeWindow::FillRoomType()
{
    FillGuestRoomList(m_room);
}

// Turns the chosen room number into its caption and id. An empty or unknown number blanks both, so
// that the id of an earlier room is not left behind for verify or save.
void RoomChangeWindow::ShowRoomTypeCaption()
{
    const QString number = asciiTrim(m_room->text());
    guardedCall([&] {
        const auto room = number.isEmpty() ? std::nullopt : RoomStore::roomByNumber(gConnection(), number);
        m_roomCaption->setText(room ? room->cells.value(1) : QString());
        m_roomId->setText(room ? QString::number(room->key) : QString());
        // Unticked, the stored rates return only when the tick itself was the change. A new room
        // or date then leaves the rate boxes alone, including what the clerk typed.
        if (!m_changeRate->isChecked()) {
            // A rate proposed for a room is never saved with another.
            if (m_figures->changed() == m_changeRate)
                m_rates.apply(m_ownRates);
            return;
        }
        // The new room's one-guest and extra-bed rates, by the stay windows' one rule.
        RateInputs in{.tariff =
                          room ? TariffOverlapping(gConnection(), room->key, m_from->date(), m_to->date())
                               : std::nullopt,
                      .newEntry = false};
        // The boxes must be described before the proposal is applied, as apply overwrites the
        // figures they are compared with. A box still showing the segment's 1500 takes the new
        // tariff, but one where the clerk typed 1400 keeps it. With newEntry false the one-guest
        // rate is used: 2000 from a tariff of 2000 and 2600. Without a tariff, a box holding a
        // proposed figure is emptied.
        m_rates.describe(in);
        m_rates.apply(proposeRates(in));
    });
}

// Takes a snapshot of the boxes. The rates and extra beds go as typed text, and a tag that names
// no known kind counts as a walk-in.
RoomShift RoomChangeWindow::shift() const
{
    const auto kind = stayKindOfTag(m_kind);
    return {.stayId = qint64(leadingNumber(m_stayId)),
            .kind = kind ? *kind : StayKind::WalkIn,
            .from = m_from->date(),
            .to = m_to->date(),
            .moment = m_moment->dateTime(),
            .roomId = qint64(leadingNumber(m_roomId->text())),
            .roomShown = m_room->text(),
            .rate = m_rate->text(),
            .extraBedRate = m_extraBedRate->text(),
            .extraBeds = m_extraBeds->text(),
            .loadedVersion = m_loadedVersion,
            .loaded = m_loaded};
}

// The refusal names the box to show by its object name; an empty name leaves the focus where it
// is.
void RoomChangeWindow::showRefusal(const StaySaveRefusal& refusal)
{
    ui().ask({.text = refusal.text, .title = refusal.title, .icon = refusal.icon});
    if (!refusal.focus.isEmpty())
        EntryIdioms::showField(findChild<QWidget*>(refusal.focus));
}

// Only answers a question: nothing is stored, and save does not depend on it having been run.
void RoomChangeWindow::verify()
{
    const qint64 room = qint64(leadingNumber(m_roomId->text()));
    if (room <= 0) {
        showRefusal(
            {QStringLiteral("Select Room"), QString(), UiService::Icon::None, QStringLiteral("cmbRoomType")});
        return;
    }
    // Equal dates pass as 0 days; 10 May to 9 May gives -1 and is refused.
    if (m_from->date().daysTo(m_to->date()) < 0) {
        showRefusal({QStringLiteral("Period is not proper, select proper period"), QString(),
                     UiService::Icon::Information, QStringLiteral("to_date")});
        return;
    }
    // As the save judges it: the guest's own segments left out.
    const qint64 own = qint64(leadingNumber(m_stayId));
    // The end date goes in before the start date. Both are QDate, so swapping them would still
    // compile.
    const auto free = guardedCall(
        [&] { return IsRoomFreeForDates(gConnection(), m_to->date(), m_from->date(), room, own); });
    // A failed query gives no verdict, so the room is called neither free nor booked.
    if (!free)
        return;
    if (*free)
        ui().ask({.text = QStringLiteral("This Room is availaible in this period/Date."),
                  .title = QString(),
                  .icon = UiService::Icon::None});
    else
        showRefusal({QStringLiteral("This Room is already booked in this period/Date."), QString(),
                     UiService::Icon::None, QStringLiteral("cmbRoomType")});
}

void RoomChangeWindow::save()
{
    // One snapshot serves both the check and the save, so what was checked is what gets stored.
    const RoomShift s = shift();
    const auto refused = guardedCall([&] { return CheckRoomShift(gConnection(), s); });
    if (!refused)
        return;
    if (*refused) {
        showRefusal(**refused);
        return;
    }
    const auto result = guardedCall([&] { return SaveRoomShift(gConnection(), s); });
    if (!result)
        return;
    // The save can still refuse after the check has passed. The dialog stays open, and where the
    // refusal calls for it the boxes are filled from the stored stay, which also renews the
    // version for the next attempt.
    if (result->refusal) {
        showRefusal(*result->refusal);
        if (WantsStayAsItNowStands(*result->refusal))
            fillFromStay(Departure::Stored);
        return;
    }
    ui().plain(QStringLiteral("Room change to reservation numer ") + QString::number(result->segmentNumber));
    StatusHint::saved(this, QStringLiteral("Room change, Reservation No."),
                      QString::number(result->segmentNumber));
    // Reached only after a stored change, so an accepted dialog means the room was changed; the
    // Exit button rejects.
    accept();
}
