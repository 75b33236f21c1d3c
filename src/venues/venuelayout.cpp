/*
 * Supplies two fixed descriptions for the venue booking windows: how the events grid ties to-do
 * table columns to entry boxes, and which controls a profile keeps out of sight. Both are plain
 * data keyed by column and control names; the loading, showing and saving is left to the code that
 * receives them. Neither function depends on the other or on a call made before it.
 */
#include "venuelayout.h"

namespace {

// The start and the end both use this full date and time form, so an event from 10 PM to 1 AM
// keeps the right day at each end.
const QString kMoment = QStringLiteral("dd/MMM/yyyy hh:mm:ss AP");

} // namespace

// Built on the first call and shared by reference after that. The format has thirteen captions and
// its closing bar opens an empty fourteenth column, hence fourteen widths; a new column has to be
// added to both.
const ToDoGridLayout& venueEventsLayout()
{
    // The persons and the amount ride in the to-do table's adults and children columns; the guest
    // event flag is shown as loaded and never written.
    static const ToDoGridLayout layout{
        .caption = QStringLiteral("Events"),
        .format = QStringLiteral("<ID|<Type|<Priority|<Subject|<Start time|<End Time|<Name|<PAX|>Amount|"
                                 "<Details|>Child|>Infant|^serialrecord|"),
        .widths = {0, 1000, 1000, 2500, 1200, 1200, 1800, 1000, 1000, 2500, 0, 0, 0, 0},
        .cells = {toDoCell("TYPE", "cmbType"), toDoCell("priority", "cmbPriority"),
                  toDoCell("subject", "txtSubject"), toDoCell("dueAPPTdate", "DTPApptDate", kMoment, kMoment),
                  toDoCell("dueAPPTtime", "DTPApptTime", kMoment, kMoment), toDoCell("name", "txtName"),
                  toDoCell("INFO_adults", "txtAdults1"), toDoCell("INFO_childs", "txtChild"),
                  toDoCell("desc", "txtdetails"), toDoCell("INFO_infants", "txtInfant"),
                  toDoCell("todoGevnt", ""), toDoCell("SERIAL_RECORDS", "")},
        .labels = {{QStringLiteral("DTPApptDate"), QStringLiteral("Start time")},
                   {QStringLiteral("DTPApptTime"), QStringLiteral("End Time")},
                   {QStringLiteral("txtAdults1"), QStringLiteral("No. of PAX")},
                   {QStringLiteral("txtChild"), QStringLiteral("Amount")}},
        .clearingEmptiesGrid = true,
    };
    return layout;
}

// The names are plain strings that the compiler can't check, so a control renamed in its window
// must be renamed here as well. Any profile other than Hall, including one added later, gets an
// empty list.
QStringList venueHiddenControls(VenueProfile profile)
{
    if (profile != VenueProfile::Hall)
        return {};
    return {// counts and lodger details
            QStringLiteral("txtNights"), QStringLiteral("txtChildrens"), QStringLiteral("txtGrNo"),
            QStringLiteral("txt_national"), QStringLiteral("txt_age"), QStringLiteral("txt_Voucno"),
            QStringLiteral("lbl_shift_status"), QStringLiteral("lbl_old_shift_status"),
            // the general-information group
            QStringLiteral("cmbRateCode"), QStringLiteral("lblRateCodeCaption"),
            QStringLiteral("cmbDiscount"), QStringLiteral("lblDiscountCodeCaption"),
            QStringLiteral("cmbRoomChanges"), QStringLiteral("lblRoomChangeCaption"),
            QStringLiteral("txtWeekDays"), QStringLiteral("txtWeekEnds"), QStringLiteral("txtDeposits"),
            QStringLiteral("txtAssigned"), QStringLiteral("txtRooms"), QStringLiteral("txt_xtra_bed"),
            QStringLiteral("chkTax"), QStringLiteral("chkOverrideRates"), QStringLiteral("chkPercent"),
            // the deposits group and the event's infants
            QStringLiteral("cmbAccountCode"), QStringLiteral("txtAmount"), QStringLiteral("txtVoucher"),
            QStringLiteral("txtInfant"),
            // the registration boxes below "Other Lodgers" and the relationship
            QStringLiteral("txt_PRA"), QStringLiteral("txt_dt_airport_arrr"), QStringLiteral("txt_frm_lodg"),
            QStringLiteral("txt_reas_visit"), QStringLiteral("txt_prob_dur_stay_IN"),
            QStringLiteral("txt_nat_acc"), QStringLiteral("txt_nxt_place"), QStringLiteral("txt_pass_date"),
            QStringLiteral("txt_addr_ind"), QStringLiteral("txt_emp_ind"), QStringLiteral("txt_no_date_cert"),
            QStringLiteral("txt_remark"),
            // the chain buttons and "Save as &New", offered to nobody
            QStringLiteral("Cmd_shift_room"), QStringLiteral("Cmd_prev_room"), QStringLiteral("cmdSaveAs")};
}
