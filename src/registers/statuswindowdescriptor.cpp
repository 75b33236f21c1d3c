/*
 * Describes the status windows as plain data, so that a new window is mostly a new entry in a
 * list. build, buildRegisters and buildSales fill one vector each, three accessors keep those
 * vectors for the rest of the run, and statusWindowDescriptor searches them by window name. An
 * entry carries the window's texts, the choice of its lists and dates, its columns and a factory
 * for the StatusMember that does the window's own work. In each entry format and shares run in
 * parallel, one share per heading, so a column is added to or taken from both at the same place.
 */
#include "statuswindowdescriptor.h"

#include "kotmiscmembers.h"
#include "purchaseregister.h"
#include "registermembers.h"
#include "salesmembers.h"

#include "shell/commandhandover.h"

#include <stdexcept>

namespace {

using D = StatusWindowDescriptor;

// Reads the bytes as Latin-1, one character per byte, so the captions and headings below have to
// stay within that set; a UTF-8 letter of two bytes would come out as two characters.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// These are the fourteen headings that four windows have in common, at columns 0 to 13. Each
// window appends its own tail, so a heading inserted here moves the columns of all four and needs
// a new share in each of them.
const QString kDocumentHeadings = QStringLiteral("<Bill No|<KOT No|<Bill Type|<Bill Date|<Bill Time|<Item "
                                                 "Name|>Quantity|>Amount|>Discount|>Net Total|<Waiter|"
                                                 "<Posted By|<Mode of Payment|<Room No");

// The designated initialisers must follow the order in which the struct declares its fields, or
// the code does not compile. A field left out takes the default from the struct: Grid, Outlets,
// Day, KotMisc, a divisor of 150 and so on. A change of a default in the header therefore reaches
// the entries that do not name the field.
std::vector<StatusWindowDescriptor> build()
{
    std::vector<StatusWindowDescriptor> all;
    // The tail "|<Description|||" adds four columns to the fourteen, which makes 18, the width
    // documentRows builds when linesCarryKeys is set: description at 14, outlet id at 15, document
    // id and kind at 16 and 17. All four have a share of 0. With Dates::None there is no date to
    // choose, as handedKeys names the documents to show.
    all.push_back({.name = s("frm_vuk_status_MISCKOTdetailedDisp"),
                   .caption = s("MISC/KOT Status"),
                   .dates = D::Dates::None,
                   .showCaption = s("Show"),
                   .format = kDocumentHeadings + s("|<Description|||"),
                   .shares = {10, 15, 15, 18, 12, 25, 10, 15, 15, 15, 15, 15, 15, 15, 0, 0, 0, 0},
                   .handedKeys = true,
                   .miscRefusal = s("You are not authorised to view the entry form of MISC"),
                   .mode = WindowOpenMode::Modal,
                   .rightsLabel = s("Display KOT/Misc Bill from Form"),
                   .member = makeChargesViewerMember});
    // The tail "||" adds two columns without a heading, so there are 16 and the last two, with
    // share 0, match the places where documentRows puts id and kind when linesCarryKeys is off.
    all.push_back({.name = s("frm_vuk_status_MISCKOTdetailed"),
                   .caption = s("MISC/KOT Status"),
                   .format = kDocumentHeadings + s("||"),
                   .shares = {10, 15, 15, 18, 12, 25, 10, 15, 15, 15, 15, 15, 15, 15, 0, 0},
                   .rightsLabel = s("Detailed KOT/Misc Status"),
                   .member = makeDetailedMember});
    // Item, quantity, amount and discount keep their places with a share of 0 instead of being
    // dropped, so the column numbers stay the same as in the other windows built on
    // kDocumentHeadings.
    all.push_back({.name = s("frm_vuk_status_MISCKOTCOBDetailed"),
                   .caption = s("MISC/KOT Checking of Bills Consolidated"),
                   .format = kDocumentHeadings + s("||"),
                   .shares = {10, 15, 15, 18, 12, 0, 0, 0, 0, 15, 15, 15, 15, 15, 0, 0},
                   .rightsLabel = s("KOT/Misc Checking Of Bills Consolidate"),
                   .member = makeConsolidatedMember});
    // Here the type, date, time, discount and net total have a share of 0, and the item, quantity
    // and amount of the line keep theirs.
    all.push_back({.name = s("frm_vuk_status_MISCKOTCOB"),
                   .caption = s("MISC/KOT Checking of Bills Detailed"),
                   .format = kDocumentHeadings + s("||"),
                   .shares = {10, 15, 0, 0, 0, 25, 10, 15, 0, 0, 15, 15, 15, 15, 0, 0},
                   .rightsLabel = s("KOT/Misc Checking Of Bills Detailed"),
                   .member = makeLineMember});
    // Columns 5 to 9 are the five payment columns, in the order of the numbers modeColumn returns.
    // Amount, discount, net total and mode of payment follow with a share of 0, and 17 headings
    // plus two key columns make the 19 that modeColumnRows fills.
    all.push_back(
        {.name = s("frm_vuk_status_MISCKOTChannelWise"),
         .caption = s("MISC/KOT Channel Wise"),
         .format = s("<Bill No|<KOT No|<Bill Type|<Bill Date|<Bill Time|>Cash Bills|>Room Services|"
                     ">G/L Account|>Credit Card|>Complementary|>Amount|>Discount|>Net Total|<Waiter|"
                     "<Posted By|<Mode of Payment|<Room No||"),
         .shares = {10, 15, 15, 18, 12, 15, 15, 15, 15, 15, 0, 0, 0, 15, 15, 0, 15, 0, 0},
         .rightsLabel = s("Channel Wise Sales Report"),
         .member = makeModeColumnMember});
    // Headings that describe what the rows hold.
    all.push_back(
        {.name = s("frm_vuk_status_SalesTax"),
         .caption = s("Sales Tax Report"),
         .format = s("<Bill No|<KOT No|<Bill Type|<Bill Date|<Bill Time|<Item Name|>Quantity|>Amount|"
                     ">Discount|>Net Total|<Waiter|<Posted By|<Mode of Payment||"),
         .shares = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 0, 0, 0},
         .rightsLabel = s("Sales Tax Report"),
         .member = makeSalesTaxMember});
    // Both marking windows use these 14 headings, so they are written once. There are no item or
    // quantity columns, which puts the amounts at 5 to 7 and the keys at 12 and 13, as in
    // markingRows.
    const QString markingHeadings =
        s("<Bill No|<BillBook No|<Bill Type|<Bill Date|<Bill Time|>Amount|>Discount|"
          ">Net Total|<Waiter|<Posted By|<Mode Of Payment|<Room no|ID|Type");
    const std::vector<int> markingShares = {10, 12, 15, 15, 12, 12, 12, 12, 12, 15, 15, 10, 0, 0};
    // The factory in member takes no argument, so a lambda supplies the flag that tells the two
    // marking windows apart: false here, true for the window that works on handed-over keys.
    all.push_back({.name = s("frm_vuk_status_MISCKOT"),
                   .caption = s("MISC/KOT Status"),
                   .list = D::List::CheckList,
                   .legends = D::Legends::None,
                   .showCaption = s("Show"),
                   .format = markingHeadings,
                   .shares = markingShares,
                   .rightsLabel = s("KOT/MISC Status"),
                   .member = [] { return makeMarkingMember(false); }});
    // Shares list and columns with the entry before it, but takes its documents from the
    // handed-over keys and so has no dates to choose.
    all.push_back({.name = s("frm_vuk_status_MISCKOTDisp"),
                   .caption = s("MISC/KOT Status"),
                   .list = D::List::CheckList,
                   .dates = D::Dates::None,
                   .legends = D::Legends::None,
                   .showCaption = s("Show"),
                   .format = markingHeadings,
                   .shares = markingShares,
                   .handedKeys = true,
                   .member = [] { return makeMarkingMember(true); }});
    return all;
}

