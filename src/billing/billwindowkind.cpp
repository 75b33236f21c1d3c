/*
 * Describes the room bill as data and supplies two lookups that go with the bill kinds. The
 * descriptor is built once and shared by reference, and its check-out caption comes from the
 * check-out window's own descriptor. NotCheckedOutText puts that caption into the message shown
 * when a save is refused, while BillWindowForKind turns a stored bill kind into a window name.
 */
#include "billwindowkind.h"

#include "common/values.h"
#include "stays/staykind.h"
#include "stays/staywindowdescriptor.h"

const BillWindowKind& roomBillWindowKind()
{
    // Built on the first call and constant afterwards, so callers may keep the reference. Columns
    // are matched by position, hidden ones included: adding or removing one shifts all that
    // follow, and repeated headings such as ">1" can't identify a column. The visible shares add
    // up to 177 (20 + 13, nine of 15, three of 3), just under the default columnDivisor of 181.
    static const BillWindowKind kind{
        .key = QStringLiteral("frm_mobelz_bill"),
        .caption = QStringLiteral("Hotel Bill"),
        .store = {},
        .columns = {{"^Date", 20},
                    {"^Room No", 13},
                    {">Room Serv/Kitchen", 15},
                    {">Mini Bar", 15},
                    {">1", 0},
                    {">2", 0},
                    {">Room Rent", 15},
                    {">Tele Calls", 15},
                    {">Laundry", 15},
                    {">Misc Chrgs", 15},
                    {">Xtra Bed", 15},
                    {">S. Chrgs", 0},
                    {">Luxury Tax", 15},
                    {">1", 0},
                    {">2", 0},
                    {">3", 0},
                    {">4", 0},
                    {">5", 0},
                    {">6", 0},
                    {">7", 0},
                    {">8", 0},
                    {">9", 0},
                    {">VAT", 0},
                    {">Total", 15},
                    {">M", 3},
                    {">F", 3},
                    {">C", 3},
                    {">CRoom Service/Kitchen", 0},
                    {">Mini Bar", 0},
                    {">1", 0},
                    {">2", 0},
                    {">CRoom Rent", 0},
                    {">CTelephone Calls", 0},
                    {">CLaundry", 0},
                    {">CMisc Charge", 0},
                    {">CXtra Bed", 0},
                    {">CS. Charges", 0},
                    {">CLuxury Tax", 0},
                    {">1", 0},
                    {">2", 0},
                    {">3", 0},
                    {">4", 0},
                    {">5", 0},
                    {">6", 0},
                    {">7", 0},
                    {">8", 0},
                    {">9", 0},
                    {">CSales Tax", 0},
                    {">CTotal", 0},
                    {">MRoom Service/Kitchen", 0},
                    {">Mini Bar", 0},
                    {">1", 0},
                    {">2", 0},
                    {">MRoom Rent", 0},
                    {">MTelephone Calls", 0},
                    {">MLaundry", 0},
                    {">MMisc Charge", 0},
                    {">MXtra Bed", 0},
                    {">MS. Charges", 0},
                    {">MLuxury Tax", 0},
                    {">1", 0},
                    {">2", 0},
                    {">3", 0},
                    {">4", 0},
                    {">5", 0},
                    {">6", 0},
                    {">7", 0},
                    {">8", 0},
                    {">9", 0},
                    {">MSales Tax", 0},
                    {">MTotal", 0},
                    {"Ckotid", 0},
                    {"Cmiscid", 0},
                    {"Mkotid", 0},
                    {"Mmiscid", 0},
                    {"room id", 0},
                    {"reserv id", 0},
                    {"kotid", 0},
                    {"miscid", 0},
                    {"", 0}},
        .mainLayout = QStringLiteral("rpt_teno_hotelbill"),
        .separateLayout = QStringLiteral("rpt_teno_hotelbills"),
        .billPicker = QStringLiteral("frm_teno_HotelBillSearch"),
        .stayPicker = QStringLiteral("frm_teno_ReservationSearch_bill"),
        .checkOutCaption = checkOutWindowDescriptor().caption,
    };
    return kind;
}

// The first sentence always stands; the second line is added when both the segment to check out
// and the window that does it are known.
QString NotCheckedOutText(const BillWindowKind& kind, const std::optional<PendingCheckOut>& pending)
{
    QString text = QStringLiteral("This reservation has not been checked out properly.");
    if (!pending || kind.checkOutCaption.isEmpty())
        return text;
    const QString stay = stayNumbered(pending->kindTag, QString::number(pending->number));
    // A room number made of blanks counts as none, and the stay is then named without "Room".
    const QString room = asciiTrim(pending->roomNo);
    // With room 101 this reads "Room 101 (...)", the stay's own text in the brackets.
    const QString which = room.isEmpty() ? stay : QStringLiteral("Room %1 (%2)").arg(room, stay);
    // Both values go into one arg call, which fills the places in a single pass: a "%2" inside a
    // room number would stay as typed and not be replaced by the caption.
    return text + QStringLiteral("\n%1 has not been checked out: check it out in the %2, then open its bill "
                                 "again.")
                      .arg(which, kind.checkOutCaption);
}

// Kind 0 takes its name from the descriptor, so the window name and the rights key can't drift
// apart. The other kinds are plain names here. A value outside 0 to 4, such as -1 or 5, gives an
// empty string, which the caller has to test for before opening a window.
QString BillWindowForKind(int billRoomType)
{
    switch (billRoomType) {
    case 0:
        return roomBillWindowKind().key;
    case 1:
        return QStringLiteral("frm_mobelz_billConference");
    case 2:
        return QStringLiteral("frm_mobelz_billbanquet");
    case 3:
        return QStringLiteral("frm_mobelz_bilLawn");
    case 4:
        return QStringLiteral("frm_mobelz_billHall");
    default:
        return {};
    }
}
