/*
 * Describes the outlet, menu item and misc item masters as data, and builds the search dialogs
 * that serve them. Each form names its table, key and fields, the shared value its search hands
 * the picked key back in, and a function that makes the dialog when it is needed. The dialogs read
 * their rows through callbacks that run a query on the global connection. The two item searches
 * take their outlet from shared values while they are being built, so a caller must set those
 * before making the dialog. A pick in the misc or outlet dialog fills further shared values
 * besides the key.
 */
#include "outletforms.h"

#include "formfields.h"
#include "handoffs.h"
#include "outletstore.h"

#include "common/connection.h"
#include "common/handoffpickdialog.h"
#include "common/values.h"
#include "ledger/chartofaccounts.h"
#include "shell/commandhandover.h"

namespace {

using namespace FormFields;

const QString kSelectHint = QStringLiteral("Press enter on a record you want to select");
const QString kEnterSome = QStringLiteral("Please eneter some related record to search");

// "Belongs to Channel": the outlets of the item table's kind.
Field channelList(int kotMis, const char* blankNotice = nullptr)
{
    // The reader captures kotMis by value because the form keeps it long after this call has
    // returned. The menu form passes 1 and the misc form passes 0, so each lists its own kind of
    // outlet.
    Field f{.column = QStringLiteral("channelid"),
            .control = QStringLiteral("cmbChannelId"),
            .label = QStringLiteral("Belongs to Channel"),
            .kind = Field::Kind::CodeList,
            .list = {.read = [kotMis](Database& db) { return OutletStore::channelChoices(db, kotMis); }}};
    if (blankNotice) {
        f.required = true;
        f.requiredNotice = QString::fromLatin1(blankNotice);
    }
    return f;
}

std::vector<ListChoice> accountChoices(Database& db)
{
    // The account code is the value of a choice and the name is its text, so the list reads
    // alphabetically by name while the code is what a field refers to.
    std::vector<ListChoice> choices;
    for (const ChartOfAccounts::Account& account : ChartOfAccounts(db).list(ChartOfAccounts::Order::ByName))
        choices.push_back({account.code, account.name});
    return choices;
}

RecordForm makeChannelMasterForm()
{
    RecordForm f;
    f.window = QStringLiteral("frm_teno_ChannelMaster");
    f.caption = QStringLiteral("Channel Master");
    f.table = QStringLiteral("ChannelMaster");
    f.keyColumn = QStringLiteral("Channelid");
    f.fields = {
        entry("ChannelCode", "txtChannelCode", "Channel Code", 50, "Channel code should not be blank"),
        entry("ChannelName", "txtChannelName", "Channel Name", 255, "Channel name should not be blank"),
        accountList("AccountDebit1", "cmbAccountDebit1", "Account Debit 1"),
        accountList("AccountDebit2", "cmbAccountDebit2", "Account Debit 2"),
        flag("KotMis", "chkKotMis", "Belongs to Kitchen")};
    f.audit = false;
    // New outlets get their key from the largest one present: with 12 as the largest, the next is
    // at least 13.
    f.keySource = RecordForm::KeySource::LargestPlusOne;
    f.keyAboveUses = true;
    f.handOff = &gPickedChannelId;
    // No kind is given, so kitchen and other outlets are listed together. The pick lands in
    // gPickedChannelId and, through the picker's own callback, also becomes the working outlet.
    f.searchDialog = [](QWidget* parent) {
        return makeChannelPicker(std::nullopt, &gPickedChannelId, parent);
    };
    f.deleteRule = RecordForm::DeleteRule::CodeOnly;
    f.searchLoad = RecordForm::SearchLoad::KeepEntries;
    return f;
}

RecordForm makeMenuMasterForm()
{
    Field code = entry("food_Code", "txtFoodCode", "Food Name", 50, "Food code should not be blank");
    code.letterCase = Field::Case::Upper;
    // The name box is hidden because the item window fills it from the code. That is also why it
    // has no blank notice of its own: the required code covers it.
    Field name = entry("food_Name", "txtFoodName", "Food Name", 50);
    name.hidden = true;
    Field vat = number("VatPercent", "txtVat", "Vat in (%)");
    // A Null VAT loads as 0, which the item window's check accepts.
    vat.nullLoadsAs = 0.0;
    // Shows the working outlet; the save never reads it.
    Field channel = channelList(1);
    // The column still has to be written, so the item window puts the outlet into the values
    // itself just before the save.
    channel.shownOnly = true;
    RecordForm f;
    f.window = QStringLiteral("frm_teno_MenuMaster");
    f.caption = QStringLiteral("Menu Master");
    f.rightsLabel = QStringLiteral("Menu Master");
    f.table = QStringLiteral("menu");
    f.keyColumn = QStringLiteral("food_ID");
    f.fields = {code,
                name,
                number("price", "txtPrice", "Price", Field::Kind::Money),
                number("tax", "txtTax", "Service Charges"),
                number("unit", "txtUnit", "Unit"),
                vat,
                channel};
    f.handOff = &gPickedMenuId;
    f.searchDialog = [](QWidget* parent) { return makeMenuSearch(parent); };
    return f;
}

RecordForm makeMiscHeadMasterForm()
{
    RecordForm f;
    f.window = QStringLiteral("frm_teno_MiscHeadMaster");
    f.caption = QStringLiteral("Misc Head Master");
    f.rightsLabel = QStringLiteral("Misc Header Master");
    f.table = QStringLiteral("Misc_items");
    f.keyColumn = QStringLiteral("Misc_items_ID");
    // Unlike the menu form, the name is typed separately and the outlet is a real choice that must
    // be made, so both carry a blank notice.
    f.fields = {
        entry("Misc_items_Code", "txtFoodCode", "Misc items Code", 50, "Misc code should not be blank"),
        entry("Misc_items_Name", "txtFoodName", "Misc items Name", 50, "Misc name should not be blank"),
        number("price", "txtPrice", "Price", Field::Kind::Money),
        number("tax", "txtTax", "Tax"),
        number("unit", "txtUnit", "Unit"),
        channelList(0, "Cahnnel name should not be blank")};
    f.handOff = &gPickedItemId;
    f.searchDialog = [](QWidget* parent) { return makeMiscSearch(parent); };
    return f;
}

} // namespace

