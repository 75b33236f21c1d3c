/*
 * Shows a guest's profile, visits per year and stays, read through GuestHistoryStore. Choosing a
 * name runs choose() and then FindRecord(), which fills the boxes and both grids and calls
 * showStay() for the last row; clicking a stay calls showStay() for that row. The stay grid
 * doubles as the store of the details: its hidden columns hold what showStay() copies into the
 * boxes, so a click needs no database read. This makes the StayColumn order binding for headings,
 * cells and boxes alike.
 */
#include "guestinformationwindow.h"

#include "serviceswidgets.h"

#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/money.h"
#include "common/values.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

// Used to write the grid's times and to parse them back, so it must keep every part the pickers
// show. 14:05:09 on 3 February 2021 becomes "03/Feb/2021 02:05:09 PM"; without the AP part the
// afternoon would be lost. Milliseconds are dropped.
const QString kStamp = QStringLiteral("dd/MMM/yyyy hh:mm:ss AP");

// The order is that of the cells array in FindRecord(). The four columns before Males are visible
// and have headings; from Males on they are hidden, so where a new column is inserted decides
// whether the user sees it. StayColumns must stay last, as it is the count.
enum StayColumn
{
    Serial,
    CheckIn,
    CheckOut,
    Persons,
    Males,
    Females,
    Children,
    Rate,
    Service,
    Discount,
    Nationality,
    Room,
    StayId,
    BillNo,
    FoodPlan,
    StayColumns
};

// The detail boxes, each with the stay grid's column it shows.
const std::pair<const char*, int> kDetailBoxes[] = {{"txtMale", Males},
                                                    {"txtFemale", Females},
                                                    {"txtChild", Children},
                                                    {"txtRent", Rate},
                                                    {"txtServiceTax", Service},
                                                    {"txtDiscount", Discount},
                                                    {"txtNationality", Nationality},
                                                    {"txtRoomNo", Room}};

// The C locale keeps month names and AM/PM the same on any system, which the parsing in showStay()
// depends on. An invalid time, such as the check-out of a guest still in house, becomes empty
// text.
QString stamp(const QDateTime& at)
{
    return at.isValid() ? QLocale::c().toString(at, kStamp) : QString();
}

QDateTimeEdit* stampPicker(QWidget* parent, const QString& name)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(kStamp);
    // A blank and not an empty text, because Qt takes an empty special value text as none set and
    // would show the minimum date itself.
    picker->setSpecialValueText(QStringLiteral(" ")); // no value: the minimum shows blank
    picker->setDateTime(picker->minimumDateTime());
    return picker;
}

// QDateTimeEdit ignores an invalid time, which would leave the previous stay's value standing, so
// the minimum is set instead and shows as blank.
void setStamp(QDateTimeEdit* picker, const QDateTime& at)
{
    picker->setDateTime(at.isValid() ? at : picker->minimumDateTime());
}

} // namespace

