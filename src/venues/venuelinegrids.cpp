/*
 * Builds the service and equipment panels of a venue booking and keeps their lines as text in two
 * marked grids. A clicked line is copied into the entry boxes and its number into a hidden label;
 * Add/Change then writes the boxes back to that line, or to a new one if the label names none.
 * Removing only marks a line, and lines() gathers the unmarked ones for saving. The food picker
 * fills the item id, caption and rate of the service panel. When a booking is loaded, the Format
 * methods must run before showLines, which only appends.
 */
#include "venuelinegrids.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "windowkits/chargewindowkit.h"
#include "windowkits/workedfigures.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Cells hold moments as text in this form, and they are parsed back with the C locale, so month
// names don't depend on the user's language. Writing and reading must share this one format;
// fractions of a second are dropped.
const QString kLineStamp = QStringLiteral("dd/MMM/yyyy hh:mm:ss AP");
// The columns of both grids; column 2 holds the menu item's id (services only), 13 the mark.
enum Column
{
    Id = 0,
    Date = 1,
    Item = 2,
    Description = 3,
    Quantity = 4,
    Rate = 5,
    Amount = 6,
    Details = 7,
    Pax = 8,
    LineAmount = 9,
    Child = 10,
    Mark = 13,
};
// One width for each column from 0 to Mark. The columns with width 0 still carry data, such as the
// item id in column 2.
const std::vector<int> kWidths{0, 2000, 0, 2500, 1500, 1500, 1500, 2500, 1000, 0, 0, 0, 0, 0};

QLineEdit* box(QWidget* parent, const char* name, bool numeric = false)
{
    QLineEdit* b = entryBox(parent, QString::fromLatin1(name));
    if (numeric) {
        EntryIdioms::attachKeyFilter(b, EntryIdioms::KeyFilter::Numeric);
        EntryIdioms::holdsAmount(b); // a quantity or a rate below zero has no meaning
    }
    return b;
}

// Grid lines count from 1, and a cleared label stands for no chosen line. Callers pass the result
// through hasLine before using it.
int lineOf(const QLabel* label)
{
    return int(leadingNumber(label->text()));
}

QString amount00(const QString& text)
{
    return Money::fromDouble(leadingNumber(text)).toString00();
}

// Rounds to whole persons, halves away from zero: 2.5 becomes 3.
QString persons(const QString& text)
{
    return QString::number(qRound64(leadingNumber(text)));
}

// Text that doesn't parse yields the fallback. The callers pass the picker's present value, so an
// unreadable cell leaves the picker as it was.
QDateTime readStamp(const QString& text, const QDateTime& fallback)
{
    const QDateTime at = QLocale::c().toDateTime(asciiTrim(text), kLineStamp);
    return at.isValid() ? at : fallback;
}

// Amount = quantity times rate at every change of either; typed amounts stand until then.
void computeAmount(WorkedFigures& figures, QLineEdit* quantity, QLineEdit* rate, QLineEdit* amount)
{
    // With quantity 3 and rate 12.50 the amount becomes 37.50. The lambda copies the box pointers,
    // so the boxes have to live as long as the figures object may call it.
    figures.declare({amount}, {quantity, rate}, [=] {
        amount->setText(Money::fromDouble(leadingNumber(quantity->text()))
                            .times(leadingNumber(rate->text()))
                            .toString00());
    });
}

// Lays out label and field pairs two to a row, with n counting the pairs placed so far. For n = 5
// the row is 2, the label goes to column 2 and the field to column 3.
void place(QGridLayout* grid, int& n, QWidget* parent, const char* label, QWidget* w)
{
    grid->addWidget(new QLabel(QString::fromLatin1(label), parent), n / 2, (n % 2) * 2);
    grid->addWidget(w, n / 2, (n % 2) * 2 + 1);
    ++n;
}

