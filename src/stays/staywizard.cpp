/*
 * Leads the user through up to three steps, room type, dates and room, and then opens a
 * reservation or walk-in window for the chosen room. One dialog class serves four variants, whose
 * descriptors set the captions, the target window, whether a type is asked for and whether times
 * count. All steps are built at once and showStep() switches between them; the room list is read
 * on entering the last step and again when a display option is clicked. The choice reaches the
 * target window through three chart globals, which are set just before it opens and emptied
 * afterwards or on refusal.
 */
#include "staywizard.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/gridformat.h"
#include "common/guardedcall.h"
#include "common/handover.h"
#include "common/session.h"
#include "common/values.h"
#include "masters/roomstore.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Also the format in which finish() hands over the dates, so changing it alters more than the
// pickers.
const QString kDay = QStringLiteral("dd/MMM/yyyy");

// Built on first use and then shared by the grid setup and the cell alignment, so headings and
// cells follow the same column definitions.
const GridFormat& roomGridFormat()
{
    static const GridFormat format(QStringLiteral("Room Number|Room Type|Rate Single|Rate Double"),
                                   {15, 25, 15, 15}, 75);
    return format;
}

const QString kDenied = QStringLiteral("You are not authorised to see the walkin form");

// Without times the picker merely hides the time of day; its dateTime() still carries one.
QDateTimeEdit* picker(QWidget* parent, const char* name, bool withTime)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(withTime ? QStringLiteral("dd/MMM/yyyy hh:mm:ss AP") : kDay);
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

const StayWizardDescriptor& reservationByAvailabilityWizard()
{
    static const StayWizardDescriptor d{.window = QStringLiteral("frm_vuk_ReservationbyAvailaibility"),
                                        .caption = QStringLiteral("Reservation By Room Availaibility"),
                                        .target = QStringLiteral("frm_vuk_reserv"),
                                        .deniedText = kDenied};
    return d;
}

const StayWizardDescriptor& reservationByTypeWizard()
{
    static const StayWizardDescriptor d{.window = QStringLiteral("frm_vuk_ReservationbyType"),
                                        .caption = QStringLiteral("Reservation By Room Type"),
                                        .byType = true,
                                        .target = QStringLiteral("frm_vuk_reserv"),
                                        .deniedText = kDenied};
    return d;
}

const StayWizardDescriptor& walkInByAvailabilityWizard()
{
    // withTimes makes the pickers show hours and datesNext() compare to the second, and it is
    // passed on to the room query as well.
    static const StayWizardDescriptor d{.window = QStringLiteral("frm_vuk_walkinbyAvailaibility"),
                                        .caption = QStringLiteral("Walkin By Room Availaibility"),
                                        .target = QStringLiteral("frm_vuk_walkin"),
                                        .deniedText = kDenied,
                                        .withTimes = true};
    return d;
}

const StayWizardDescriptor& walkInByTypeWizard()
{
    static const StayWizardDescriptor d{.window = QStringLiteral("frm_vuk_walkinbyType"),
                                        .caption = QStringLiteral("Walkin By Room Type"),
                                        .byType = true,
                                        .target = QStringLiteral("frm_vuk_walkin"),
                                        .deniedText = kDenied,
                                        .withTimes = true};
    return d;
}

