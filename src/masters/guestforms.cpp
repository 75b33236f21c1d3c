/*
 * Describes three profile windows as data rather than as window classes. Each public function
 * builds its RecordForm once through profileForm(), which sets the guest form's settings and then
 * overrides what differs for the booking or company member. The fields come from fieldsOf(), where
 * FieldList picks the guest or company column name and small helpers adjust the field just added.
 * guestsschema.cpp declares the two tables from the same forms, so a change to a column here
 * reaches both the window and the database schema.
 */
#include "guestforms.h"

#include "guesthandoffs.h"
#include "guestwindows.h"

namespace {

using Filter = EntryIdioms::KeyFilter;

// Guest and BookingGuest share one table and its column names; Company switches to the twin
// columns and hides a good part of the fields.
enum class Member
{
    Guest,
    BookingGuest,
    Company,
};

const QString kGeneral = QStringLiteral("&General Address");
const QString kPersonal = QStringLiteral("&Personnal  Information");
const QString kStay = QStringLiteral("S&tay Information");

// The empty first entry lets a profile go without a title; the follow-ups below begin the same
// way, the discount kinds do not.
const QStringList kTitles = {QString(), QStringLiteral("Mr."), QStringLiteral("Miss."),
                             QStringLiteral("Mrs."), QStringLiteral("Dr.")};
const QStringList kFollowUps = {QString(),
                                QStringLiteral("Follow Up"),
                                QStringLiteral("Call"),
                                QStringLiteral("Send Email"),
                                QStringLiteral("Send Brochure"),
                                QStringLiteral("Send Letter"),
                                QStringLiteral("Make Reservation"),
                                QStringLiteral("Cancel Reservation"),
                                QStringLiteral("Concierge"),
                                QStringLiteral("Coorect History"),
                                QStringLiteral("Get New Address"),
                                QStringLiteral("See Enquiry Note"),
                                QStringLiteral("See Guest Note")};
const QStringList kDiscountKinds = {QStringLiteral("Room Change"),
                                    QStringLiteral("Room Change [Tax Exempt]")};

// Builds one member's field list: the guest columns, or the company's twins of them, which carry
// the columns the company window does not show.
class FieldList
{
public:
    // The guest lists hold 43 fields and the company's 40, so with 64 reserved the vector does not
    // reallocate while it is filled. A reallocation would leave the references handed out by add()
    // dangling.
    explicit FieldList(Member member) : m_member(member) { m_fields.reserve(64); }

    // column: the guest's; company: the firm's twin. shownOnCompany: the firm shows it too.
    Field& add(const char* guestColumn, const char* companyColumn, const char* control, const char* label,
               const QString& tab, bool shownOnCompany)
    {
        Field f;
        const bool company = m_member == Member::Company;
        f.column = QString::fromLatin1(company ? companyColumn : guestColumn);
        // A field hidden on the company form still enters the list, with its column but with empty
        // control, label and tab. G_TITLE, for example, becomes cG_TITLE without a box, while
        // G_CITY becomes cG_CITY with txtCity.
        if (!company || shownOnCompany) {
            f.control = QString::fromLatin1(control);
            f.label = QString::fromLatin1(label);
            f.tab = tab;
        }
        m_fields.push_back(f);
        // Points into the vector, so finish with the field before adding enough others to outgrow
        // the reserve.
        return m_fields.back();
    }