// The owner is the connection's context object, so the click is disconnected when the owner is
// destroyed, even if the button outlives it.
template <typename Action>
QPushButton* button(QHBoxLayout* row, QWidget* parent, const char* name, const char* caption,
                    VenueLineGrids* owner, Action action)
{
    QPushButton* b = commandButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    QObject::connect(b, &QPushButton::clicked, owner, action);
    row->addWidget(b);
    return b;
}

// Turns one grid line back into a typed value. The grid's line number becomes the serial, and a
// date that can't be parsed gives an invalid moment. Without food the id stays 0.
VenueLine lineOfGrid(const MarkedLineGrid* grid, int line, bool withFood)
{
    VenueLine l;
    l.serial = line;
    l.at = QLocale::c().toDateTime(grid->cell(line, Date), kLineStamp);
    if (withFood)
        l.foodId = qint64(leadingNumber(grid->cell(line, Item)));
    l.description = grid->cell(line, Description);
    l.quantity = leadingNumber(grid->cell(line, Quantity));
    l.rate = Money::fromDouble(leadingNumber(grid->cell(line, Rate)));
    l.amount = Money::fromDouble(leadingNumber(grid->cell(line, Amount)));
    l.details = grid->cell(line, Details);
    l.pax = qRound64(leadingNumber(grid->cell(line, Pax)));
    return l;
}

// The counterpart of lineOfGrid. The stored serial is ignored because appendLine gives the number,
// and the stored amount is shown as it is, not worked out again from quantity and rate.
void showLine(MarkedLineGrid* grid, const VenueLine& l, bool withFood)
{
    const int line = grid->appendLine();
    grid->setCell(line, Date, formatC(l.at, kLineStamp));
    grid->setCell(line, Item, withFood ? QString::number(l.foodId) : QString());
    grid->setCell(line, Description, l.description);
    grid->setCell(line, Quantity, numberText(l.quantity));
    grid->setCell(line, Rate, l.rate.toString00());
    grid->setCell(line, Amount, l.amount.toString00());
    grid->setCell(line, Details, l.details);
    grid->setCell(line, Pax, QString::number(l.pax));
}

} // namespace

// m_figures has to exist before the panels are built, since both build methods register their
// amount calculation with it. Read-only amounts stop typing only; the calculation and a clicked
// line can still set them.
VenueLineGrids::VenueLineGrids(QWidget* window, bool amountsReadOnly)
    : QObject(window), m_figures(new WorkedFigures(window))
{
    m_page = new QWidget(window);
    auto* layout = new QVBoxLayout(m_page);
    buildServices(m_page);
    buildEquipment(m_page);
    // Each grid was created with its group box as parent, so this adds the whole panel to the
    // page, not just the grid.
    layout->addWidget(m_services->parentWidget());
    layout->addWidget(m_equipment->parentWidget());
    for (QLineEdit* amount : {m_serviceAmount, m_equipmentAmount})
        amount->setReadOnly(amountsReadOnly);
}

