// The room-not-in-use member of the stay window: a room or venue blocked for a period.
#include "staywindowdescriptor.h"

#include "stayfields.h"

namespace {

// Eleven columns are named outright, and the rest come from the shared field table by their group.
// A field added to the foreign guest group is therefore left out here without an edit, while a new
// column outside that group has to be added by name.
QStringList leftOutColumns()
{
    QStringList columns{QStringLiteral("reservation_xtrabed_amt"),
                        QStringLiteral("grno"),
                        QStringLiteral("Discount"),
                        QStringLiteral("discountperamt"),
                        QStringLiteral("LTXtraIncl"),
                        QStringLiteral("Comp_NUM"),
                        QStringLiteral("CGuest_num"),
                        QStringLiteral("CompanyStatus"),
                        QStringLiteral("act_service_charges"),
                        QStringLiteral("planid"),
                        QStringLiteral("charge_frm_day_reserv")};
    for (const Field& f : stayFields())
        if (f.group == StayGroup::ForeignGuest)
            columns << f.column;
    return columns;
}

} // namespace

// Hands out one shared, constant description of the window, built on the first call and valid
// until the program ends. Callers may keep the reference.
const StayWindowDescriptor& notInUseWindowDescriptor()
{
    // The lambda lets the descriptor be filled in two steps, initialisers first and assignments
    // after, and still end up const.
    static const StayWindowDescriptor d = [] {
        // Designated initialisers must stand in the order in which StayWindowDescriptor declares
        // its members, so a new one goes in its declared place. The window name is also the one
        // the overdue update uses for the modify right of this kind of stay, and the two must stay
        // equal. The labels turn the first name, street and city boxes into three lines for the
        // cause of the block. RateRule::None makes proposeRates return an empty proposal at once,
        // which leaves the rate boxes alone.
        StayWindowDescriptor m{
            .window = QStringLiteral("frm_vuk_notINuse"),
            .caption = QStringLiteral("Not In Use Entry Form"),
            .rightsLabel = QStringLiteral("Room Not In Use"),
            .tag = StayKind::NotInUse,
            .hasAdvanceLabel = false,
            .usesChartCheckOutDate = false,
            .emptyNameClearsGuest = false,
            .typedSearchKinds = {stayTag(StayKind::NotInUse)},
            .load = {.missingRowEndsLoad = true,
                     .resetsSideLists = false,
                     .readsSideLists = false,
                     .remembersRealTimes = false,
                     .showsExisting = false,
                     .rateBeforeCodes = true,
                     .advance = StayAdvanceCaption::None,
                     .chainCaptions = false},
            .leftOutColumns = leftOutColumns(),
            .labels = {{QStringLiteral("DTPCheckIn"), QStringLiteral("Unavailibility from")},
                       {QStringLiteral("DTPCheckOut"), QStringLiteral("Unavailibility to")},
                       {QStringLiteral("DTP_dt_of_res"), QStringLiteral("Date Of Entry")},
                       {QStringLiteral("txtFirstName"), QStringLiteral("Cause 1")},
                       {QStringLiteral("txtStreet"), QStringLiteral("Cause 2")},
                       {QStringLiteral("txtCity"), QStringLiteral("Cause 3")},
                       {QStringLiteral("txtNights"), QStringLiteral("Nights")},
                       {QStringLiteral("txtAdults"), QStringLiteral("Adults")},
                       {QStringLiteral("txtRooms"), QStringLiteral("Rooms")},
                       {QStringLiteral("txtReference"), QStringLiteral("Reference")}},
            .keyFilters = {{QStringLiteral("txtPin"), EntryIdioms::KeyFilter::Integer}},
            .hasReceiptsButton = false,
            .checks = notInUseChecks(),
            .modifyDenied = QStringLiteral("User don't have permission of modifying records"),
            .queuesExchangeCommands = false,
            // Blocks carry no charges or bill of their own worth guarding.
            .deleteTexts = {.guardsCharges = false, .missing = QStringLiteral("Record is not existing")},
            .rateRule = RateRule::None,
            .guestPickClearsHighlight = true,
            .insertOpensToDoEditor = true,
        };
        // From here on the members are set by plain assignment, so their order is free. Each must
        // still be set before the return, since the finished descriptor cannot be changed.
        m.plainGuestTexts = true;
        m.findsGuestByName = false;
        m.hasPrintButton = false;
        m.hasAddGroupButton = false;
        m.hasChargeFromDayBox = false;
        m.verifyChecksPeriod = false;
        m.opensOnWorkstationDay = true;
        m.listsEveryRoom = true;
        m.groupListHasBlank = false;
        m.announcesFreeRoom = true;
        m.writesChangeLog = false;
        m.noGuestIsNull = true;
        m.searchRefreshesFirst = false;
        m.selectGuestClearsSearch = false;
        m.hasFreeLimitPage = false;
        // Controls are listed by object name, so renaming one in the window means renaming it
        // here. The company name box and its button appear in this list and Comp_NUM and
        // CompanyStatus in leftOutColumns; change the two lists together.
        m.absentControls = {QStringLiteral("Command1"),
                            QStringLiteral("Cmd_disp_all"),
                            QStringLiteral("Cmd_shift_room"),
                            QStringLiteral("Cmd_prev_room"),
                            QStringLiteral("cmdCompanyName"),
                            QStringLiteral("cmdCreate"),
                            QStringLiteral("txtCompanyName"),
                            QStringLiteral("lblCompanyName"),
                            QStringLiteral("lblstatus"),
                            QStringLiteral("lbl_shift_status"),
                            QStringLiteral("lbl_old_shift_status")};
        return m;
    }();
    return d;
}
