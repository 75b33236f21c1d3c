/*
 * Describes the room type and room number masters as data: which table and key each uses, and
 * which column, control and label each field has. Small helpers build a Field or take one and
 * return it altered, so an entry in a list reads from the inside out, as in
 * onTab(required(text(...))). The two public functions build their form once and return the same
 * object from then on. Nothing here reads or writes the database.
 */
#include "roomforms.h"

#include "masterhandoffs.h"
#include "roomwindows.h"

#include <QDialog>

namespace {

// The length becomes the field's maxLength and should agree with what the column can hold. The
// label alone is read as UTF-8; column and control names are Latin-1.
Field text(const char* column, const char* control, const char* label, int length)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromUtf8(label),
                 .maxLength = length};
}

// Works on its own copy and returns it, so it can wrap any helper's result. The flag and the
// notice are set together, which keeps a required field from lacking its message.
Field required(Field f, const char* notice)
{
    f.required = true;
    f.requiredNotice = QString::fromLatin1(notice);
    return f;
}

// The tab is named by its caption, ampersand included, so fields meant for one tab must pass
// exactly the same text.
Field onTab(Field f, const char* tab)
{
    f.tab = QString::fromLatin1(tab);
    return f;
}

// For whole numbers such as days, minutes and numbers of people: the key filter is the integer
// one, where the rate amounts use the numeric one.
Field count(const char* column, const char* control, const char* label)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::Number,
                 .keyFilter = EntryIdioms::KeyFilter::Integer,
                 .steps = std::pair{0, 10}};
}

// A check box whose column holds text, hence the explicit flagStore.
Field textFlag(const char* column, const char* control, const char* label)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::Flag,
                 .flagStore = Field::FlagStore::Text};
}

RecordForm makeRoomTypeForm()
{
    RecordForm f;
    f.window = QStringLiteral("frm_teno_RoomTypeMaster");
    f.caption = QStringLiteral("Room Type Master");
    f.table = QStringLiteral("ROOM_TYPE");
    f.keyColumn = QStringLiteral("RM_TYPE_ID");
    // The code and the description are required; the other texts may stay empty. Image File holds
    // a path of at most 50 characters, not the picture itself.
    f.fields = {
        required(text("RM_TYPE_CODE", "txtRoomTypeCode", "Room Type Code", 10),
                 "Room type code should not be blank"),
        required(text("RM_TYPE_DESC", "txtDescription", "Description", 50),
                 "Description should not be blank"),
        text("RM_TYPE_CONF_DESC", "txtConfirmLetter", "Confirmation Letter Desc :", 50),
        text("RM_TYPE_DET_DESC", "txtDetailDescription", "Detail Description", 50),
        text("RM_TYPE_IMG_PATH", "txtImagePath", "Image File", 50),
        // Shown through its caption, never written: an update keeps the stored group.
        Field{.column = QStringLiteral("Room_group_mast_ID"), .kind = Field::Kind::Key},
    };
    // The address of the shared variable, not its value at this moment, so the form sees whatever
    // is put there later.
    f.handOff = &gPickedRoomTypeId;
    f.searchDialog = [](QWidget* parent) { return makeRoomTypeSearch(parent); };
    f.deleteRule = RecordForm::DeleteRule::CodeOnly;
    return f;
}