void VenueLineGrids::buildServices(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("Service Details"), parent);
    auto* grid = new QGridLayout(frame);
    m_serviceDate = dateTimePicker(frame, "DTPservdate", kLineStamp);
    // The id of the picked item lives in this hidden label. addChangeService refuses a line while
    // it holds no positive number.
    m_foodId = hiddenLabel(frame, "lblFoodId");
    m_foodCaption = new QLabel(frame);
    m_foodCaption->setObjectName(QStringLiteral("lblFoodCaption"));
    m_food = box(frame, "txtFood");
    m_food->hide();
    m_serviceQty = box(frame, "txtservqty", true);
    m_serviceRate = box(frame, "TxtservRate", true);
    EntryIdioms::keepsDecimals(m_serviceRate, 2);
    m_serviceAmount = box(frame, "Txtservamt");
    m_serviceDetails = box(frame, "Txtservdetails");
    m_servicePax = box(frame, "Txtservextra");
    m_serviceLine = hiddenLabel(frame, "lblidserv");
    computeAmount(*m_figures, m_serviceQty, m_serviceRate, m_serviceAmount);
    int n = 0;
    place(grid, n, frame, "Date", m_serviceDate);
    place(grid, n, frame, "Item", m_foodCaption);
    place(grid, n, frame, "Qty", m_serviceQty);
    place(grid, n, frame, "Rate", m_serviceRate);
    place(grid, n, frame, "Amount", m_serviceAmount);
    place(grid, n, frame, "Details", m_serviceDetails);
    place(grid, n, frame, "PAX", m_servicePax);
    // Rounds up to the first free row: seven pairs fill rows 0 to 3, so the buttons go to row 4,
    // the item list to row 5 and the grid to row 6.
    const int next = (n + 1) / 2;
    auto* buttons = new QHBoxLayout;
    // Created before the item list, which takes this button as an argument.
    m_foodSearch = button(buttons, frame, "cmdFSearch", "Search", this, &VenueLineGrids::showFoodList);
    button(buttons, frame, "Command4", "&Add/Change", this, &VenueLineGrids::addChangeService);
    button(buttons, frame, "Command3", "&New", this, &VenueLineGrids::newService);
    button(buttons, frame, "Command2", "Remo&ve", this, &VenueLineGrids::removeService);
    grid->addLayout(buttons, next, 0, 1, 4);

    // The item list the ticket windows pick from: Enter or a double click picks, Esc only hides it.
    const ChargeWindowKit::ItemList food = ChargeWindowKit::addItemList(
        frame, [this](int row) { pickFood(row); }, m_foodSearch);
    m_foodFrame = food.frame;
    m_foodList = food.list;
    // The entries are padded with spaces into a code column and a price column, which line up only
    // in a fixed-width font.
    m_foodList->setFont(QFont(QStringLiteral("Monospace")));
    grid->addWidget(m_foodFrame, next + 1, 0, 1, 4);

    m_services =
        new MarkedLineGrid(QStringLiteral("flx_servicedet"),
                           QStringLiteral("<ID|<Date|<Item id|<Description|>Qty|>Rate|>Amount|>Details|"
                                          "<PAX|>Amount|>Child|>Infant|^serialrecord|"),
                           kWidths, Mark, frame);
    grid->addWidget(m_services, next + 2, 0, 1, 4);
    connect(m_services, &MarkedLineGrid::lineClicked, this, &VenueLineGrids::showServiceLine);
    // The equipment panel beside it offers the same commands.
    EntryIdioms::lettersWithinPanel(frame);
}

// Mirrors the service panel but has no picker: the description is typed, and the item column stays
// blank.
void VenueLineGrids::buildEquipment(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("Equipment Details"), parent);
    auto* grid = new QGridLayout(frame);
    m_equipmentDate = dateTimePicker(frame, "DTPequipdate", kLineStamp);
    m_equipmentDesc = box(frame, "Txtequipdesc");
    m_equipmentQty = box(frame, "txtEquipqty", true);
    m_equipmentRate = box(frame, "txtequipRate", true);
    EntryIdioms::keepsDecimals(m_equipmentRate, 2);
    m_equipmentAmount = box(frame, "txtequipAmt");
    m_equipmentDetails = box(frame, "Txtequipdetails");
    m_equipmentPax = box(frame, "Txtequipextra");
    m_equipmentLine = hiddenLabel(frame, "lblidequip");
    computeAmount(*m_figures, m_equipmentQty, m_equipmentRate, m_equipmentAmount);
    int n = 0;
    place(grid, n, frame, "Date", m_equipmentDate);
    place(grid, n, frame, "Equipment Description", m_equipmentDesc);
    place(grid, n, frame, "Qty", m_equipmentQty);
    place(grid, n, frame, "Rate", m_equipmentRate);
    place(grid, n, frame, "Amount", m_equipmentAmount);
    place(grid, n, frame, "Details", m_equipmentDetails);
    place(grid, n, frame, "PAX", m_equipmentPax);
    const int next = (n + 1) / 2;
    auto* buttons = new QHBoxLayout;
    button(buttons, frame, "Command5", "&Add/Change", this, &VenueLineGrids::addChangeEquipment);
    button(buttons, frame, "Command6", "&New", this, &VenueLineGrids::newEquipment);
    button(buttons, frame, "Command7", "Remo&ve", this, &VenueLineGrids::removeEquipment);
    grid->addLayout(buttons, next, 0, 1, 4);
    m_equipment = new MarkedLineGrid(QStringLiteral("flx_equipdet"),
                                     QStringLiteral("<ID|<Date|<Item Code|<Description|>Qty|>Rate|>Amount|>"
                                                    "Details|<PAX|>Amount|>Child|>Infant|^serialrecord|"),
                                     kWidths, Mark, frame);
    grid->addWidget(m_equipment, next + 1, 0, 1, 4);
    connect(m_equipment, &MarkedLineGrid::lineClicked, this, &VenueLineGrids::showEquipmentLine);
    EntryIdioms::lettersWithinPanel(frame);
}

