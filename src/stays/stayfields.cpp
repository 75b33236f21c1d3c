/*
 * Builds the one list that describes the stay table's columns to the windows and to the save.
 * Small helpers fill in a Field and adjust copies of it, build() strings the results together in
 * order, and stayFields() keeps the finished list for the rest of the program. SaveStay walks that
 * list and looks each value up by its column name, so an entry added here is also written, and its
 * place decides where the column stands in the statement. Columns the save sets by itself, such as
 * the tag and the stay number, are therefore not listed.
 */
#include "stayfields.h"

namespace {

using K = Field::Kind;
using F = EntryIdioms::KeyFilter;

// The base of every entry below. The strings are read as Latin-1, so column, control and label
// have to stay within that character set. The group decides which clearing empties the control,
// and the tab where it is shown; the two are independent of each other.
Field field(const char* column, const char* control, const char* label, K kind, const QString& tab,
            const QString& group)
{
    Field f;
    f.column = QString::fromLatin1(column);
    f.control = QString::fromLatin1(control);
    f.label = QString::fromLatin1(label);
    f.kind = kind;
    f.tab = tab;
    f.group = group;
    // Texts are stored as typed unless said otherwise.
    f.trims = false;
    return f;
}

// Takes the field by value and returns the changed copy, so calls can be nested around field() or
// optionalText() without touching a shared object.
Field filtered(Field f, F filter)
{
    f.keyFilter = filter;
    return f;
}

// A length of 0 means no limit, which lets the tables further down carry unlimited fields without
// a case of their own.
Field limited(Field f, int length)
{
    f.maxLength = length;
    return f;
}

// Trimmed, Null when blank.
Field optionalText(const char* column, const char* control, const char* label)
{
    Field f = field(column, control, label, K::Text, StayTab::Details, StayGroup::ForeignGuest);
    f.trims = true;
    f.blankIsNull = true;
    return f;
}

// An id chosen through a code list: the stored value is the table's key, while the list's text
// column holds the code a clerk knows. The field starts hidden and without a caption, because the
// control named here is only the holder of the id; a caller that wants it shown has to clear
// hidden afterwards.
Field codeId(const char* column, const char* idLabel, const char* table, const char* key, const char* code,
             const QString& tab, const QString& group)
{
    Field f = field(column, idLabel, "", K::CodeList, tab, group);
    f.hidden = true;
    f.list = {.table = QString::fromLatin1(table),
              .keyColumn = QString::fromLatin1(key),
              .textColumn = QString::fromLatin1(code)};
    return f;
}

std::vector<Field> build()
{
    const QString& G = StayTab::General;
    const QString& O = StayTab::Other;
    const QString& N = StayTab::Notes;
    const QString& D1 = StayTab::Details1;
    // The entries run in save order rather than tab by tab, so fields of one tab or clearing block
    // lie scattered. Moving an entry changes the column order of the insert and update, though
    // each value still travels with its own column.
    std::vector<Field> f;
    f.push_back(
        field("reservation_DATEofRESERV", "DTP_dt_of_res", "Date Of Reser", K::Date, G, StayGroup::General));
    // Declared as a date, yet SaveStay stores a value that arrives as a QDateTime with its time of
    // day. A reader of this column can therefore not count on midnight.
    f.push_back(
        field("reservation_CHECKIN", "DTPCheckIn", "Reservation from", K::Date, G, StayGroup::General));
    // The real moments decide the stay's state. stayState takes a value here for an arrived guest
    // and one in reservation_realCHECKOUT for a departed guest, so an empty picker has to be
    // stored as Null and not as some early date.
    f.push_back(
        field("reservation_realCHECKIN", "DTP_R_chk_in", "Check-IN", K::DateTime, G, StayGroup::General));
    f.push_back(
        field("reservation_realCHECKOUT", "DTP_R_chk_OUT", "Check-OUT", K::DateTime, G, StayGroup::General));
    // The key filter governs what can be typed, and the kind how the value is stored; a field with
    // both needs them to agree.
    f.push_back(filtered(
        field("reservation_xtrabed_amt", "txt_xtra_bed", "Rate X/B :", K::Amount, G, StayGroup::General),
        F::Numeric));
    f.push_back(field("act_service_charges", "txtServiceCharges", "Service Charges %", K::Number, G,
                      StayGroup::Refresh));
    Field grno = field("grno", "txtGrNo", "GR No", K::Text, G, StayGroup::Refresh);
    grno.trims = true;
    grno.maxLength = 50;
    f.push_back(grno);
    // The number has no meaning without discountperamt, the next entry: 10 is a tenth of the price
    // under "% age" and a sum of ten under "Amount".
    f.push_back(filtered(field("Discount", "txtDiscount", "Discount", K::Number, G, StayGroup::Refresh),
                         F::NonNegative));
    // "% age" (0) or "Amount" (1); a Null kind shows "Amount".
    Field kind = field("discountperamt", "optPer", "", K::Choice, G, StayGroup::Refresh);
    kind.choices = {QStringLiteral("% age"), QStringLiteral("Amount")};
    // The default and the reading of Null differ, so they cannot be merged: a choice of 0 is the
    // default, whereas a stored row without a kind opens as 1. Both are wrapped in qint64 so that
    // the variants hold whole numbers of the same type.
    kind.defaultValue = qint64(0);
    kind.nullLoadsAs = qint64(1);
    f.push_back(kind);
    // Any value but 0, Null included, reads as ticked.
    Field luxury = field("LTXtraIncl", "chkLuxry", "Luxury Tax Included", K::Flag, G, StayGroup::Refresh);
    luxury.nullLoadsAs = true;
    f.push_back(luxury);
    // The window shows this column under the caption "Female", so its name does not tell what the
    // clerk enters. The same goes for reservation_ROOMS, captioned "Extra Beds", and
    // reservation_ADULTS, captioned "Male". A query that takes them by name for nights or rooms
    // would count the wrong thing.
    f.push_back(filtered(field("reservation_NIGHTS", "txtNights", "Female", K::Number, G, StayGroup::General),
                         F::Integer));
    f.push_back(
        field("reservation_CHKOUT", "DTPCheckOut", "Reservation upto", K::Date, G, StayGroup::General));
    f.push_back(filtered(
        field("reservation_ROOMS", "txtRooms", "Extra Beds", K::Number, G, StayGroup::General), F::Integer));
    f.push_back(filtered(field("reservation_ADULTS", "txtAdults", "Male", K::Number, G, StayGroup::General),
                         F::Integer));
    f.push_back(
        filtered(field("reservation_CHILDS", "txtChildrens", "Childrens", K::Number, G, StayGroup::General),
                 F::Integer));
    // Here the key column and the stay's column share a name, which is not so everywhere:
    // reservation_OI_holdtype refers to HOLD_TYPE_ID. The first argument is the stay's column, the
    // fourth the key in the list's table.
    f.push_back(codeId("room_number_ID", "lblRoomTypeId", "room_number", "room_number_ID",
                       "room_number_number", G, StayGroup::General));
    f.push_back(codeId("Discount_code_id", "lblDiscountId", "Discount_code", "Discount_code_id",
                       "discount_code", G, StayGroup::General));
    f.push_back(codeId("room_change_id", "lblRoomChangeId", "room_change", "room_change_id",
                       "room_change_code", G, StayGroup::General));
    f.push_back(
        codeId("rate_code_id", "lblRateId", "rate_code", "rate_code_id", "rate_code", G, StayGroup::General));
    f.push_back(codeId("group_code_id", "lblGroupCodeId", "group_code", "group_code_id", "group_code", G,
                       StayGroup::Personal));
    // The room's id again (not a room type); written beside room_number_ID, never shown.
    Field roomAgain = codeId("RM_TYPE_ID", "", "room_number", "room_number_ID", "room_number_number", G,
                             StayGroup::General);
    // SaveStay looks the value up under RM_TYPE_ID itself, so an entry has to carry the room under
    // both names for the two columns to agree.
    f.push_back(roomAgain);
    f.push_back(codeId("reservation_OI_holdtype", "lblHoldId", "hold_type", "HOLD_TYPE_ID", "HOLD_TYPE_CODE",
                       O, StayGroup::Other));
    f.push_back(codeId("TRAVEL_AGENT_ID", "lblTravelAgentId", "TRAVEL_AGENT", "TRAVEL_AGENT_ID",
                       "TRAVEL_AGENT_CODE", O, StayGroup::Other));
    f.push_back(codeId("market_code_id", "lblMarketId", "market_code", "market_code_id", "market_code", O,
                       StayGroup::Custom));
    f.push_back(codeId("airport_id", "lblAirportId", "airport_code", "airport_id", "airport_code", O,
                       StayGroup::Custom));
    f.push_back(filtered(
        field("reservation_rateROOM", "txt_rateROOM", "Rate Room :", K::Amount, G, StayGroup::General),
        F::Numeric));
    // The company is held as a bare number with no code list attached, so nothing in this entry
    // can turn it into a name. CompanyStatus, the next entry, is a separate flag and is stored
    // whether or not a number is present.
    Field company = field("CGuest_num", "lblCompanySearchid", "", K::Number, G, StayGroup::Refresh);
    company.hidden = true;
    f.push_back(company);
    f.push_back(field("CompanyStatus", "chkCompany", "Company", K::Flag, G, StayGroup::Refresh));
    f.push_back(optionalText("reservation_rel_with_lodg", "txt_relt_provid", "Relationship with lodger"));
    f.push_back(optionalText("reservation_nationality", "txt_national", "Nationality"));
    // Age is a text column whose box takes whole numbers. Kept as optional text, a blank box
    // becomes Null instead of an age of 0.
    f.push_back(filtered(optionalText("reservation_age", "txt_age", "Age"), F::Integer));
    f.push_back(optionalText("reservation_pra", "txt_PRA", "Permanent Residential Address"));
    // The doubled ampersand is how Qt shows a single one in a caption; one alone would turn the
    // next character into a shortcut key.
    f.push_back(optionalText("reservation_dt_ap_arriv", "txt_dt_airport_arrr", "Date && Port of Arrival"));
    f.push_back(optionalText("reservation_from_lodg_arrv", "txt_frm_lodg", "Arrived From"));
    f.push_back(optionalText("reservation_reas_visit", "txt_reas_visit", "Reason of Visit"));
    f.push_back(
        optionalText("reservation_prob_dur_stay_in", "txt_prob_dur_stay_IN", "Probable Duration of Stay"));
    f.push_back(optionalText("reservation_nat_accom", "txt_nat_acc", "Nature of Accommodation"));
    f.push_back(optionalText("reservation_next_proc", "txt_nxt_place", "Next Place && Purpose"));
    f.push_back(optionalText("reservation_passport", "txt_pass_date", "Passport No., Date && Place"));
    f.push_back(optionalText("reservation_addr_ind", "txt_addr_ind", "Address in the Country"));
    f.push_back(optionalText("reservation_emp_ind", "txt_emp_ind", "Employed in the Country"));
    f.push_back(optionalText("reservation_no_dt_cert", "txt_no_date_cert", "Certificate of Registration"));
    f.push_back(optionalText("reservation_remark", "txt_remark", "Remarks if any,"));
    f.push_back(field("reservation_discount_TYPE", "chkPercent", "Check for percent else discount", K::Flag,
                      G, StayGroup::General));
    f.push_back(
        filtered(field("reservation_weekday", "txtWeekDays", "WeekDays", K::Number, G, StayGroup::General),
                 F::Integer));
    f.push_back(field("reservation_weekday_overriderates", "chkOverrideRates", "Override rates", K::Flag, G,
                      StayGroup::General));
    f.push_back(
        filtered(field("reservation_weekend", "txtWeekEnds", "Weekends", K::Number, G, StayGroup::General),
                 F::Integer));
    f.push_back(
        filtered(field("reservation_deposits", "txtDeposits", "Deposits", K::Number, G, StayGroup::General),
                 F::Numeric));
    f.push_back(
        field("reservation_taxINCIDENTIALS", "chkTax", "Tax Incidentials", K::Flag, G, StayGroup::General));
    f.push_back(field("charge_frm_day_reserv", "Chk_charge_frm_day_reserv", "Charge From Day of reservation",
                      K::Flag, G, StayGroup::General));
    f.push_back(field("reservation_ASSIGNED", "txtAssigned", "Assigned", K::Text, G, StayGroup::General));
    // The guest's number is not typed, so it is hidden like the code ids. SaveStay treats this
    // column apart: when the entry asks for it, a number not above 0 is stored as Null.
    Field guest = field("GUEST_NUM", "lbl_guest_code", "", K::Number, G, StayGroup::General);
    guest.hidden = true;
    f.push_back(guest);
    // The stay's copies of the guest's particulars take no more than the guest profile holds (0: no
    // limit).
    const std::tuple<const char*, const char*, const char*, int> particulars[] = {
        {"reservation_PI_title", "txtTitle", "Title", 0},
        {"reservation_PI_frstname", "txtFirstName", "First Name", 50},
        {"reservation_PI_lastname", "txtLastName", "Last Name", 50},
        {"reservation_PI_street", "txtStreet", "Street", 0},
        {"reservation_PI_city", "txtCity", "City", 50},
        {"reservation_PI_state", "txtState", "State", 50},
        {"reservation_PI_country", "txtCountry", "Country", 50},
        {"reservation_PI_zip", "txtPin", "Pin", 10},
        {"reservation_PI_phone1", "txtPhone1", "Phone1", 20},
        {"reservation_PI_phone2", "txtPhone2", "Phone2", 20},
        {"reservation_PI_reference", "txtReference", "Other Lodgers", 255}};
    // These sit on the general tab but belong to the Personal block, so clearing the general block
    // leaves the guest's particulars standing.
    for (const auto& [column, control, label, length] : particulars)
        f.push_back(limited(field(column, control, label, K::Text, G, StayGroup::Personal), length));
    // Only the card's last four digits are kept, and shown masked; the box takes a whole number.
    Field card = field("reservation_OI_number", "txtNumber", "Number", K::Text, O, StayGroup::Other);
    card.cardLastFour = true;
    card.maxLength = 19;
    f.push_back(card);
    // Belongs to the Kept group, unlike the text fields around it: clearing the Other block
    // empties the name on the card but leaves this date as it was. The arrival and departure times
    // below behave the same way among the Custom fields.
    f.push_back(field("reservation_OI_expDATE", "DTPExpireDate", "Expire Date", K::Date, O, StayGroup::Kept));
    // The same four-part rows as the guest's particulars, this time for the Other tab and its own
    // clearing block.
    const std::tuple<const char*, const char*, const char*, int> other[] = {
        {"reservation_OI_nameONcard", "txtNameOnCard", "Name on Card", 255},
        {"reservation_OI_DIRECT_BILL", "txtDirectBill", "Direct Bill", 255},
        {"reservation_OI_DIRECT_Company", "txtCompany", "Company", 50},
        {"reservation_OI_madeBY", "txtMadeBy", "Made By", 0},
        {"reservation_OI_emil_addr", "txtEmail", "E-mail Addr", 50},
        {"reservation_OI_lettersent", "txtLetterSent", "Letter Sent", 0}};
    for (const auto& [column, control, label, length] : other)
        f.push_back(limited(field(column, control, label, K::Text, O, StayGroup::Other), length));
    f.push_back(
        field("reservation_OI_sentINbatch", "chkBatch", "Sent In Batch", K::Flag, O, StayGroup::Other));
    f.push_back(limited(
        field("reservation_OI_language", "txtLanguage", "Language", K::Text, O, StayGroup::Other), 255));
    f.push_back(field("reservation_CF_arrivalTIME", "DTPAirportTime", "Airport Time", K::DateTime, O,
                      StayGroup::Kept));
    f.push_back(field("reservation_CF_arrivalFLIGHT", "txtArrivalFlight", "Arrival Flight", K::Text, O,
                      StayGroup::Custom));
    f.push_back(field("reservation_CF_departureTIME", "DTPDepartureTime", "Departure Time", K::DateTime, O,
                      StayGroup::Kept));
    f.push_back(field("reservation_CF_departureFLIGHT", "txtDepartureFlight", "Departure Flight", K::Text, O,
                      StayGroup::Custom));
    f.push_back(
        field("reservation_CF_SCUBAlesson", "txtScuba", "Scuba Lesson", K::Text, O, StayGroup::Custom));
    f.push_back(
        field("reservation_guestNOTES", "txtGuestNotes", "Guest Notes", K::Text, N, StayGroup::GuestNotes));
    f.push_back(field("reservation_housekeeping", "txtHouseKeeping", "House keeping Note", K::Text, N,
                      StayGroup::GuestNotes));
    f.push_back(filtered(
        field("reservation_deposit_AMOUNT", "txtAmount", "Amount", K::Number, N, StayGroup::Deposits),
        F::Numeric));
    f.push_back(
        field("reservation_deposit_voucher", "txtVoucher", "Voucher", K::Text, N, StayGroup::Deposits));
    // "Company Belongs To": by the list's entry; the blank entry is Null.
    f.push_back(field("Comp_NUM", "cmbCompany", "Company Belongs To", K::Number, G, StayGroup::Refresh));
    // By the plan list's entry; the blank entry is Null.
    Field plan = codeId("planid", "lstPlan", "PlanMaster", "Planid", "PlanCode", D1, StayGroup::Refresh);
    // Undoes the hiding that codeId sets, since for the plan the control is the visible list
    // itself and not a label holding an id.
    plan.hidden = false;
    f.push_back(plan);
    return f;
}

} // namespace

const std::vector<Field>& stayFields()
{
    // Built on the first call and then shared. The list does not change afterwards, so references
    // and pointers into it stay good until the program ends.
    static const std::vector<Field> fields = build();
    return fields;
}

// Matches the column without regard to case and gives null for a name that is not listed, so
// callers have to test the result. The pointer leads into the shared list and must not be deleted.
const Field* stayField(const QString& column)
{
    for (const Field& f : stayFields())
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}