qint64 menuOutletOf(qint64 channelId)
{
    // The kitchen has no menu of its own here: it shares the one of room service. So 7 gives 5,
    // while 5, 12 or 0 come back unchanged. Saving and searching both use this mapping, and must
    // keep doing so, or items saved from the kitchen would not show up in its search.
    constexpr qint64 kKitchen = 7;
    constexpr qint64 kRoomService = 5;
    return channelId == kKitchen ? kRoomService : channelId;
}

const RecordForm& menuMasterForm()
{
    // The form is built on the first call and every later call returns the same object, so a
    // reference to it stays valid while windows come and go.
    return madeOnce<makeMenuMasterForm>();
}

const RecordForm& miscHeadMasterForm()
{
    return madeOnce<makeMiscHeadMasterForm>();
}

std::unique_ptr<QDialog> makeMenuSearch(QWidget* parent)
{
    // Static, because the row callback below uses it without capturing it and runs after this
    // function has returned.
    static const PickTable menu{.table = QStringLiteral("menu"),
                                .keyColumn = QStringLiteral("food_ID"),
                                .codeColumn = QStringLiteral("food_Code"),
                                .descriptionColumn = QStringLiteral("food_Name"),
                                .filterColumn = QStringLiteral("channelid")};
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_MenuSearch");
    setup.caption = QStringLiteral("Menu Search");
    setup.gridName = QStringLiteral("MSFlexGridMenu");
    setup.columns = pickColumns(QStringLiteral("^S. No.|Food Code|Food Name|"));
    setup.source = [](const PickQuery& query) { return pickRows(gConnection(), menu, query); };
    setup.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Food Code")},
                         {QStringLiteral("txtDescription"), QStringLiteral("Food Description")}};
    setup.emptySearchNotice = kEnterSome;
    // The outlet is read once, while the dialog is built. A text of "7" becomes 7, is mapped to 5
    // and filters the rows to outlet 5; an empty text gives no outlet above 0, so no filter is set
    // and all dishes are listed.
    const qint64 outlet = menuOutletOf(qint64(leadingNumber(gKotSearchChannelId)));
    if (outlet > 0)
        setup.filter = outlet;
    return std::make_unique<HandOffPickDialog>(std::move(setup), &gPickedMenuId, parent);
}