// The line label is cleared together with the lines. If it still said 2 after another booking was
// loaded, Add/Change would overwrite that booking's second line instead of adding one.
void VenueLineGrids::FormatServicesGrid()
{
    m_services->clearLines();
    m_serviceLine->clear();
}

void VenueLineGrids::FormatEquipmentGrid()
{
    m_equipment->clearLines();
    m_equipmentLine->clear();
}

// The date picker is left alone, so the next line starts from the same moment. Clearing the line
// label makes the next Add/Change append.
void VenueLineGrids::ClearFieldsServ()
{
    m_foodCaption->clear();
    m_food->clear();
    m_foodId->clear();
    // The amount comes after quantity and rate because clearing those can set off the calculation,
    // which would put a product back into an amount already emptied.
    for (QLineEdit* b : {m_serviceQty, m_serviceRate, m_serviceAmount, m_serviceDetails, m_servicePax})
        b->clear();
    m_serviceLine->clear();
}

void VenueLineGrids::ClearFieldsEquip()
{
    // Quantity and rate go before the amount here too, for the same reason as in ClearFieldsServ.
    for (QLineEdit* b : {m_equipmentDesc, m_equipmentQty, m_equipmentRate, m_equipmentAmount,
                         m_equipmentDetails, m_equipmentPax})
        b->clear();
    m_equipmentLine->clear();
}

void VenueLineGrids::setPickers(const QDateTime& at)
{
    m_serviceDate->setDateTime(at);
    m_equipmentDate->setDateTime(at);
}

// Reads the menu anew at each call. m_foodIds runs parallel to the list rows, so both must be
// cleared and filled together.
void VenueLineGrids::AddFoodList()
{
    guardedCall([&] {
        // The items are fetched before anything is cleared, so if the query throws, the previous
        // list and its ids stay intact and matched.
        const auto items = VenueLineStore::foodList(gConnection());
        m_foodList->clear();
        m_foodIds.clear();
        for (const VenueLineStore::FoodItem& item : items) {
            // Gives 60 characters for the code, two spaces and 8 for the price. A longer code
            // isn't cut; it pushes its price to the right.
            m_foodList->addItem(item.code.leftJustified(60) + QStringLiteral("  ") +
                                item.price.toString00().rightJustified(8));
            m_foodIds << QString::number(item.id);
        }
    });
}

void VenueLineGrids::showFoodList()
{
    AddFoodList();
    m_foodFrame->show();
    m_foodList->setFocus();
}

