/*
 * Holds the one list of code tables: each entry joins a record form, with its table, key, boxes
 * and rules, to the notices and search dialog that go with it. makeMembers writes the entries out,
 * then makes one pass over them to fill in what all members share. codeTables builds the list on
 * its first call and returns that same constant list from then on, so the schema, the windows and
 * the dialogs can keep references and pointers into it. findCodeTable looks up a member by the
 * name of either of its windows.
 */
#include "codetables.h"

#include "codesearchdialog.h"
#include "handoffs.h"

namespace {

using D = CodeTableDescriptor;
using K = Field::Kind;

// Builds a plain text field from its column, control name, label and length limit; everything else
// in Field keeps its default. A member that needs a number kind, a key filter, a hint or a hidden
// box takes the result into a local variable and changes it before listing it, as holdType does
// below. The literals are copied into QStrings, so the field does not depend on the pointers.
Field box(const char* column, const char* control, const char* label, int maxLength)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .maxLength = maxLength};
}

// These shared texts are built during static initialisation and read by makeMembers. The list must
// therefore first be asked for from running code, not from another source file's static
// initialiser, where they might still be unbuilt.
const QString kSelectHint = QStringLiteral("Press enter on a record you want to select");
const QString kAddingNew = QStringLiteral("User don't have permission of Adding new records");
const QString kModify = QStringLiteral("User don't have permission of Modify records");
const QString kEnterSome = QStringLiteral("Please enter some related record to search");