// These windows have Dates::Criteria and the StayRegisters legends in common, and their buttons
// sit in another frame than the default Frame2.
std::vector<StatusWindowDescriptor> buildRegisters()
{
    std::vector<StatusWindowDescriptor> all;
    // The advance and payment registers differ only in their kind and names.
    const auto voucherRegister = [](const char* name, const char* caption, const char* label, QChar kind,
                                    const char* reportTitle) {
        // The nine headed shares add up to 135 against the divisor of 145, and the last three
        // columns have neither heading nor share. The member lambda keeps reportTitle as a bare
        // pointer and reads it when the window is made, long after this call; that works because
        // the callers pass string literals, which live as long as the program. A pointer into a
        // temporary string would dangle.
        return StatusWindowDescriptor{
            .name = s(name),
            .caption = s(caption),
            .selection = D::Selection::Modes,
            .dates = D::Dates::Criteria,
            .legends = D::Legends::StayRegisters,
            .format = s(
                "<Recpt Date|>Recpt No|<Room No|<Guest Name|>Amount|<Mode Of Payment|>GR No.|>Bill No.|>Bill "
                "Date|||"),
            .shares = {15, 10, 10, 30, 15, 20, 10, 10, 15, 0, 0, 0},
            .divisor = 145,
            .rightsLabel = s(label),
            .buttonFrame = s("Frame3"),
            .unselectRest = false,
            .member = [kind, reportTitle] { return makeVoucherRegisterMember(kind, s(reportTitle)); }};
    };
    all.push_back(voucherRegister("frm_vuk_status_Advance", "Advance", "Advance Register",
                                  VoucherKind::Received, "Advance Receipt Register Report"));
    all.push_back(voucherRegister("frm_vuk_status_Payments", "Payments", "Payments Register",
                                  VoucherKind::PaidOut, "Payment Register Report"));
    // Has 24 columns. The two without a heading at 13 and 14 stand between Total Rent and
    // Currency, so a count by headings alone goes wrong from Currency (15) onwards. Addl Room,
    // Taxable and Non-Taxable have headings but a share of 0.
    all.push_back(
        {.name = s("frm_vuk_status_Form2"),
         .caption = s("FORM 2"),
         .selection = D::Selection::Modes,
         .dates = D::Dates::Criteria,
         .legends = D::Legends::StayRegisters,
         .format = s("<Entry No|<Name|<Age|<Nationality|<Room No|<Addl Room|>Rent|<C-In Date|<C-In Time|"
                     "<C-Out Date|<C-Out Time|<NOD|>Total Rent|||<Currency|<NOP|<Bill No|<Bill Date|"
                     ">Luxury Tax|>Taxable|<Non-Taxable||"),
         .shares = {10, 25, 7, 12, 10, 0, 15, 18, 18, 18, 18, 10, 15, 0, 0, 15, 10, 15, 18, 15, 0, 0, 0, 0},
         .rightsLabel = s("Form 2 For Luxury Tax Department"),
         .buttonFrame = s("Frame3"),
         .unselectRest = false,
         .search = true,
         .member = makeForm2Member});
    // Unlike the other registers in this list it keeps the default unselectRest, so it has the
    // fourth selection button.
    all.push_back(
        {.name = s("frm_vuk_status_Register"),
         .caption = s("Register"),
         .selection = D::Selection::Modes,
         .dates = D::Dates::Criteria,
         .legends = D::Legends::StayRegisters,
         .format = s("<Entry No|<Name|<City|<Shifted To|<Room No|<Check-In Date|<Check-Out Date|>Rent|"
                     "<Bill No|>Total Rent|>Disc Rate|>Disc Amt|>Luxury Tax|>Advance|<Group Name||"),
         .shares = {10, 25, 15, 10, 10, 30, 30, 15, 15, 15, 15, 15, 15, 15, 15, 0, 0},
         .rightsLabel = s("Register"),
         .buttonFrame = s("Frame3"),
         .member = makeGuestRegisterMember});
    // Selects by telephone extension instead of payment mode. Its eleven headed shares add up to
    // 153 against the divisor of 160.
    all.push_back(
        {.name = s("frm_vuk_status_telephone"),
         .caption = s("Telephone Call Status/Summary"),
         .selection = D::Selection::Extensions,
         .dates = D::Dates::Criteria,
         .legends = D::Legends::StayRegisters,
         .format = s("<S No.|<Ext No.|<Phone Number|>Date|<Time|<Duration|>Amount|<Room No|>Guest Name|"
                     ">Bill No.|>Bill Date|||"),
         .shares = {10, 12, 20, 12, 12, 12, 15, 15, 20, 10, 15, 0, 0, 0},
         .divisor = 160,
         .rightsLabel = s("Telephone call List"),
         .buttonFrame = s("Frame4"),
         .unselectRest = false,
         .search = true,
         .member = makeTelephoneMember});
    return all;
}