void VenueLineGrids::pickFood(int index)
{
    // A row may be current without being selected, so the selection is tested as well as the
    // range. This also covers -1 and an empty list.
    if (index < 0 || index >= m_foodList->count() || !m_foodList->item(index)->isSelected()) {
        ui().notice(QStringLiteral("Please select Food item from list"));
        return;
    }
    m_foodId->setText(m_foodIds.value(index));
    const qint64 id = qint64(leadingNumber(m_foodId->text()));
    if (id > 0)
        guardedCall([&] {
            // The price is looked up again by id rather than taken from the list text. Setting the
            // rate also renews the amount. If the item is gone from the menu, the rate box keeps
            // its content.
            if (const auto price = VenueLineStore::foodPrice(gConnection(), id))
                m_serviceRate->setText(price->toString00());
        });
    // Takes the whole row text, padded code and price included; writeServiceLine later uses it as
    // the line's description.
    m_foodCaption->setText(m_foodList->item(index)->text());
    m_foodFrame->hide();
}

// Numbers are normalised on the way in, so that lineOfGrid and showServiceLine read back the same
// values the grid displays. The line must already exist.
void VenueLineGrids::writeServiceLine(int line)
{
    m_services->setCell(line, Date, formatC(m_serviceDate->dateTime(), kLineStamp));
    m_services->setCell(line, Item, numberText(leadingNumber(m_foodId->text())));
    m_services->setCell(line, Description, m_foodCaption->text());
    m_services->setCell(line, Quantity, numberText(leadingNumber(m_serviceQty->text())));
    m_services->setCell(line, Rate, amount00(m_serviceRate->text()));
    m_services->setCell(line, Amount, amount00(m_serviceAmount->text()));
    m_services->setCell(line, Details, m_serviceDetails->text());
    m_services->setCell(line, Pax, persons(m_servicePax->text()));
    m_services->setCell(line, LineAmount, QString());
    m_services->setCell(line, Child, QString());
}

void VenueLineGrids::addChangeService()
{
    if (leadingNumber(m_foodId->text()) <= 0) {
        ui().notice(QStringLiteral("Select Item"));
        m_foodSearch->setFocus();
        return;
    }
    // A valid number in the label means change, otherwise append. Changing a line also lifts its
    // removed mark, so clicking a removed line and pressing Add/Change brings it back.
    const int line = lineOf(m_serviceLine);
    if (m_services->hasLine(line)) {
        writeServiceLine(line);
        m_services->restore(line);
    } else {
        writeServiceLine(m_services->appendLine());
    }
    ClearFieldsServ();
    m_serviceDate->setFocus();
}

void VenueLineGrids::newService()
{
    ClearFieldsServ();
    m_serviceDate->setFocus();
}

void VenueLineGrids::removeService()
{
    const int line = lineOf(m_serviceLine);
    if (!m_services->hasLine(line))
        return;
    // The line is marked and not deleted, so the numbers of the lines below it don't shift. With
    // no line chosen, the method returns earlier and the boxes keep what was typed.
    m_services->markRemoved(line);
    ClearFieldsServ();
    m_serviceDate->setFocus();
}

void VenueLineGrids::showServiceLine(int line)
{
    if (!m_services->hasLine(line))
        return;
    // The guard has to stay in scope until the last box is set. A line of 2 at 10.00 with a typed
    // amount of 15.00 then shows 15.00, where the calculation would give 20.00.
    const auto filling = m_figures->filling(); // the line's own amount, not a product
    m_serviceLine->setText(QString::number(line));
    m_serviceDate->setDateTime(readStamp(m_services->cell(line, Date), m_serviceDate->dateTime()));
    m_foodId->setText(numberText(leadingNumber(m_services->cell(line, Item))));
    m_foodCaption->setText(asciiTrim(m_services->cell(line, Description)));
    m_serviceQty->setText(numberText(leadingNumber(m_services->cell(line, Quantity))));
    m_serviceRate->setText(amount00(m_services->cell(line, Rate)));
    m_serviceAmount->setText(amount00(m_services->cell(line, Amount)));
    m_serviceDetails->setText(m_services->cell(line, Details));
    m_servicePax->setText(persons(m_services->cell(line, Pax)));
}