// Writes out the members in the order in which codeTables lists them, which is also the order of
// schema and window registration. In each member field 0 is the code and field 1 the description,
// because the closing pass marks those two positions as required and gives them the two notices.
// Further fields must come after them.
std::vector<D> makeMembers()
{
    std::vector<D> m;
    // The two inner braces fill the two bases of the descriptor, form first and search part
    // second. Designated initialisers must follow the order in which the members are declared, so
    // a new setting has to go in at its declared place or the code will not compile. handOff is
    // the address of a global string: picking the row with key 12 stores "12" there. The grid
    // format splits at the bars into S No, Airport Code, Airport Desc and an empty last part.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_AirportMaster"),
                      .caption = QStringLiteral("Airport Pickup Master"),
                      .table = QStringLiteral("airport_code"),
                      .keyColumn = QStringLiteral("airport_id"),
                      .fields = {box("airport_code", "txtCode", "Airport Code", 50),
                                 box("airport_desc", "txtDescription", "Airport Description", 255)},
                      .handOff = &gPickedAirportId,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Airport code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_AirportSearch"),
                      .searchCaption = QStringLiteral("Airport Search"),
                      .gridName = QStringLiteral("MSFlexGridAirport"),
                      .gridFormat = QStringLiteral("^S No|^Airport Code|^Airport Desc|"),
                      .searchCodeLabel = QStringLiteral("Airport Code"),
                      .searchDescriptionLabel = QStringLiteral("Airport Description"),
                      .selectCaption = QStringLiteral("Select"),
                  }});
    // Gives its own duplicateNotice, where the other members keep the form's default. It is one of
    // two members that show the search frame; Hold Type is the other. The control names in the
    // search part belong to the dialog, so txtDiscountCode can occur there as well as in the form.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_DiscountMaster"),
                      .caption = QStringLiteral("Discount Master"),
                      .table = QStringLiteral("Discount_code"),
                      .keyColumn = QStringLiteral("Discount_code_id"),
                      .fields = {box("Discount_code", "txtDiscountCode", "Discount Code", 50),
                                 box("Discount_code_desc", "txtDescription", "Discount Description", 255)},
                      .handOff = &gPickedDiscountId,
                      .duplicateNotice = QStringLiteral("Code already exist"),
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Discount code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_DiscountSearch"),
                      .searchCaption = QStringLiteral("Discount Search"),
                      .gridName = QStringLiteral("MSFlexGridDiscount"),
                      .gridFormat = QStringLiteral("^S. No.|^Discount Code|^Discount Desc|"),
                      .searchCodeControl = QStringLiteral("txtDiscountCode"),
                      .searchCodeLabel = QStringLiteral("Discount Code"),
                      .searchDescriptionControl = QStringLiteral("txtDiscountDescription"),
                      .searchDescriptionLabel = QStringLiteral("Hold Type Description"),
                      .selectCaption = QStringLiteral("Select"),
                      .showsSearchFrame = true,
                  }});
    // Table, code column and key column are market_code, market_code and market_code_id, so a
    // rename has to say which of them it means. The dialog's boxes have names of their own,
    // txtMarketCode and txtMarketDescription, while the master uses txtCode and txtDescription;
    // changing one set does not change the other.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_MarketCodeMaster"),
                      .caption = QStringLiteral("Market Code Master"),
                      .table = QStringLiteral("market_code"),
                      .keyColumn = QStringLiteral("market_code_id"),
                      .fields = {box("market_code", "txtCode", "Market Code", 50),
                                 box("market_code_desc", "txtDescription", "Market Description", 255)},
                      .handOff = &gPickedMarketCodeId,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Market code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_MarketCodeSearch"),
                      .searchCaption = QStringLiteral("Market Search"),
                      .gridName = QStringLiteral("MSFlexGridMarketCode"),
                      .gridFormat = QStringLiteral("^S. No.|^Market Code|^Market Desc|"),
                      .searchCodeControl = QStringLiteral("txtMarketCode"),
                      .searchCodeLabel = QStringLiteral("Market Code"),
                      .searchDescriptionControl = QStringLiteral("txtMarketDescription"),
                      .searchDescriptionLabel = QStringLiteral("Market Description"),
                      .emptySearchNotice = kEnterSome,
                  }});
    // Switches audit off, as Rate Type and Travel Agent do. The schema derives the table from this
    // same form, so weigh a change of the switch against the table as well as the window. The
    // search part names no controls, so the dialog takes the defaults txtCode, txtDescription and
    // cmd_ok, with the caption "&Select", where the ampersand makes S the shortcut key.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_RateCodeMaster"),
                      .caption = QStringLiteral("Rate Code Master"),
                      .table = QStringLiteral("rate_code"),
                      .keyColumn = QStringLiteral("rate_code_id"),
                      .fields = {box("rate_code", "txtCode", "Rate Code", 50),
                                 box("rate_code_desc", "txtDescription", "Rate Code Description", 255)},
                      .audit = false,
                      .handOff = &gPickedRateCodeId,
                      .searchLoad = D::SearchLoad::KeepEntries,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Rate code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_RateCodeSearch"),
                      .searchCaption = QStringLiteral("Rate Code Search"),
                      .gridName = QStringLiteral("MSFlexGridRateCode"),
                      .gridFormat = QStringLiteral("^S. No.|^Rate Code|^RateCode Desc|"),
                      .searchCodeLabel = QStringLiteral("Rate Code"),
                      .searchDescriptionLabel = QStringLiteral("RateCode Description"),
                  }});
    // The description's limit is 10, against 255 for most descriptions in this list: "Weekend
    // rate" has 12 characters and is over it. descriptionSearchByCode makes a search by
    // description list its rows in code order; Guest Type is the other member that sets it.
    m.push_back(
        D{RecordForm{
              .window = QStringLiteral("frm_teno_RateTypeMaster"),
              .caption = QStringLiteral("Rate Type Master"),
              .table = QStringLiteral("rate_type"),
              .keyColumn = QStringLiteral("Rate_type_ID"),
              .fields = {box("Rate_type_code", "txtRateTypeCode", "Rate Type Code", 50),
                         box("Rate_type_desc", "txtRateTypeDescription", "Rate Type Description", 10)},
              .audit = false,
              .handOff = &gPickedRateTypeId,
              .searchLoad = D::SearchLoad::KeepEntries,
          },
          CodeSearchSpec{
              .codeEmptyNotice = QStringLiteral("Rate type code should not be blank"),
              .descriptionEmptyNotice = QStringLiteral("Rate type description should not be blank"),
              .searchWindow = QStringLiteral("frm_teno_RateTypeSearch"),
              .searchCaption = QStringLiteral("Rate Type Search"),
              .gridName = QStringLiteral("MSFlexGridRateType"),
              .gridFormat = QStringLiteral("^S. No.|^Ratetype Code|^Ratetype Description|"),
              .searchCodeControl = QStringLiteral("txtRateTypeCode"),
              .searchCodeLabel = QStringLiteral("Rate type code"),
              .searchDescriptionControl = QStringLiteral("txtRateTypeDescription"),
              .searchDescriptionLabel = QStringLiteral("Rate Type Description"),
              .descriptionSearchByCode = true,
          }});
    // The last part of the grid format is headed "RC id" here, where Airport leaves it empty. Rows
    // handed to the dialog carry only a code and a description as texts, with the key kept beside
    // them, so this heading adds no third text to a row.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_RoomChangeMaster"),
                      .caption = QStringLiteral("Room Change Master"),
                      .table = QStringLiteral("room_change"),
                      .keyColumn = QStringLiteral("room_change_id"),
                      .fields = {box("room_change_code", "txtRoomChangeCode", "Room Change Code", 50),
                                 box("room_change_desc", "txtDescription", "Room Change Desc.", 255)},
                      .handOff = &gPickedRoomChangeId,
                      .searchLoad = D::SearchLoad::KeepEntries,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Room change code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_RoomChangeSearch"),
                      .searchCaption = QStringLiteral("Room Change Search"),
                      .gridName = QStringLiteral("MSFlexGridRoomChange"),
                      .gridFormat = QStringLiteral("^S. No.|^RoomChange Code|^RoomChange Desc|RC id"),
                      .searchCodeControl = QStringLiteral("txtRoomChangeCode"),
                      .searchCodeLabel = QStringLiteral("Room Change Code"),
                      .searchDescriptionControl = QStringLiteral("txtRoomChangeDescription"),
                      .searchDescriptionLabel = QStringLiteral("Room Change Desc."),
                      .emptySearchNotice = kEnterSome,
                  }});
    // Built ahead of the member because box makes only plain fields and this one needs the number
    // kind. It goes in as the third field, index 2, so the closing pass does not make it required.
    Field holdType = box("HOLD_TYPE_TYPE", "txtHoldType", "Hold Type", 50);
    holdType.kind = K::Number;
    // Sets a notice for refused adding but none for refused changes, which keeps the form's
    // default. CodeOnly is its delete rule, shared with Travel Agent. The hints for the two search
    // boxes are put to use through the search frame, which this member shows; the grid hint is
    // passed on to the dialog separately.
    m.push_back(
        D{RecordForm{
              .window = QStringLiteral("frm_teno_HoldTypeMaster"),
              .caption = QStringLiteral("Hold Type Master"),
              .table = QStringLiteral("hold_type"),
              .keyColumn = QStringLiteral("HOLD_TYPE_ID"),
              .fields = {box("HOLD_TYPE_CODE", "txtHoldTypeCode", "Hold Type Code", 50),
                         box("HOLD_TYPE_DESC", "txtHoldTypeDescription", "Hold Type Description", 255),
                         holdType},
              .handOff = &gPickedHoldTypeId,
              .addRefusedNotice = kAddingNew,
              .deleteRule = D::DeleteRule::CodeOnly,
          },
          CodeSearchSpec{
              .codeEmptyNotice = QStringLiteral("Hold type code should not be blank"),
              .descriptionEmptyNotice = QStringLiteral("Hold type description should not be blank"),
              .searchWindow = QStringLiteral("frm_teno_HoldTypeSearch"),
              .searchCaption = QStringLiteral("Hold Type Search"),
              .gridName = QStringLiteral("MSFlexGridHoldType"),
              .gridFormat = QStringLiteral("^S. No.|^HoldTypeCode|^HoldType Desc|"),
              .searchCodeControl = QStringLiteral("txtHoldTypeCode"),
              .searchCodeLabel = QStringLiteral("Hold type Code"),
              .searchDescriptionControl = QStringLiteral("txtHoldTypeDescription"),
              .searchDescriptionLabel = QStringLiteral("Hold Type Description"),
              .showsSearchFrame = true,
              .gridFocusHint = kSelectHint,
              .searchCodeHint = QStringLiteral("Please enter valid guest code for search"),
              .searchDescriptionHint = QStringLiteral("Please enter valid guest type for search"),
          }});
    // Five fields are edited, but only the first two, code and name, are required and have search
    // boxes. The address lines can be left empty as far as the required notices go, and the
    // picker's rows do not carry them. With sorts off, the dialog is told not to offer sorting, as
    // for Group Code, Room Group and Waiter.
    m.push_back(
        D{RecordForm{
              .window = QStringLiteral("frm_teno_TravelAgentMaster"),
              .caption = QStringLiteral("Travel Agent Master"),
              .table = QStringLiteral("TRAVEL_AGENT"),
              .keyColumn = QStringLiteral("TRAVEL_AGENT_ID"),
              .fields = {box("TRAVEL_AGENT_CODE", "txtTravelAgentCode", "Travel Agent Code", 50),
                         box("TRAVEL_AGENT_NAME", "txtTravelAgentName", "Travel Agent Name", 255),
                         box("TRAVEL_AGENT_ADDR1", "txtTravelAgentAdd1", "Travel Agent Address1", 255),
                         box("TRAVEL_AGENT_ADDR2", "txtTravelAgentAdd2", "Travel Agent Address2", 255),
                         box("TRAVEL_AGENT_ADDR3", "txtTravelAgentAdd3", "Travel Agent Address3", 255)},
              .audit = false,
              .handOff = &gPickedTravelAgentId,
              .addRefusedNotice = kAddingNew,
              .modifyRefusedNotice = kModify,
              .deleteRule = D::DeleteRule::CodeOnly,
              .searchLoad = D::SearchLoad::KeepEntries,
          },
          CodeSearchSpec{
              .codeEmptyNotice = QStringLiteral("Travel agent code should not be blank"),
              .descriptionEmptyNotice = QStringLiteral("Travel agent name should not be blank"),
              .searchWindow = QStringLiteral("frm_teno_TravelAgentMasterSearch"),
              .searchCaption = QStringLiteral("Travel Agent Search"),
              .gridName = QStringLiteral("MSFlexGridTravelAgent"),
              .gridFormat = QStringLiteral("^S. No.|^Travel Agent Code|^Travel Agent Desc|TravelAgent Id"),
              .searchCodeControl = QStringLiteral("txtTravelAgentCode"),
              .searchCodeLabel = QStringLiteral("Travel Agent Code"),
              .searchDescriptionControl = QStringLiteral("txtTravelAgentDescription"),
              .searchDescriptionLabel = QStringLiteral("Travel Agent Desc"),
              .sorts = false,
              .gridFocusHint = kSelectHint,
          }});
    // The one member with the HeldKey delete rule. It names its rights label itself, as Guest
    // Type, Waiter and Expense Head do; the label is passed on when the master window is
    // registered, so it has to match the name under which the right is kept. Fields three and four
    // are optional, since the closing pass touches only the first two.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_group_code"),
                      .caption = QStringLiteral("Group Code"),
                      .rightsLabel = QStringLiteral("Group Code"),
                      .table = QStringLiteral("group_code"),
                      .keyColumn = QStringLiteral("group_code_id"),
                      .fields = {box("group_code", "txtCode", "Group Code", 50),
                                 box("group_code_desc", "txtDescription", "Group Address1", 100),
                                 box("Group_Address1", "txtAddress2", "Group Address2", 100),
                                 box("Group_Address2", "txtAddress3", "Group Address3", 100)},
                      .handOff = &gPickedGroupCodeId,
                      .deleteRule = D::DeleteRule::HeldKey,
                      .searchLoad = D::SearchLoad::KeepEntries,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Group code should not be blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_GroupCodeSearch"),
                      .searchCaption = QStringLiteral("Group Code Search"),
                      .gridName = QStringLiteral("MSFlexGridWaiter"),
                      .gridFormat = QStringLiteral("^S. No.|^Group Code|^Group Desc|Group Id"),
                      .searchCodeLabel = QStringLiteral("Waiter Code"),
                      .searchDescriptionLabel = QStringLiteral("Waiter Description"),
                      .sorts = false,
                  }});
    // The grid name MSFlexGridWaiter is also used by Group Code and Waiter, so a grid name does
    // not identify a member; the window names do, and findCodeTable goes by those. Table and key
    // column are not named alike here: the key of ROOM_GROUP_TYPE is Room_group_mast_ID.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_roomGROUP_master"),
                      .caption = QStringLiteral("Room Group Master"),
                      .table = QStringLiteral("ROOM_GROUP_TYPE"),
                      .keyColumn = QStringLiteral("Room_group_mast_ID"),
                      .fields = {box("room_grp_type", "txtCode", "Room Group Code", 50),
                                 box("room_grp_desc", "txtDescription", "Room Group Description", 255)},
                      .handOff = &gPickedRoomGroupId,
                      .searchLoad = D::SearchLoad::KeepEntries,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Waiter code should not be blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_RoomGrouprSearch"),
                      .searchCaption = QStringLiteral("Room Group Search"),
                      .gridName = QStringLiteral("MSFlexGridWaiter"),
                      .gridFormat = QStringLiteral("^S. No.|^Room Group Code|^Room Group Desc|Waiter Id"),
                      .searchCodeLabel = QStringLiteral("Waiter Code"),
                      .searchDescriptionLabel = QStringLiteral("Waiter Description"),
                      .sorts = false,
                  }});
    // Both guest fields are held in variables because each gets an emptyFocusHint, which box does
    // not take. The hint is a separate text from the required notice that the closing pass adds to
    // the same field, so changing one leaves the other as it is.
    Field guestCode = box("GT_CODE", "txtGuestTypeCode", "Guest Type Code", 50);
    guestCode.emptyFocusHint = QStringLiteral("Please eneter five digits guest type code");
    Field guestType = box("GT_TYPE", "txtGuestType", "Guest Type", 10);
    guestType.emptyFocusHint = QStringLiteral("Please eneter ten digits guest type ");
    // Takes LargestPlusOne as its key source, as Waiter does, while the other members keep the
    // form's default. The schema sees the same setting through the form, so it cannot be switched
    // for the window alone. Its delete rule, CodeWithoutExistenceTest, is used by no other member.
    // The key column is GT_no, without the id ending that the other members' keys have.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_GuestTypeMaster"),
                      .caption = QStringLiteral("Guest Type Master"),
                      .rightsLabel = QStringLiteral("Guest Type"),
                      .table = QStringLiteral("Mast_guest_type"),
                      .keyColumn = QStringLiteral("GT_no"),
                      .fields = {guestCode, guestType},
                      .keySource = D::KeySource::LargestPlusOne,
                      .handOff = &gPickedGuestTypeId,
                      .deleteRule = D::DeleteRule::CodeWithoutExistenceTest,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Guest type code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Guest type should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_GuestTypeSearch"),
                      .searchCaption = QStringLiteral("Guest Type Search"),
                      .gridName = QStringLiteral("MSFlexGridCustomerType"),
                      .gridFormat = QStringLiteral("^S. No.|^GuestCode|^GuestType|"),
                      .searchCodeControl = QStringLiteral("txtGuestCode"),
                      .searchCodeLabel = QStringLiteral("Guest Code"),
                      .searchDescriptionControl = QStringLiteral("txtGuestType"),
                      .searchDescriptionLabel = QStringLiteral("Guest Type"),
                      .descriptionSearchByCode = true,
                      .gridFocusHint = kSelectHint,
                  }});
    // The only member that sets reopensConnection. The search dialog asks for the global
    // connection anew at each query and keeps no store between queries, so a list it loads later
    // does not depend on a store made earlier.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_DepartmentMaster"),
                      .caption = QStringLiteral("Department Master"),
                      .table = QStringLiteral("department"),
                      .keyColumn = QStringLiteral("deptt_ID"),
                      .fields = {box("depttCODE", "txtCode", "Department Code", 50),
                                 box("depttname", "txtDescription", "Department Description", 255)},
                      .handOff = &gPickedDepartmentId,
                      .reopensConnection = true,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Department code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_DepartmentSearch"),
                      .searchCaption = QStringLiteral("Department Search"),
                      .gridName = QStringLiteral("MSFlexGridDepartment"),
                      .gridFormat = QStringLiteral("^S. No|^Department Code|^Department Desc|"),
                      .searchCodeLabel = QStringLiteral("Department Code"),
                      .searchDescriptionLabel = QStringLiteral("Department Desc."),
                      .emptySearchNotice = kEnterSome,
                  }});
    // The add notice is written out because its wording has a capital N in "New", unlike the
    // shared kAddingNew; swapping in the constant would change the text the user sees. The modify
    // notice is the shared one.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_TableMaster"),
                      .caption = QStringLiteral("Table Master"),
                      .table = QStringLiteral("tables_k"),
                      .keyColumn = QStringLiteral("table_id"),
                      .fields = {box("table_no", "txtCode", "Table Code", 50),
                                 box("table_description", "txtDescription", "Table Description", 255)},
                      .handOff = &gPickedTableId,
                      .addRefusedNotice = QStringLiteral("User don't have permission of Adding New records"),
                      .modifyRefusedNotice = kModify,
                      .searchLoad = D::SearchLoad::KeepEntries,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Code should not blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_TableSearch"),
                      .searchCaption = QStringLiteral("Table Search"),
                      .gridName = QStringLiteral("MSFlexGridTable"),
                      .gridFormat = QStringLiteral("^S. No.|^Table No|^Table Desc|Table Id"),
                      .searchCodeLabel = QStringLiteral("Table Code"),
                      .searchDescriptionLabel = QStringLiteral("Table Description"),
                  }});
    // Uses LargestPlusOne for its keys and KeepEntries for loading from a search. Apart from the
    // grid name it shares with two other members, its table, key and hand-over value are its own.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_waiter_master"),
                      .caption = QStringLiteral("Waiter Master"),
                      .rightsLabel = QStringLiteral("Waiter Master"),
                      .table = QStringLiteral("waiter_master"),
                      .keyColumn = QStringLiteral("waiter_id"),
                      .fields = {box("waiterno", "txtCode", "Waiter Code", 50),
                                 box("waitername", "txtDescription", "Waiter Description", 255)},
                      .keySource = D::KeySource::LargestPlusOne,
                      .handOff = &gPickedWaiterId,
                      .searchLoad = D::SearchLoad::KeepEntries,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Waiter code should not be blank"),
                      .descriptionEmptyNotice = QStringLiteral("Description should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_WaiterSearch"),
                      .searchCaption = QStringLiteral("Waiter Search"),
                      .gridName = QStringLiteral("MSFlexGridWaiter"),
                      .gridFormat = QStringLiteral("^S. No.|^Waiter Code|^Waiter Desc|Waiter Id"),
                      .searchCodeLabel = QStringLiteral("Waiter Code"),
                      .searchDescriptionLabel = QStringLiteral("Waiter Description"),
                      .sorts = false,
                  }});
    // Kind and key filter are separate settings: this field sets both, while holdType above sets
    // the kind alone. Changing the kind of a field therefore does not change which keys its box
    // accepts.
    Field frequency = box("Frequency", "txtExpFrequency", "Expense Frequency", 50);
    frequency.kind = K::Number;
    frequency.keyFilter = EntryIdioms::KeyFilter::Numeric;
    // An amount and not a plain number, hence the money kind; the key filter is the same as for
    // the frequency.
    Field budget = box("Budgetted_Value", "txtExpBudgetValue", "Budgetted Value", 0);
    budget.kind = K::Money;
    budget.keyFilter = EntryIdioms::KeyFilter::Numeric;
    // Hidden from the user but still listed among the form's fields, and so still part of the form
    // from which the table is derived. Dropping it from the list would take the column out of that
    // form too.
    Field category = box("Catagory", "txtExpCategory", "Expense Category", 50);
    category.hidden = true;
    // The only member with SearchLoad::Always and the only one that renames the select button's
    // control, to Cmd_select. Of its five fields, code and head are required; frequency, budget
    // and category follow at indexes 2 to 4 and stay optional.
    m.push_back(D{RecordForm{
                      .window = QStringLiteral("frm_teno_ExpenseHeadMaster"),
                      .caption = QStringLiteral("Expense Head Master"),
                      .rightsLabel = QStringLiteral("Expense Heads Master"),
                      .table = QStringLiteral("Expense_Head"),
                      .keyColumn = QStringLiteral("Exp_id"),
                      .fields = {box("Exp_Code", "txtExpCode", "Expense Code", 50),
                                 box("Head", "txtExpHead", "Expense Head", 50), frequency, budget, category},
                      .handOff = &gPickedExpenseHeadId,
                      .searchLoad = D::SearchLoad::Always,
                  },
                  CodeSearchSpec{
                      .codeEmptyNotice = QStringLiteral("Code should not be blank"),
                      .descriptionEmptyNotice = QStringLiteral("Head should not be blank"),
                      .searchWindow = QStringLiteral("frm_teno_ExpenseHeadSearch"),
                      .searchCaption = QStringLiteral("Airport Search"),
                      .gridName = QStringLiteral("MSFlexGridExpense"),
                      .gridFormat = QStringLiteral("^S No|^Exp Code|^Head|"),
                      .searchCodeLabel = QStringLiteral("Expense Code"),
                      .searchDescriptionLabel = QStringLiteral("Head"),
                      .selectControl = QStringLiteral("Cmd_select"),
                      .emptySearchNotice = QStringLiteral("Please Enter some related record to search"),
                  }});
    // The code and the description are required, each with the member's own notice; "&Search"
    // opens the member's search dialog.
    for (D& d : m) {
        // Indexing is unchecked, so each member must list at least two fields. This runs after
        // every entry is in place, which keeps the rule in one spot: a new member gets it without
        // setting required itself.
        d.fields[0].required = d.fields[1].required = true;
        d.fields[0].requiredNotice = d.codeEmptyNotice;
        d.fields[1].requiredNotice = d.descriptionEmptyNotice;
        // Found by name when opened: the descriptor's address is known only once the list stands.
        d.searchDialog = [window = d.window](QWidget* parent) -> std::unique_ptr<QDialog> {
            // The lookup cannot come back empty, since the captured name was copied from a member
            // of this same list; that is why the pointer is dereferenced without a test. It must
            // not run while the list is still being built, because it would enter codeTables again
            // during the initialisation of its static. The caller owns the returned dialog.
            return std::make_unique<CodeSearchDialog>(*findCodeTable(window), parent);
        };
    }
    return m;
}

} // namespace

// Gives out the shared list by reference. Callers may keep pointers to its elements for the rest
// of the run, as the window factories do.
const std::vector<CodeTableDescriptor>& codeTables()
{
    // Built once, on the first call, and guarded by the language against two threads building it
    // together. Being constant, it is never resized or edited, which is what keeps element
    // addresses stable.
    static const std::vector<CodeTableDescriptor> members = makeMembers();
    return members;
}

// Finds a member by its master window's name or its search dialog's name, ignoring case:
// "FRM_TENO_AIRPORTSEARCH" and "frm_teno_AirportMaster" both give the airport member. The pointer
// leads into the static list, so the caller must not delete it.
const CodeTableDescriptor* findCodeTable(const QString& windowName)
{
    // The first match in list order wins, so window names have to differ between members even when
    // case is ignored.
    for (const CodeTableDescriptor& d : codeTables())
        if (d.window.compare(windowName, Qt::CaseInsensitive) == 0 ||
            d.searchWindow.compare(windowName, Qt::CaseInsensitive) == 0)
            return &d;
    // A name outside the family gives null, so a caller with a name from elsewhere must test the
    // result.
    return nullptr;
}