GuestInformationWindow::GuestInformationWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGuestInformation"));
    setWindowTitle(QStringLiteral("Guest Information"));
    auto* layout = new QGridLayout(this);

    auto* listFrame = new QGroupBox(QStringLiteral("Guest List"), this);
    m_list = new QListWidget(listFrame);
    m_list->setObjectName(QStringLiteral("lstGuest"));
    (new QVBoxLayout(listFrame))->addWidget(m_list);
    layout->addWidget(listFrame, 0, 0, 3, 1);

    auto* boxes = new QGridLayout;
    // The names are the keys of m_boxes. Those in kDetailBoxes and those used in FindRecord() must
    // appear here, or box() throws.
    const std::pair<const char*, const char*> labelled[] = {{"txtName", "Name"},
                                                            {"txtAddress", "Address"},
                                                            {"txtCity", "City"},
                                                            {"txtState", "State"},
                                                            {"txtPin", "Pin"},
                                                            {"txtPhone", "Phone"},
                                                            {"txtCompany", "Company (If)"},
                                                            {"txtMale", "Male"},
                                                            {"txtFemale", "Female"},
                                                            {"txtChild", "Child"},
                                                            {"txtNationality", "Nationality"},
                                                            {"txtRent", "Rent"},
                                                            {"txtServiceTax", "Service Tax"},
                                                            {"txtDiscount", "Discount"},
                                                            {"txtRoomNo", "Room No."},
                                                            {"txtCheckInBy", "Check-In By"},
                                                            {"txtCheckOutBy", "Check-Out By"}};
    // Two columns of boxes, so the window fits a laptop screen.
    int placed = 0;
    for (const auto& [name, label] : labelled) {
        QLineEdit* b = entryBox(this, QString::fromLatin1(name));
        b->setReadOnly(true);
        // Each box takes two grid columns, label and edit. The third box (placed = 2) goes to row
        // 1, columns 0 and 1; the fourth to row 1, columns 2 and 3.
        const int row = placed / 2;
        const int column = (placed % 2) * 2;
        boxes->addWidget(new QLabel(QString::fromLatin1(label), this), row, column);
        boxes->addWidget(b, row, column + 1);
        m_boxes[QString::fromLatin1(name)] = b;
        ++placed;
    }
    m_checkIn = stampPicker(this, QStringLiteral("DTPCheckIn"));
    m_checkOut = stampPicker(this, QStringLiteral("DTPCheckOut"));
    // Adding the label creates a new row, hence rowCount() for the label and rowCount() - 1 for
    // its picker. The 17 boxes fill rows 0 to 8, so this label goes to row 9, and the count is 10
    // when the picker is placed.
    boxes->addWidget(new QLabel(QStringLiteral("Check-In On"), this), boxes->rowCount(), 0);
    boxes->addWidget(m_checkIn, boxes->rowCount() - 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Check-Out On"), this), boxes->rowCount(), 0);
    boxes->addWidget(m_checkOut, boxes->rowCount() - 1, 1);
    // The food plan runs over several lines.
    m_foodPlan = new QPlainTextEdit(this);
    m_foodPlan->setObjectName(QStringLiteral("txtFoodPlan"));
    m_foodPlan->setReadOnly(true);
    boxes->addWidget(new QLabel(QStringLiteral("Food Plan"), this), boxes->rowCount(), 0);
    // Spans three columns, to the right edge of the second column of boxes.
    boxes->addWidget(m_foodPlan, boxes->rowCount() - 1, 1, 1, 3);
    layout->addLayout(boxes, 0, 1);

    m_years = pickGrid(this, QStringLiteral("MSFlexGrid1"), 3);
    m_years->setHorizontalHeaderLabels(
        {QStringLiteral("S. No."), QStringLiteral("Year"), QStringLiteral("No. of Visits")});
    m_stays = pickGrid(this, QStringLiteral("MSFlexGrid2"), StayColumns);
    m_stays->setHorizontalHeaderLabels({QStringLiteral("S. No."), QStringLiteral("CheckIn Time"),
                                        QStringLiteral("CheckOut Time"), QStringLiteral("NOP")});
    // These columns carry data for showStay() and have no headings; hiding them keeps their text
    // readable by code.
    for (int c = Males; c < StayColumns; ++c)
        m_stays->setColumnHidden(c, true);
    layout->addWidget(m_years, 1, 1);
    layout->addWidget(m_stays, 2, 1);
    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QWidget::close);
    layout->addLayout(buttons, 3, 0, 1, 2);

    onListChoice(m_list, [this](int position) { choose(position); });
    connect(m_stays, &QTableWidget::cellClicked, this, [this](int row, int) { showStay(row); });
    FillGuest();
}

// at() throws on a name the constructor did not place, so a misspelt name shows up at once instead
// of yielding a null pointer.
QLineEdit* GuestInformationWindow::box(const char* name) const
{
    return m_boxes.at(QString::fromLatin1(name));
}

