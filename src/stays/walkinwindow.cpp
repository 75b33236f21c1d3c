// The walk-in member of the stay window.
#include "staywindowdescriptor.h"

#include "stayfields.h"

const StayWindowDescriptor& walkInWindowDescriptor()
{
    using F = EntryIdioms::KeyFilter;
    static const StayWindowDescriptor d{
        .window = QStringLiteral("frm_vuk_walkin"),
        .caption = QStringLiteral("Walk-IN Entry Form"),
        .rightsLabel = QStringLiteral("Walk In"),
        .tag = StayKind::WalkIn,
        .firstNameCaptionPrefix = QStringLiteral("Walk-IN Entry : "),
        .freeLimitChangeRestores = false,
        .typedSearchKinds = {stayTag(StayKind::WalkIn)},
        .leftOutColumns = {QStringLiteral("reservation_DATEofRESERV"),
                           QStringLiteral("charge_frm_day_reserv")},
        .labels = {{QStringLiteral("DTPCheckIn"), QStringLiteral("Reserv From")},
                   {QStringLiteral("DTP_R_chk_in"), QStringLiteral("Walk-in at")},
                   {QStringLiteral("lblReservationNumber"), QStringLiteral("Reservation Number")},
                   {StayTab::Other, QStringLiteral("&Other info")}},
        .keyFilters = {{QStringLiteral("txt_xtra_bed"), F::Integer},
                       {QStringLiteral("txtWeekEnds"), F::Numeric},
                       {QStringLiteral("txtGrNo"), F::Integer}},
        .logWriter = StayLogWriter::WalkIn,
        .hasReceiptsButton = false,
        .checks = walkInChecks(),
        .modifyDenied = QStringLiteral("User don't have permission of modify records"),
        .refusalKeepsCompany = true,
        .deleteTexts = {.missing = QStringLiteral("Record is not existing")},
        .presetsRealCheckIn = true,
        .refreshFocus = QStringLiteral("DTP_R_chk_in"),
        .refreshKeepsCompany = true,
        .rateRule = RateRule::ByPersons,
        .saveAsNewById = true,
        .billKeepsCompany = true,
        .shiftRefusalsEndWithStop = true,
        .companyPickReloads = true,
        .guestPickClearsHighlight = true,
        .insertOpensToDoEditor = true,
        .addGuestNeedsRight = true,
        .clearedAdvanceCaption = QStringLiteral("Adv Recpt. : "),
    };
    return d;
}