RecordForm makeRoomNumberForm()
{
    // Each caption is written once and passed to every onTab() call below. The doubled space in
    // the owner caption is part of the text, so spelling it out again elsewhere risks a mismatch.
    const char* general = "&General";
    const char* owner = "&Owner  Information";
    const char* special = "S&pecial";
    // Listed by id and not by code, so the entries stand in the order of RM_TYPE_ID. What is kept
    // in the room's row is that id; the code is only what the user sees.
    Field roomType{.column = QStringLiteral("RM_TYPE_ID"),
                   .control = QStringLiteral("cmbRoomType"),
                   .label = QStringLiteral("Room Type"),
                   .kind = Field::Kind::CodeList,
                   .required = true,
                   .requiredNotice = QStringLiteral("Room type should not be blank"),
                   .list = {.table = QStringLiteral("ROOM_TYPE"),
                            .keyColumn = QStringLiteral("RM_TYPE_ID"),
                            .textColumn = QStringLiteral("RM_TYPE_CODE"),
                            .orderColumn = QStringLiteral("RM_TYPE_ID")}};
    // A room saved before a category is chosen is a guest room.
    Field category{.column = QStringLiteral("room_number_ConferenceRoom"),
                   .control = QStringLiteral("cmbCategory"),
                   .label = QStringLiteral("Category"),
                   .kind = Field::Kind::CodeList,
                   .defaultValue = QVariant(qint64(0)),
                   .list = {.table = QStringLiteral("RoomCategory"),
                            .keyColumn = QStringLiteral("roomcatid"),
                            .textColumn = QStringLiteral("roomcattype"),
                            .orderColumn = QStringLiteral("roomcatid"),
                            .blankChoice = false}};
    // Four groups of three digits and three dots make up the 15 characters of maxLength. In Qt's
    // mask syntax the part after the semicolon is the character shown in places not yet filled,
    // here an underscore.
    Field ip{.column = QStringLiteral("room_number_IP"),
             .control = QStringLiteral("mskRoomIP"),
             .label = QStringLiteral("Room IP"),
             .maxLength = 15,
             .kind = Field::Kind::Masked,
             .mask = QStringLiteral("999.999.999.999;_")};
    Field instructions = text("room_number_owner_instruction", "txtOwnerInstructions", "Instructions", 255);
    // Set apart because text() has no parameter for it. Leading and trailing spaces in the
    // instructions are kept as typed.
    instructions.trims = false;
    // The value of a choice is its position counted from 0, as with the day in the rate form: "%
    // of Revenue" is 0 and "Flat Amount" is 1. Swapping the texts would swap their meaning, so a
    // new one belongs at the end.
    Field commissionType{.column = QStringLiteral("room_number_commn_type"),
                         .control = QStringLiteral("cmbCommissionType"),
                         .label = QStringLiteral("Type"),
                         .kind = Field::Kind::Choice,
                         .choices = {QStringLiteral("% of Revenue"), QStringLiteral("Flat Amount")},
                         .blankKeepsStored = true};
    Field amount{.column = QStringLiteral("room_number_commn_amt"),
                 .control = QStringLiteral("txtCommissionAmount"),
                 .label = QStringLiteral("Amount"),
                 .kind = Field::Kind::Number};

    RecordForm f;
    f.window = QStringLiteral("frm_teno_RoomNumberMaster");
    f.caption = QStringLiteral("Room Number Master");
    f.table = QStringLiteral("room_number");
    f.keyColumn = QStringLiteral("room_number_ID");
    // Every field below names its tab through onTab(); one added without it would belong to none
    // of the three captions. The list keeps the fields of a tab together, general first, then
    // owner, then special.
    f.tabsControl = QStringLiteral("SSTab1");
    f.fields = {
        onTab(required(text("room_number_number", "txtNumber", "Number", 50),
                       "Room number should not be blank"),
              general),
        onTab(roomType, general),
        onTab(count("room_number_maxadults", "txtMaxAdults", "Max Adults"), general),
        onTab(text("room_number_desc", "txtDescription", "Description", 255), general),
        onTab(text("room_number_attrib", "txtAttributes", "Attributes", 255), general),
        onTab(text("room_number_phno", "txtPhoneNumber", "Phone Number", 50), general),
        onTab(required(text("room_number_dataextn", "txtDataExtension", "Data Extension", 50),
                       "Data Extension should not be blank"),
              general),
        onTab(category, general),
        onTab(ip, general),
        onTab(count("room_number_sheetchngdays", "txtSheetChangeDays", "Sheet Change Days"), general),
        onTab(count("room_number_stayovercleanminr", "txtStayoverMinutes", "Stayover cleaning minutes :"),
              general),
        onTab(count("room_number_checkoutcleanminr", "txtCheckoutMinutes", "Checkout cleaning minutes :"),
              general),
        onTab(textFlag("room_number_ignREPwhenstayover", "chkIgnoreStayover",
                       "Ignore on Reports when Stayover"),
              general),
        onTab(textFlag("room_number_ignREPwhencheckout", "chkIgnoreCheckout",
                       "Ignore on Reports when Checkout"),
              general),
        onTab(text("room_number_owner_name", "txtOwnerName", "Name", 255), owner),
        onTab(text("room_number_owner_street", "txtOwnerStreet", "Street", 255), owner),
        onTab(text("room_number_owner_city", "txtOwnerCity", "City", 255), owner),
        onTab(text("room_number_owner_state", "txtOwnerState", "State", 255), owner),
        onTab(text("room_number_owner_pincode", "txtOwnerZip", "Zip Code", 10), owner),
        onTab(text("room_number_owner_country", "txtOwnerCountry", "Country", 255), owner),
        onTab(text("room_number_owner_phone", "txtOwnerPhone", "Phone", 50), owner),
        onTab(instructions, owner),
        onTab(text("room_number_owner_connector", "txtOwnerConnector", "Connector", 255), owner),
        onTab(amount, owner),
        onTab(commissionType, owner),
        onTab(textFlag("room_number_skip_maintain", "chkSkipMaintenance",
                       "    Skip maintenance orders for this room"),
              special),
        onTab(textFlag("room_number_ignindayendcls", "chkIgnoreDayEnd",
                       "    Ignore room in Dayend Close (Occ, Room and Guest Counts)  (Usually     for "
                       "meeting rooms "
                       "and  connecting rooms)"),
              special),
    };
    // Separate from the variable of the room type form, so a room type picked in one search cannot
    // be taken for a room.
    f.handOff = &gPickedRoomId;
    f.searchDialog = [](QWidget* parent) { return makeRoomNumberSearch(parent); };
    f.deleteRule = RecordForm::DeleteRule::CodeOnly;
    return f;
}

} // namespace

const RecordForm& roomTypeForm()
{
    // Made on first use, when the file's other constants and the shared pick variables are no
    // longer being set up, and left unchanged afterwards because it is const.
    static const RecordForm form = makeRoomTypeForm();
    return form;
}

const RecordForm& roomNumberForm()
{
    static const RecordForm form = makeRoomNumberForm();
    return form;
}