// Unlike the service description, this one is typed by hand, so it is trimmed. addChangeEquipment
// has already refused a blank one.
void VenueLineGrids::writeEquipmentLine(int line)
{
    m_equipment->setCell(line, Date, formatC(m_equipmentDate->dateTime(), kLineStamp));
    m_equipment->setCell(line, Item, QString());
    m_equipment->setCell(line, Description, asciiTrim(m_equipmentDesc->text()));
    m_equipment->setCell(line, Quantity, numberText(leadingNumber(m_equipmentQty->text())));
    m_equipment->setCell(line, Rate, amount00(m_equipmentRate->text()));
    m_equipment->setCell(line, Amount, amount00(m_equipmentAmount->text()));
    m_equipment->setCell(line, Details, m_equipmentDetails->text());
    m_equipment->setCell(line, Pax, persons(m_equipmentPax->text()));
    m_equipment->setCell(line, LineAmount, QString());
    m_equipment->setCell(line, Child, QString());
}

void VenueLineGrids::addChangeEquipment()
{
    if (asciiTrim(m_equipmentDesc->text()).isEmpty()) {
        ui().notice(QStringLiteral("Enter Equipment"));
        m_equipmentDesc->setFocus();
        return;
    }
    // Follows the same rule as addChangeService: change and unmark the line named by the label, or
    // append if there is none.
    const int line = lineOf(m_equipmentLine);
    if (m_equipment->hasLine(line)) {
        writeEquipmentLine(line);
        m_equipment->restore(line);
    } else {
        writeEquipmentLine(m_equipment->appendLine());
    }
    ClearFieldsEquip();
    m_equipmentDate->setFocus();
}

void VenueLineGrids::newEquipment()
{
    ClearFieldsEquip();
    m_equipmentDate->setFocus();
}

void VenueLineGrids::removeEquipment()
{
    const int line = lineOf(m_equipmentLine);
    if (!m_equipment->hasLine(line))
        return;
    m_equipment->markRemoved(line);
    ClearFieldsEquip();
    m_equipmentDate->setFocus();
}

void VenueLineGrids::showEquipmentLine(int line)
{
    if (!m_equipment->hasLine(line))
        return;
    const auto filling = m_figures->filling(); // the line's own amount, not a product
    m_equipmentLine->setText(QString::number(line));
    m_equipmentDate->setDateTime(readStamp(m_equipment->cell(line, Date), m_equipmentDate->dateTime()));
    m_equipmentDesc->setText(asciiTrim(m_equipment->cell(line, Description)));
    m_equipmentQty->setText(numberText(leadingNumber(m_equipment->cell(line, Quantity))));
    m_equipmentRate->setText(amount00(m_equipment->cell(line, Rate)));
    m_equipmentAmount->setText(amount00(m_equipment->cell(line, Amount)));
    m_equipmentDetails->setText(m_equipment->cell(line, Details));
    m_equipmentPax->setText(persons(m_equipment->cell(line, Pax)));
}

VenueLines VenueLineGrids::lines() const
{
    VenueLines result;
    for (int line = 1; line <= m_services->lineCount(); ++line)
        if (!m_services->isRemoved(line))
            result.services.push_back(lineOfGrid(m_services, line, true));
    for (int line = 1; line <= m_equipment->lineCount(); ++line)
        if (!m_equipment->isRemoved(line))
            result.equipment.push_back(lineOfGrid(m_equipment, line, false));
    return result;
}

// Appends to whatever the grids already hold, so they must be emptied first or the lines would
// appear twice after a reload.
void VenueLineGrids::showLines(const VenueLines& lines)
{
    for (const VenueLine& l : lines.equipment)
        showLine(m_equipment, l, false);
    for (const VenueLine& l : lines.services)
        showLine(m_services, l, true);
}