    // Takes a finished field as it is, with no choice between guest and company column, so the
    // caller must check the member first.
    void keep(Field f) { m_fields.push_back(std::move(f)); }
    bool booking() const { return m_member == Member::BookingGuest; }
    // Moves the list out and leaves this object without its fields; call it last.
    std::vector<Field> take() { return std::move(m_fields); }

private:
    Member m_member;
    std::vector<Field> m_fields;
};

// Like the helpers below, changes the field in place and returns the same reference, so that calls
// nest: hint(limit(l.add(...), 50), "...") adds one field, caps it at 50 characters and then sets
// its hint.
Field& limit(Field& f, int length)
{
    f.maxLength = length;
    return f;
}

Field& asTyped(Field& f)
{
    f.trims = false;
    return f;
}

// The filter is left to the caller because it depends on the window for some fields and is fixed
// for others.
Field& number(Field& f, Filter filter)
{
    f.kind = Field::Kind::Number;
    f.keyFilter = filter;
    return f;
}

// The flag is kept as text in its column. The two boxes on the general tab pass true for inverted,
// the two on the stay tab pass false.
Field& textFlag(Field& f, bool inverted)
{
    f.kind = Field::Kind::Flag;
    f.flagStore = Field::FlagStore::Text;
    f.inverted = inverted;
    return f;
}

Field& list(Field& f, const QStringList& choices)
{
    f.kind = Field::Kind::TextList;
    f.choices = choices;
    return f;
}

Field& date(Field& f)
{
    f.kind = Field::Kind::Date;
    return f;
}

// Read as Latin-1, as are the names and labels in add(), so keep these literals to that character
// set.
Field& hint(Field& f, const char* text)
{
    f.focusHint = QString::fromLatin1(text);
    return f;
}

// The order of the calls is the order of the fields in the form. Conditions on the member must
// stay in step with the tables: a column left out for one member is missing from that member's
// form altogether, unlike one that is merely hidden.
std::vector<Field> fieldsOf(Member member)
{
    FieldList l(member);
    const bool company = member == Member::Company;
    // Integer boxes in the booking window; the others take a decimal point.
    const Filter whole = l.booking() ? Filter::Integer : Filter::Numeric;

    Field& code = limit(l.add("GUEST_CODE", "cGUEST_CODE", "txtGuestCode",
                              company ? "Company Name" : "Guest Code", kGeneral, true),
                        50);
    hint(code, "Please Enter five digits code");
    hint(list(l.add("G_TITLE", "cG_TITLE", "cmbTitle", "Title", kGeneral, false), kTitles),
         "Please select the title from list box");
    // Held by reference because several settings follow; no other field is added in between.
    Field& first =
        l.add("G_FNAME", "cg_FNAME", "txtFirstName", company ? "Print Name" : "First Name", kGeneral, true);
    limit(first, 50);
    hint(first, "Please enter fifty digits first name");
    // The one field marked as required here. It is shown on all three forms, so the user can
    // always reach the box the notice speaks of.
    first.required = true;
    first.requiredNotice = company ? QStringLiteral("Name should not be blanke")
                                   : QStringLiteral("Guest first name should not be blank");
    hint(limit(l.add("G_LNAME", "cG_LNAME", "txtLastName", "Last Name", kGeneral, false), 50),
         "Please enter fifty digits last name");
    hint(l.add("G_Street", "cG_Street", "txtStreet", "Street", kGeneral, true),
         "Please enter fifty digits street name");
    hint(limit(l.add("G_CITY", "cG_CITY", "txtCity", "City", kGeneral, true), 50),
         "Please enter less then fifty digits city name");
    hint(limit(l.add("G_STATE", "cG_STATE", "txtState", "State", kGeneral, true), 50),
         "Please enter less then fifty digits state name");
    hint(asTyped(limit(l.add("G_ZIP", "cG_ZIP", "txtZipCode", "Zip Code", kGeneral, true), 10)),
         "Please enter six digits pin code");
    hint(limit(l.add("G_COUNTRY", "cG_COUNTRY", "txtCountry", "Country", kGeneral, true), 50),
         "Please enter less then fifty digits country name");
    // The two phone fields differ in their names alone; both take 20 characters and the phone key
    // filter.
    for (const auto& [guest, firm, control] : {std::tuple{"G_PHONE1", "cG_PHONE1", "txtPhone1"},
                                               std::tuple{"G_PHONE2", "cG_PHONE2", "txtPhone2"}}) {
        Field& phone = limit(l.add(guest, firm, control, "Phone", kGeneral, true), 20);
        phone.keyFilter = Filter::Phone;
        hint(phone, "Please enter less then twenty digits phone number");
    }
    hint(limit(l.add("G_EMAIL", "cG_EMAIL", "txtEmail", "E-Mail", kGeneral, true), 50),
         "Please enter less then fifty digits valid email address");
    hint(list(l.add("G_Followup", "cG_Followup", "cmbFollowUp", "Follow Up", kGeneral, true), kFollowUps),
         "Please select follow up from the list box");
    if (!company) {
        // A guest names its firm by the firm's key, and the list shows the firm's two name columns
        // in its place. The company form must not get this field, since CGuest_num is that table's
        // own key column; the empty company name passed here is therefore never used.
        Field& firm = l.add("CGuest_num", "", "cmbCompany", "Guest Company", kGeneral, false);
        firm.kind = Field::Kind::CodeList;
        firm.list = {.table = kCompanyTable,
                     .keyColumn = QStringLiteral("CGuest_num"),
                     .textColumn = QStringLiteral("CG_FNAME"),
                     .secondTextColumn = QStringLiteral("CG_LNAME"),
                     .byKey = true};
    }
    // The column speaks of sending mail and the box of not sending it, hence the inverted flag.
    hint(textFlag(
             l.add("G_send_mail", "cG_send_mail", "chkDontSendMail", "  Do Not Send Mail", kGeneral, true),
             true),
         "Please press space bar or click by mouse for selection if youdont want to send mail ");
    hint(textFlag(l.add("G_place_unwel_list", "cG_place_unwel_list", "chkUnWelcomed",
                        "   Place Guest an Unwelcomed List", kGeneral, true),
                  true),
         "Please press space bar or click by mouse for selection if you want to place guest in an unwelcomed "
         "list ");

    hint(limit(l.add("G_Language", "cG_Language", "txtLanguage", "Language", kPersonal, false), 255),
         "Please enter less then hundered digits of language ");
    hint(limit(l.add("G_Reference", "cG_Reference", "txtReference", "Reference", kPersonal, false), 255),
         "Please enter less then hundered digits of reference ");
    // One character long, so a count here has a single digit at most.
    limit(number(l.add("G_Spouse", "cG_Spouse", "txtSpouse", "Spouse", kPersonal, false), whole), 1);
    l.add("G_favourite_room", "cG_favourite_room", "txtFavRoom", "Favourite Room", kPersonal, false);
    asTyped(limit(l.add("G_Gender", "cG_Gender", "txtGender", "Gender", kPersonal, false), 1));
    asTyped(limit(l.add("G_Jobtitle", "cG_Jobtitle", "txtJobTitle", "Job Title", kPersonal, false), 255));
    date(l.add("G_Birthday", "cG_Birthday", "DTPickBirthDay", "Birth Day", kPersonal, false));
    date(l.add("G_Anniversary", "cG_Anniversary", "DTPAnniversary", "Anniversary", kPersonal, false));

    limit(l.add("G_HoldTYPE", "cG_HoldTYPE", "txtHoldType", "Hold Type", kStay, false), 255);
    Field& card = limit(l.add("G_NUM_TYP", "cG_NUM_TYP", "txtNumberType", "Number Type", kStay, false), 19);
    card.cardLastFour = true;
    date(l.add("G_CARD_EXP", "cG_CARD_EXP", "DTPCardExp", "Exp. Date", kStay, false));
    limit(l.add("G_Name_on_card", "cG_Name_on_card", "txtNameOnCard", "Name On Card", kStay, false), 255);
    // The company's name is the same as the guest's here, without the c prefix, as it is for
    // several columns below. That is why add() is given both names instead of deriving one from
    // the other.
    limit(l.add("G_Direct_bill", "G_Direct_bill", "txtDirectBill", "Direct Bill", kStay, false), 255);
    limit(l.add("G_COMPANY", "cG_COMPANY", "txtCompany", "Company", kStay, false), 50);
    limit(l.add("G_Travel_agent", "G_Travel_agent", "txtTravelAgent", "Travel Agent", kStay, false), 255);
    limit(l.add("G_Room_type", "G_Room_type", "txtRoomType", "Room Type", kStay, false), 255);
    asTyped(limit(l.add("G_Rate_code", "G_Rate_code", "txtRateCode", "Rate Code", kStay, false), 255));
    for (const auto& [column, control, label] : {std::tuple{"G_Adults", "txtAdults", "Adults"},
                                                 std::tuple{"G_Childrens", "txtChildren", "Children"}}) {
        Field& people = number(l.add(column, column, control, label, kStay, false), whole);
        // The company form has no boxes for these two, so the range of 0 to 10 is set just where a
        // control exists.
        if (people.shown())
            people.steps = std::pair{0, 10};
    }
    limit(l.add("G_Weekdays", "G_Weekdays", "txtWeekDays", "Week Days", kStay, false), 50);
    limit(l.add("G_Weedend", "G_Weedend", "txtWeekEnd", "Week End", kStay, false), 50);
    // Takes a decimal point in the booking window too, unlike the counts above, which use the
    // whole filter.
    number(l.add("G_Discounts", "G_Discounts", "txtDiscount", "Discount", kStay, false), Filter::Numeric);
    asTyped(
        list(l.add("G_Type_ofDISCOUNT", "G_Type_ofDISCOUNT", "cmbDiscount", "Discount Kind", kStay, false),
             kDiscountKinds));
    textFlag(l.add("G_override_rate", "G_override_rate", "chkOverride", "   Override Rate", kStay, false),
             false);
    textFlag(l.add("G_tax_incidencials", "G_tax_incidencials", "chkTaxIncidental", "   Tax Incidentals",
                   kStay, false),
             false);
    if (!company) {
        // Read by the search, the bills and the party ledgers; no window writes them, so they are
        // loaded like a key and declared by the schema.
        l.keep(Field{.column = QStringLiteral("G_ADDRESS2"), .kind = Field::Kind::Key});
        l.keep(Field{.column = QStringLiteral("G_MIDIT"), .kind = Field::Kind::Key});
    }
    return l.take();
}

// The initializer is the complete guest form, and the branches below change single settings of it.
// A setting added there therefore reaches all three members unless a branch overrides it. The
// hand-off pointers aim at global variables, so they stay valid as long as the static forms that
// hold them.
RecordForm profileForm(Member member)
{
    using A = FormButton::Action;
    const bool company = member == Member::Company;
    RecordForm form{
        .window = QStringLiteral("frm_teno_GuestMaster"),
        .caption = QStringLiteral("Guest Master"),
        .table = kGuestTable,
        .keyColumn = QStringLiteral("GUEST_NUM"),
        .fields = fieldsOf(member),
        .uniqueCode = false,
        .handOff = &gPickedGuestNum,
        .searchDialog = [](QWidget* parent) -> std::unique_ptr<QDialog> {
            return guestSearchDialog({}, parent);
        },
        .deleteRule = RecordForm::DeleteRule::LoadedCode,
        .tabsControl = QStringLiteral("SSTab1"),
        .buttons = {{A::Save, QStringLiteral("cmdAdd"), QStringLiteral("&Save")},
                    {A::Delete, QStringLiteral("cmdDelete"), QStringLiteral("&Delete")},
                    {A::Refresh, QStringLiteral("cmdRefresh"), QStringLiteral("&Referesh")},
                    {A::Search, QStringLiteral("cmdSearch"), QStringLiteral("Searc&h")},
                    {A::Exit, QStringLiteral("cmdExit"), QStringLiteral("&Exit")}},
        .declinedUpdateForgets = true,
    };
    if (member == Member::BookingGuest) {
        form.window = QStringLiteral("frm_teno_GuestMaster_new");
        // Removes by position: Delete is the second of the five buttons, which leaves Save,
        // Refresh, Search and Exit. Reordering the list above would remove a different button.
        form.buttons.erase(form.buttons.begin() + 1); // no Delete
        form.escAsks = false;
        form.searchLoad = RecordForm::SearchLoad::KeepEntries;
    }
    // Table, key column, hand-off and search belong together and must change as a set. A GUEST_NUM
    // left by the guest search would otherwise be taken for a CGuest_num and point to an unrelated
    // firm.
    if (company) {
        form.window = QStringLiteral("frm_teno_CompanyGuestMaster");
        form.caption = QStringLiteral("Company Guest  Master");
        form.table = kCompanyTable;
        form.keyColumn = QStringLiteral("CGuest_num");
        form.handOff = &gPickedCompanyGuestId;
        form.searchDialog = [](QWidget* parent) -> std::unique_ptr<QDialog> {
            return companyProfileSearchDialog(parent);
        };
        form.deleteRule = RecordForm::DeleteRule::CodeOnly;
        form.declinedUpdateForgets = false;
    }
    return form;
}

} // namespace

const RecordForm& guestForm()
{
    // Built on the first call and then shared, so callers may keep the reference. Building it late
    // also means the string constants it uses are set by the time main() runs.
    static const RecordForm form = profileForm(Member::Guest);
    return form;
}

// Works on the same table as guestForm(), and the schema is declared from that form alone, so the
// columns of the two must remain the same.
const RecordForm& bookingGuestForm()
{
    static const RecordForm form = profileForm(Member::BookingGuest);
    return form;
}

// Its field list also declares the company table, including the columns that have no box in the
// window.
const RecordForm& companyGuestForm()
{
    static const RecordForm form = profileForm(Member::Company);
    return form;
}