// Row n of the list is m_guests[n]. If the query throws, the assignment does not happen and the
// list is filled from the guests held before, none on the first call.
void GuestInformationWindow::FillGuest()
{
    m_list->clear();
    guardedCall([this] { m_guests = GuestHistoryStore(gConnection()).guests(); });
    for (const GuestChoice& guest : m_guests)
        m_list->addItem(guest.name);
}

// Selects first, because FindRecord() takes its position from the list's current row.
void GuestInformationWindow::choose(int position)
{
    if (!selectQuietly(m_list, position))
        return;
    FindRecord();
}

// Both grids are emptied before anything is read, so a failed read or a missing profile cannot
// leave another guest's stays in them.
void GuestInformationWindow::FindRecord()
{
    m_years->setRowCount(0);
    m_stays->setRowCount(0);
    const int position = m_list->currentRow();
    if (position < 0 || position >= int(m_guests.size()))
        return;
    guardedCall([&] {
        GuestHistoryStore store(gConnection());
        const auto profile = store.profile(m_guests[size_t(position)].guestNum);
        if (!profile)
            return;
        box("txtName")->setText(profile->name);
        box("txtAddress")->setText(profile->street);
        box("txtCity")->setText(profile->city);
        box("txtState")->setText(profile->state);
        box("txtPin")->setText(profile->zip);
        box("txtPhone")->setText(profile->phone);
        box("txtCompany")->setText(profile->company);

        const std::vector<GuestVisit> visits = store.visits(m_guests[size_t(position)].guestNum);
        // The rows must exist before their cells are set; the same holds for the year grid below.
        m_stays->setRowCount(int(visits.size()));
        for (int r = 0; r < int(visits.size()); ++r) {
            const GuestVisit& v = visits[size_t(r)];
            // One text per StayColumn, in the enum's order. The compiler accepts too few entries
            // and leaves the last ones empty, so a new column needs its text added at the matching
            // place.
            const QString cells[StayColumns] = {QString::number(r + 1),
                                                stamp(v.checkIn),
                                                stamp(v.checkOut),
                                                numberText(v.persons()),
                                                numberText(v.males),
                                                numberText(v.females),
                                                numberText(v.children),
                                                v.rate.toString00(),
                                                format00(v.serviceCharge),
                                                format00(v.discount),
                                                v.nationality,
                                                v.room,
                                                QString::number(v.stayId),
                                                QString::number(v.billNo),
                                                v.foodPlan};
            for (int c = 0; c < StayColumns; ++c)
                setCell(m_stays, r, c, cells[c]);
        }
        // Works on the visits as loaded, since their check-in order is what makes each year a
        // single row.
        const auto years = visitsByYear(visits);
        m_years->setRowCount(int(years.size()));
        for (int r = 0; r < int(years.size()); ++r) {
            setCell(m_years, r, 0, QString::number(r + 1));
            setCell(m_years, r, 1, QString::number(years[size_t(r)].first));
            setCell(m_years, r, 2, QString::number(years[size_t(r)].second));
        }
        // The boxes end on the last stay.
        if (!visits.empty())
            showStay(int(visits.size()) - 1);
    });
}

// Works from the grid's text alone, so the row must be completely filled before this is called. A
// row outside the grid is ignored.
void GuestInformationWindow::showStay(int row)
{
    if (row < 0 || row >= m_stays->rowCount())
        return;
    // Reverses stamp(): an empty cell parses to an invalid time, which setStamp() turns into a
    // blank picker. A stay without check-out thus shows its check-in and a blank check-out.
    const QDateTime in = QLocale::c().toDateTime(cellText(m_stays, row, CheckIn), kStamp);
    const QDateTime out = QLocale::c().toDateTime(cellText(m_stays, row, CheckOut), kStamp);
    setStamp(m_checkIn, in);
    setStamp(m_checkOut, out);
    // Rates and counts are copied as already formatted text, so the boxes match the cells exactly.
    for (const auto& [name, column] : kDetailBoxes)
        box(name)->setText(cellText(m_stays, row, column));
    m_foodPlan->setPlainText(cellText(m_stays, row, FoodPlan));
}
