/*
 * Holds the table of status windows: an entry ties a name, caption, grid headings and column
 * shares to the factory of the member behind the window. build() assembles the table,
 * kotMiscStatusWindows() keeps it from the first call on, and statusWindowDescriptor() searches it
 * by name. A StatusWindow stores a reference to its descriptor, so the table must stay in place
 * and unchanged once built.
 */
#include "statuswindowdescriptor.h"

#include "kotmiscmembers.h"

#include <stdexcept>

namespace {

using D = StatusWindowDescriptor;

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Fourteen headings split by |, numeric columns marked > and text columns <. Entries append a tail
// to it: "||" adds two unnamed columns, giving 16, and "|<Description|||" adds four, giving 18.
// The shares of an entry must count the same.
const QString kDocumentHeadings = QStringLiteral("<Bill No|<KOT No|<Bill Type|<Bill Date|<Bill Time|<Item "
                                                 "Name|>Quantity|>Amount|>Discount|>Net Total|<Waiter|"
                                                 "<Posted By|<Mode of Payment|<Room No");

std::vector<StatusWindowDescriptor> build()
{
    // Designated initialisers must follow the order in which the struct declares its fields; a
    // field left out keeps the struct's default.
    std::vector<StatusWindowDescriptor> all;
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
    all.push_back({.name = s("frm_vuk_status_MISCKOTdetailed"),
                   .caption = s("MISC/KOT Status"),
                   .format = kDocumentHeadings + s("||"),
                   .shares = {10, 15, 15, 18, 12, 25, 10, 15, 15, 15, 15, 15, 15, 15, 0, 0},
                   .rightsLabel = s("Detailed KOT/Misc Status"),
                   .member = makeDetailedMember});
    // Item Name, Quantity, Amount and Discount get a share of 0 instead of being dropped, so the
    // remaining columns keep the index they have in the detailed window.
    all.push_back({.name = s("frm_vuk_status_MISCKOTCOBDetailed"),
                   .caption = s("MISC/KOT Checking of Bills Consolidated"),
                   .format = kDocumentHeadings + s("||"),
                   .shares = {10, 15, 15, 18, 12, 0, 0, 0, 0, 15, 15, 15, 15, 15, 0, 0},
                   .rightsLabel = s("KOT/Misc Checking Of Bills Consolidate"),
                   .member = makeConsolidatedMember});
    all.push_back({.name = s("frm_vuk_status_MISCKOTCOB"),
                   .caption = s("MISC/KOT Checking of Bills Detailed"),
                   .format = kDocumentHeadings + s("||"),
                   .shares = {10, 15, 0, 0, 0, 25, 10, 15, 0, 0, 15, 15, 15, 15, 0, 0},
                   .rightsLabel = s("KOT/Misc Checking Of Bills Detailed"),
                   .member = makeLineMember});
    // Five payment columns follow Bill Time here, so Amount sits at index 10 instead of 7. Code
    // that addresses columns of kDocumentHeadings by index does not fit this layout.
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
    // Both check-list windows share these 14 headings and shares; the closing ID and Type columns
    // have a share of 0.
    const QString markingHeadings =
        s("<Bill No|<BillBook No|<Bill Type|<Bill Date|<Bill Time|>Amount|>Discount|"
          ">Net Total|<Waiter|<Posted By|<Mode Of Payment|<Room no|ID|Type");
    const std::vector<int> markingShares = {10, 12, 15, 15, 12, 12, 12, 12, 12, 15, 15, 10, 0, 0};
    // makeMarkingMember() takes a flag, so a lambda binds it to fit the field, which the other
    // entries fill with a factory's name.
    all.push_back({.name = s("frm_vuk_status_MISCKOT"),
                   .caption = s("MISC/KOT Status"),
                   .list = D::List::CheckList,
                   .legends = D::Legends::None,
                   .showCaption = s("Show"),
                   .format = markingHeadings,
                   .shares = markingShares,
                   .rightsLabel = s("KOT/MISC Status"),
                   .member = [] { return makeMarkingMember(false); }});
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

} // namespace

// The static is built once and lives until the program ends, which keeps references into it valid.
// build() reads kDocumentHeadings, so the first call must not come from another file's static
// initialiser, which may run before that string exists.
const std::vector<StatusWindowDescriptor>& kotMiscStatusWindows()
{
    static const std::vector<StatusWindowDescriptor> all = build();
    return all;
}

// Searches in table order, ignoring letter case, and returns a reference into the static table. An
// unknown name throws std::invalid_argument, so there is no null or default result to test for.
const StatusWindowDescriptor& statusWindowDescriptor(const QString& name)
{
    for (const StatusWindowDescriptor& d : kotMiscStatusWindows())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    throw std::invalid_argument("no status window of that name");
}