std::vector<StatusWindowDescriptor> buildSales()
{
    std::vector<StatusWindowDescriptor> all;
    // One window per kind: the kind is taken when the window opens.
    all.push_back({.name = s("frm_vuk_status_Purchase"),
                   .caption = s("Checking of Purchase Bills Detailed"),
                   .selection = D::Selection::Materials,
                   .format = s("<Entry No|<Entry Date|<Entry Time|<Item Name|>Quantity|>Rate|>Ttl Amount||"),
                   .shares = {10, 15, 15, 25, 15, 15, 15, 0, 0},
                   .divisor = 115,
                   .mode = WindowOpenMode::MdiChildNewInstance,
                   .rightsLabel = s("Inventory Purchased"),
                   .member = makePurchaseMember,
                   .raiseOpen = [] {
                       // The return value decides what happens to gStoreEntryKind. On false no
                       // open window stood in for this one, and the kind must stay set for the
                       // window about to open.
                       if (!PurchaseRegister::raiseOpen(gStoreEntryKind))
                           return false;
                       // The window brought forward already has its kind, and no new one will take
                       // this value. Left in place, it would be there for a later opening to pick
                       // up.
                       gStoreEntryKind = QChar();
                       return true;
                   }});
    // Round brackets give seven entries of 15; with braces the vector would hold just the two
    // numbers 7 and 15. Both windows that use it have seven headings, and the sum of 105 goes with
    // their divisor of 110.
    const std::vector<int> sevenShares(7, 15);
    all.push_back({.name = s("frm_vuk_status_MISCKOTTimeWise"),
                   .caption = s("MISC/KOT Time Wise Consolidated"),
                   .dates = D::Dates::Month,
                   .format = s("<S. No.|<Date|>7 to 11|>11 to 16|>16 to 19|>19 to 23|>23 to 7"),
                   .shares = sevenShares,
                   .divisor = 110,
                   .rightsLabel = s("Channel Wise Sales Report Time Based"),
                   .member = makeTimeSlotMember});
    all.push_back({.name = s("frm_vuk_status_MISCKOTItemWise"),
                   .caption = s("ITEM WISE KOT REPORT"),
                   .dates = D::Dates::Month,
                   .showCaption = s("Refresh Item Wise Sale"),
                   .format = s("<S No|<Item Name|>Quantity|>Amount||"),
                   .shares = {10, 35, 18, 18, 0, 0},
                   .divisor = 85,
                   .rightsLabel = s("Item Wise KOT Details"),
                   .member = makeItemSalesMember});
    // The only entry of this list whose columns all have a heading and a share; it has no trailing
    // key columns.
    all.push_back({.name = s("frm_vuk_status_MISCKOTCatWise"),
                   .caption = s("MISC/KOT Category Wise"),
                   .format = s("<Outlet|<User|<Mode Of Payment|>Amount"),
                   .shares = {15, 15, 15, 15},
                   .divisor = 65,
                   .rightsLabel = s("Category Wise Sales Report"),
                   .member = makeModeUserMember});
    all.push_back(
        {.name = s("frm_vuk_status_MISCKOTChannelWiseConsolidat"),
         .caption = s("MISC/KOT Channel Wise Consolidated"),
         .dates = D::Dates::Month,
         .format = s("<S. No.|<Date|>Cash Bills|>Room Services|>G/L Account|>Credit Card|>Complementary"),
         .shares = sevenShares,
         .divisor = 110,
         .rightsLabel = s("Channel Wise Sales Report Consolidated"),
         .buttonFrame = s("Frame3"),
         .member = makePeriodModeMember});
    return all;
}

} // namespace