// Builds the three steps as group boxes in one layout, then opens on the type step or the dates
// step according to byType.
StayWizard::StayWizard(const StayWizardDescriptor& descriptor, QWidget* parent)
    : QDialog(parent), m_d(descriptor)
{
    setObjectName(m_d.window);
    setWindowTitle(m_d.caption);
    auto* layout = new QVBoxLayout(this);

    m_typeStep = new QGroupBox(QStringLiteral("SELECT TYPE"), this);
    m_typeStep->setObjectName(QStringLiteral("framselecttype"));
    auto* typeGrid = new QGridLayout(m_typeStep);
    typeGrid->addWidget(new QLabel(QStringLiteral("Select Room Type : "), m_typeStep), 0, 0);
    m_type = new QComboBox(m_typeStep);
    m_type->setObjectName(QStringLiteral("cmbroomtype"));
    m_type->setEditable(true);
    // Typed text must not become an entry: the positions in this list have to match those in
    // m_typeIds.
    m_type->setInsertPolicy(QComboBox::NoInsert);
    typeGrid->addWidget(m_type, 0, 1);
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addStretch();
    addCommandButton(typeButtons, this, "cmdTypeNext", "Next", &StayWizard::typeNext);
    typeGrid->addLayout(typeButtons, 1, 0, 1, 2);

    m_datesStep = new QGroupBox(QStringLiteral("SELECT Check Out Date"), this);
    m_datesStep->setObjectName(QStringLiteral("FramChkOutDate"));
    auto* datesGrid = new QGridLayout(m_datesStep);
    m_checkIn = picker(m_datesStep, "DTPchkindate", m_d.withTimes);
    m_checkOut = picker(m_datesStep, "DTPchkoutdate", m_d.withTimes);
    datesGrid->addWidget(new QLabel(QStringLiteral("Check In Date/Time : "), m_datesStep), 0, 0);
    datesGrid->addWidget(m_checkIn, 0, 1);
    datesGrid->addWidget(new QLabel(QStringLiteral("Check Out Date/Time : "), m_datesStep), 1, 0);
    datesGrid->addWidget(m_checkOut, 1, 1);
    auto* dateButtons = new QHBoxLayout;
    dateButtons->addStretch();
    addCommandButton(dateButtons, this, "Cmdchkoutback", "Back", &StayWizard::datesBack);
    addCommandButton(dateButtons, this, "CmdchkoutNext", "Next", &StayWizard::datesNext);
    datesGrid->addLayout(dateButtons, 2, 0, 1, 2);

    m_roomsStep = new QGroupBox(QStringLiteral("SELECT Room"), this);
    m_roomsStep->setObjectName(QStringLiteral("FramRoom"));
    auto* roomsLayout = new QVBoxLayout(m_roomsStep);
    m_rooms = pickGrid(m_roomsStep, QStringLiteral("flxLstAvailRooms"), 4);
    // A double click on a room does the same as the Finish button.
    connect(m_rooms, &QTableWidget::cellDoubleClicked, this, &StayWizard::finish);
    roomsLayout->addWidget(m_rooms, 1);
    auto* displayBox = new QGroupBox(QStringLiteral("Display"), m_roomsStep);
    auto* options = new QHBoxLayout(displayBox);
    // The order matters, since display() reads these buttons by position: 0 is Occupied, 1
    // Non-Occupied, 2 All.
    for (const char* caption : {"Occupied", "Non-Occupied", "All"}) {
        auto* option = new QRadioButton(QString::fromLatin1(caption), displayBox);
        option->setObjectName(QStringLiteral("Opttype%1").arg(m_options.size()));
        connect(option, &QRadioButton::clicked, this, &StayWizard::ListWizardRooms);
        options->addWidget(option);
        m_options << option;
    }
    // setChecked() does not emit clicked, so choosing the default here starts no room query before
    // dates are set.
    m_options[1]->setChecked(true);
    roomsLayout->addWidget(displayBox);
    auto* roomButtons = new QHBoxLayout;
    roomButtons->addStretch();
    addCommandButton(roomButtons, this, "CmdRoomBack", "Back", &StayWizard::roomsBack);
    addCommandButton(roomButtons, this, "CmdRoomFinish", "Finish", &StayWizard::finish);
    roomsLayout->addLayout(roomButtons);

    for (QGroupBox* step : {m_typeStep, m_datesStep, m_roomsStep})
        layout->addWidget(step);
    FormatWizardRoomGrid();

    const QDateTime now = Clock::now();
    // Both pickers start at the same moment. In the variants by type, typeNext() replaces these
    // values.
    m_checkIn->setDateTime(now);
    m_checkOut->setDateTime(now);
    if (m_d.byType) {
        FillWizardRoomTypes();
        showStep(m_typeStep);
    } else {
        showStep(m_datesStep);
    }
}

// Exactly one of the three boxes is visible after this, as it both shows the given step and hides
// the others.
void StayWizard::showStep(QGroupBox* step)
{
    for (QGroupBox* each : {m_typeStep, m_datesStep, m_roomsStep})
        each->setVisible(each == step);
}

// Fills the list and m_typeIds side by side, so entry n of one belongs to entry n of the other;
// both are cleared together for that reason.
void StayWizard::FillWizardRoomTypes()
{
    m_type->clear();
    m_typeIds.clear();
    guardedCall([&] {
        for (const PickRow& row : RoomStore::roomTypeRows(gConnection())) {
            m_type->addItem(row.cells.value(0));
            m_typeIds << row.key;
        }
    });
    // Adding items makes the first one current, so the text is emptied to make the user choose;
    // typeNext() does not go on while it is empty.
    m_type->setEditText(QString());
}

void StayWizard::FormatWizardRoomGrid()
{
    roomGridFormat().apply(*m_rooms);
}