std::unique_ptr<QDialog> makeMiscSearch(QWidget* parent)
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_MiscSearch");
    setup.caption = QStringLiteral("Misc. Search");
    setup.gridName = QStringLiteral("MSFlexGridMisc");
    setup.columns = pickColumns(QStringLiteral("^S. No.|^Misc Code|^Misc Desc.|^Price|^Tax|Misc Id "));
    setup.source = [](const PickQuery& query) { return OutletStore::miscItemRows(gConnection(), query); };
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Misc. Code")},
                         {QStringLiteral("txtDescription"), QStringLiteral("Misc. Name")}};
    // Both boxes blank list every item; both filled search nothing and keep the list.
    setup.searchRuns = [](const QStringList& texts) {
        return texts.value(0).isEmpty() || texts.value(1).isEmpty();
    };
    // Taken as it stands, without the kitchen mapping, because misc items are saved under the
    // outlet chosen in the list.
    const qint64 outlet = qint64(leadingNumber(gMiscSearchChannelId));
    if (outlet > 0) {
        setup.filter = outlet;
        // The plain caption set above remains when the outlet is not found.
        if (const auto channel = OutletStore::channelNameAndCode(gConnection(), outlet))
            setup.caption = QStringLiteral("SEARCHING FOR %1 (%2)").arg(channel->first, channel->second);
    }
    return std::make_unique<HandOffPickDialog>(std::move(setup), &gPickedItemId, parent,
                                               [](qint64, const QStringList& cells) {
                                                   // The cells leave out the serial number column, so
                                                   // they start at the code: 0 is the code, 1 the name,
                                                   // 2 the price and 3 the tax. A change to the column
                                                   // order of the rows must be matched here. A missing
                                                   // cell gives an empty text.
                                                   gPickedItemCode = cells.value(0);
                                                   gPickedItemName = cells.value(1);
                                                   gPickedItemPrice = cells.value(2);
                                                   gPickedItemTax = cells.value(3);
                                               });
}

Field accountList(const char* column, const char* control, const char* label)
{
    // The accounts are identified by their code, which is a text, hence the text key; other lists
    // here use a numeric id.
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .maxLength = 50,
                 .kind = Field::Kind::CodeList,
                 .list = {.textKey = true, .read = accountChoices, .shared = QStringLiteral("accounts")}};
}

const RecordForm& channelMasterForm()
{
    return madeOnce<makeChannelMasterForm>();
}

const PickTable& channelPickTable()
{
    // The filter column is the kitchen flag, so a filter of 1 keeps kitchen outlets and 0 keeps
    // the others.
    static const PickTable table{.table = QStringLiteral("ChannelMaster"),
                                 .keyColumn = QStringLiteral("Channelid"),
                                 .codeColumn = QStringLiteral("ChannelCode"),
                                 .descriptionColumn = QStringLiteral("ChannelName"),
                                 .filterColumn = QStringLiteral("KotMis")};
    return table;
}

std::unique_ptr<QDialog> makeChannelPicker(std::optional<qint64> kind, QString* handOff, QWidget* parent)
{
    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_ChannelMasterSearch");
    setup.caption = QStringLiteral("Channel Master Search");
    setup.gridName = QStringLiteral("MSFlexGridTravelAgent");
    setup.columns = pickColumns(QStringLiteral("^S. No.|^Channel Code|^Channel Name|Channel Id"));
    setup.source = [](const PickQuery& query) { return pickRows(gConnection(), channelPickTable(), query); };
    // Sorting is switched off for this grid, so the rows stay in the order the query returns them.
    setup.sorts = false;
    setup.gridHint = kSelectHint;
    setup.searchBoxes = {{QStringLiteral("txtTravelAgentCode"), QStringLiteral("Channel Code")},
                         {QStringLiteral("txtTravelAgentDescription"), QStringLiteral("Channel Name")}};
    setup.emptySearchNotice = kEnterSome;
    // Without a kind the filter stays unset and outlets of both kinds appear.
    setup.filter = kind;
    return std::make_unique<HandOffPickDialog>(std::move(setup), handOff, parent,
                                               [](qint64 key, const QStringList& cells) {
                                                   // Set on every pick, whichever caller opened the
                                                   // dialog. Id, code and name are replaced together,
                                                   // because the item window takes its outlet from the
                                                   // id and its title from the other two.
                                                   gActiveChannelId = key;
                                                   gActiveChannelCode = cells.value(0);
                                                   gActiveChannelName = cells.value(1);
                                               });
}