// The list is built on the first call and kept, so references into it stay valid until the program
// ends.
const std::vector<StatusWindowDescriptor>& salesStatusWindows()
{
    static const std::vector<StatusWindowDescriptor> all = buildSales();
    return all;
}

const std::vector<StatusWindowDescriptor>& registerStatusWindows()
{
    static const std::vector<StatusWindowDescriptor> all = buildRegisters();
    return all;
}

// build reads kDocumentHeadings, which is itself set up at program start, so this must not be
// called from the initialiser of a global in another source file: the order between the two is not
// fixed.
const std::vector<StatusWindowDescriptor>& kotMiscStatusWindows()
{
    static const std::vector<StatusWindowDescriptor> all = build();
    return all;
}

// Compares the whole name without regard to case, so MISCKOT does not match the longer names that
// begin with it. If two entries had the same name, the first would hide the second.
const StatusWindowDescriptor& statusWindowDescriptor(const QString& name)
{
    // Taking the three addresses calls the three accessors, so the first lookup builds all the
    // lists, whichever one holds the name.
    for (const auto* list : {&kotMiscStatusWindows(), &registerStatusWindows(), &salesStatusWindows()})
        for (const StatusWindowDescriptor& d : *list)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0)
                return d;
    // The result is a reference and has no way to say "not found", so a caller with an unknown
    // name gets an exception.
    throw std::invalid_argument("no status window of that name");
}