// Goes on to the dates once some type text is present; whether it matches an entry is tested
// later, when the rooms are listed. The dates are set afresh on every pass through here.
void StayWizard::typeNext()
{
    if (m_type->currentText().isEmpty())
        return;
    showStep(m_datesStep);
    const QDateTime now = Clock::now();
    m_checkIn->setDateTime(now);
    // Proposes noon of the next day: started on 5 May at 15:20, the check-out becomes 6 May 12:00.
    m_checkOut->setDateTime(QDateTime(now.date().addDays(1), QTime(12, 0)));
}

void StayWizard::datesBack()
{
    showStep(m_typeStep);
}

// Refuses a check-out before the check-in and otherwise lists the rooms. Equal values pass.
void StayWizard::datesNext()
{
    // From 5 May 14:00 to 5 May 10:00 is -14400 seconds and is refused with times; by days the
    // same pair gives 0 and passes.
    const bool early = m_d.withTimes ? m_checkIn->dateTime().secsTo(m_checkOut->dateTime()) < 0
                                     : m_checkIn->date().daysTo(m_checkOut->date()) < 0;
    if (early) {
        informationBox(QStringLiteral("Period is not proper, select proper period"));
        m_checkOut->setFocus();
        return;
    }
    showStep(m_roomsStep);
    ListWizardRooms();
}

// The dates chosen before are left as they are, and going forward again lists the rooms anew.
void StayWizard::roomsBack()
{
    showStep(m_datesStep);
}

// Non-Occupied is the fallback as well as the middle option, so it needs no test of its own.
WizardDisplay StayWizard::display() const
{
    if (m_options[0]->isChecked())
        return WizardDisplay::Occupied;
    if (m_options[2]->isChecked())
        return WizardDisplay::All;
    return WizardDisplay::NonOccupied;
}

// Reads the rooms for the chosen period and display option into the grid. In the variants without
// a type step, the type stays empty and is passed on that way.
void StayWizard::ListWizardRooms()
{
    std::optional<qint64> type;
    if (m_d.byType) {
        // A typed type that matches no entry leaves the list as it was.
        const int entry = m_type->findText(m_type->currentText(), Qt::MatchFixedString);
        if (entry < 0)
            return;
        type = m_typeIds.value(entry);
    }
    std::vector<WizardRoom> rooms;
    if (!guardedCall([&] {
            // The leading :: calls the free function; without it the name would mean this method
            // itself.
            rooms = ::ListWizardRooms(gConnection(), m_checkIn->dateTime(), m_checkOut->dateTime(), type,
                                      display(), m_d.withTimes);
        }))
        return;
    // Reached only after a successful read, so a failed one leaves the previous list standing.
    FormatWizardRoomGrid();
    m_rooms->setRowCount(int(rooms.size()));
    for (int r = 0; r < int(rooms.size()); ++r) {
        const WizardRoom& room = rooms[size_t(r)];
        const QString cells[] = {room.number, room.typeDescription, room.single.toString00(),
                                 room.twin.toString00()};
        // Four cells to a row, matching the four columns of roomGridFormat() and of the grid
        // created in the constructor.
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(roomGridFormat().cellAlignment(c) | Qt::AlignVCenter);
            // The grid takes ownership of the item and deletes it when it is replaced or removed.
            m_rooms->setItem(r, c, item);
        }
    }
}

// Hands the selected room and dates to the target window if the user may open it. With no row
// selected nothing happens and the wizard stays open.
void StayWizard::finish()
{
    const int row = m_rooms->currentRow();
    if (row < 0 || !m_rooms->item(row, 0))
        return;
    gChartRoomNumber = m_rooms->item(row, 0)->text();
    gChartDate = formatC(m_checkIn->date(), kDay);
    gChartCheckOutDate = formatC(m_checkOut->date(), kDay);
    // Yields an empty result when the rights check itself fails. That counts as denied, but
    // deniedText is shown only for a real denial.
    const auto denied = guardedCall([&] { return IsFormDenied(gLoginId, m_d.target, 0, gUserLevel) != 0; });
    if (!denied || *denied) {
        // Nothing of the refused choice may reach the next stay window.
        gChartRoomNumber.clear();
        gChartDate.clear();
        gChartCheckOutDate.clear();
        if (denied)
            ui().ask({.text = m_d.deniedText, .title = QStringLiteral("Information")});
        return;
    }
    // The globals hold the choice across this call and are emptied once it returns, so a stay
    // window opened later in another way does not inherit the room.
    WindowRegistry::instance().open(m_d.target, WindowOpenMode::Modal);
    gChartRoomNumber.clear();
    gChartDate.clear();
    gChartCheckOutDate.clear();
    // Closes the wizard after the hand-over; a denied choice returns earlier and leaves it open
    // for another try.
    accept();
}
