/*
 * Describes the room tariff form and holds the tariff queries and the save. Small builders make
 * the fields, and makeRoomTariffForm() puts them together once for the window and for RecordStore,
 * so shown and kept columns are written by the same description. Readers ask for rates through
 * TariffOn() or TariffOverlapping(), which pick one tariff by date range. TariffStore::save() is
 * the write path: it locks the table, checks for overlaps, then updates or inserts and commits,
 * and the order of these steps is what keeps the ranges of a room apart.
 */
#include "tariffs.h"

#include "masterhandoffs.h"
#include "tariffwindow.h"

#include <QDialog>

#include "common/money.h"
#include "common/nextid.h"
#include "common/recordstore.h"
#include "common/values.h"

namespace {

// Whole numbers are the default; a field that takes another kind of number passes its own filter,
// as the discount amount does with NonNegative.
Field number(const char* column, const char* control, const char* label,
             EntryIdioms::KeyFilter filter = EntryIdioms::KeyFilter::Integer)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::Number,
                 .keyFilter = filter};
}

// A rate is money: its box takes two decimals as every money box does, and its column stores money.
Field rate(const char* column, const char* control, const char* label)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::Money};
}

// Without control and label the flag belongs to no box, which is how the availability flags below
// are carried along unseen.
Field textFlag(const char* column, const char* control = "", const char* label = "")
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::Flag,
                 .flagStore = Field::FlagStore::Text};
}

// Has no control, so the value comes from the loaded record or, for a new row, from byDefault.
Field kept(const char* column, double byDefault)
{
    return Field{
        .column = QString::fromLatin1(column), .kind = Field::Kind::Number, .defaultValue = byDefault};
}

// The default is a Money zero wrapped in a QVariant, so a new row stores an amount in these
// columns rather than nothing.
Field keptRate(const char* column)
{
    return Field{.column = QString::fromLatin1(column),
                 .kind = Field::Kind::Money,
                 .defaultValue = QVariant::fromValue(Money())};
}

// Takes the field by value and returns the changed copy, so a field built beforehand can be placed
// on a tab without altering the original.
Field onTab(Field f, const char* tab)
{
    f.tab = QString::fromUtf8(tab);
    return f;
}

RecordForm makeRoomTariffForm()
{
    const char* general = "&General ";
    const char* discounts = "D&iscounts";
    const char* notes = "N&otes";
    RecordForm f;
    f.window = QStringLiteral("frm_teno_RoomTariffMaster");
    f.caption = QStringLiteral("Room Tariff Master");
    f.table = QStringLiteral("ROOM_TARRIF");
    f.keyColumn = QStringLiteral("Room_tarrif_id");
    f.tabsControl = QStringLiteral("SSTab1");
    Field code = onTab(number("Room_tarrif_CODE", "txtTarrifCode", "Tarrif Code"), general);
    // Removes the integer filter that number() has just set, leaving the field numeric but without
    // a rule for typed keys.
    code.keyFilter.reset();
    Field description{.column = QStringLiteral("Room_tarrif_desc"),
                      .control = QStringLiteral("txtDescription"),
                      .label = QStringLiteral("Description")};
    Field from{.column = QStringLiteral("frm_date"),
               .control = QStringLiteral("dtpFromDate"),
               .label = QStringLiteral("From Date"),
               .kind = Field::Kind::Date};
    // Copied from the first date so that both stay Kind::Date; the column, control and label must
    // all be replaced, or the two fields would share them.
    Field to = from;
    to.column = QStringLiteral("to_date");
    to.control = QStringLiteral("dtpToDate");
    to.label = QStringLiteral("To Date");
    // The room the window was handed; never shown as a box.
    Field room{.column = QStringLiteral("room_number_ID"),
               .kind = Field::Kind::CodeList,
               .list = {QStringLiteral("room_number"), QStringLiteral("room_number_ID"),
                        QStringLiteral("room_number_number")}};
    // Has no control, so the window offers no way to change it; blankKeepsStored is set because a
    // blank here does not mean that the stored choice should go.
    Field chargeType{.column = QStringLiteral("Room_tarrif_chngTYPE"),
                     .kind = Field::Kind::Choice,
                     .choices = {QStringLiteral("Daily Charge"), QStringLiteral("Monthly Charge"),
                                 QStringLiteral("Weekly Charge"), QStringLiteral("Begning Of Month"),
                                 QStringLiteral("Package Rate"), QStringLiteral("Anniversary Date")},
                     .blankKeepsStored = true};
    Field discountType{
        .column = QStringLiteral("Room_tarrif_dis_type"),
        .control = QStringLiteral("optDiscountType"),
        .label = QStringLiteral("Automatic Discount apply type"),
        .kind = Field::Kind::Choice,
        .choices = {QStringLiteral("&1 Apply discount as percent at check-in for entire stay."),
                    QStringLiteral("&2 Apply discount as percent after minimum stay."),
                    QStringLiteral("&3 Apply discount as percent on every certain day."),
                    QStringLiteral("&4 Apply discount as percent for weekly rate only."),
                    QStringLiteral("&5 Apply discount as amount at check-in for entire stay."),
                    QStringLiteral("&6 Apply discount as amount after minimum stay."),
                    QStringLiteral("&7 Apply discount as amount every certain day.")},
        .blankKeepsStored = true};
    // Notes are free text, so the spaces around them are left as typed.
    Field notesBox{.column = QStringLiteral("Room_tarrif_notes"),
                   .control = QStringLiteral("txtNotes"),
                   .label = QStringLiteral("Notes"),
                   .trims = false};
    // Go by the labels, not by the column endings, when changing a rate:
    // Room_tarrif_amt_1_adult_we is shown as "LT Tarrif Single", but Room_tarrif_amt_xa_adult_we
    // as "Extra-bed Extra Adult". A column left out of this list would be unknown to the form and
    // so to the save that works from it.
    f.fields = {
        code,
        onTab(description, general),
        onTab(from, general),
        onTab(to, general),
        onTab(rate("Room_tarrif_amt_1_adult_wd", "txtRoomSingle", "Room Single"), general),
        onTab(rate("Room_tarrif_amt_2_adult_wd", "txtRoomDouble", "Room Double"), general),
        onTab(rate("Room_tarrif_amt_1_adult_we", "txtLTSingle", "LT Tarrif Single"), general),
        onTab(rate("Room_tarrif_amt_2_adult_we", "txtLTDouble", "LT Tarrif Double"), general),
        onTab(rate("Room_tarrif_amt_xa_adult_wd", "txtRoomExtraAdult", "Room Extra Adult"), general),
        onTab(rate("Room_tarrif_amt_xc_adult_wd", "txtRoomExtraChild", "Room Extra Child"), general),
        onTab(rate("Room_tarrif_amt_xa_adult_we", "txtExtraBedAdult", "Extra-bed Extra Adult"), general),
        onTab(rate("Room_tarrif_amt_xc_adult_we", "txtExtraBedChild", "Extra-bed Extra Child"), general),
        onTab(number("Room_tarrif_amt_no_of_chld", "txtChildrenAllowed",
                     "Number of Children allowed before charging"),
              general),
        onTab(discountType, discounts),
        onTab(textFlag("Room_tarrif_dis_per_amt_bool", "chkApplyDiscount", "Apply Discount Automatically"),
              discounts),
        onTab(number("Room_tarrif_dis_per_amt", "txtDiscountAmount", "Discount percent/amount",
                     EntryIdioms::KeyFilter::NonNegative),
              discounts),
        onTab(number("Room_tarrif_dis_start_day", "txtDiscountStartDay", "Discount starts on day"),
              discounts),
        onTab(textFlag("Room_tarrif_dis_chk_in_must_on_sun", "chkCheckinSun", "Sunday"), discounts),
        onTab(textFlag("Room_tarrif_dis_chk_in_must_on_mon", "chkCheckinMon", "Monday"), discounts),
        onTab(textFlag("Room_tarrif_dis_chk_in_must_on_tues", "chkCheckinTue", "Tuesday"), discounts),
        onTab(textFlag("Room_tarrif_dis_chk_in_must_on_wed", "chkCheckinWed", "Wednesday"), discounts),
        onTab(textFlag("Room_tarrif_dis_chk_in_must_on_thurs", "chkCheckinThu", "Thursday"), discounts),
        onTab(textFlag("Room_tarrif_dis_chk_in_must_on_frid", "chkCheckinFri", "Friday"), discounts),
        onTab(textFlag("Room_tarrif_dis_chk_in_must_on_sat", "chkCheckinSat", "Saturday"), discounts),
        onTab(notesBox, notes),
        // Kept, not shown: a new row gets these values, an update writes back what was loaded.
        room,
        textFlag("Room_tarrif_availuse_sun"),
        textFlag("Room_tarrif_availuse_mon"),
        textFlag("Room_tarrif_availuse_tue"),
        textFlag("Room_tarrif_availuse_wed"),
        textFlag("Room_tarrif_availuse_thur"),
        textFlag("Room_tarrif_availuse_fri"),
        textFlag("Room_tarrif_availuse_sat"),
        chargeType,
        kept("Room_tarrif_rateaccountID", 2),
        kept("Room_tarrif_EPIphrate", 0),
        textFlag("Room_tarrif_hiderate_folio"),
        keptRate("Room_tarrif_amt_3_adult_wd"),
        keptRate("Room_tarrif_amt_4_adult_wd"),
        keptRate("Room_tarrif_amt_3_adult_we"),
        keptRate("Room_tarrif_amt_4_adult_we"),
    };
    // Must be the same global that the search dialog below is given, since the picked tariff's id
    // is passed on through it.
    f.handOff = &gPickedTariffId;
    // Lists the tariffs of the room the window was handed.
    f.searchDialog = [](QWidget* parent) {
        // The cast gives null when the parent is not a tariff window, and the search is then made
        // for room 0 instead of reading a room from the wrong type.
        auto* window = qobject_cast<RoomTariffMasterWindow*>(parent);
        return makeRoomTariffSearch(window ? window->room() : 0, &gPickedTariffId, parent);
    };
    f.deleteRule = RecordForm::DeleteRule::HeldKey;
    f.duplicateNotice.clear(); // the code is drawn by the save, never typed
    return f;
}

} // namespace

// Built on the first call and shared from then on, so the returned reference stays valid while the
// program runs. All users see the same description.
const RecordForm& roomTariffForm()
{
    static const RecordForm form = makeRoomTariffForm();
    return form;
}

// With both ends on the same day the range test becomes frm_date <= day and to_date >= day, so the
// first and last day of a tariff count as held.
std::optional<TariffRates> TariffOn(Database& db, qint64 roomId, const QDate& day)
{
    return TariffOverlapping(db, roomId, day, day);
}

// Two ranges share a day when each starts no later than the other ends. For a tariff from the 10th
// to the 20th, asking for the 20th to the 25th finds it (10 <= 25, 20 >= 20), while the 21st to
// the 25th does not (20 < 21). When several tariffs match, the sort by first day and then by id
// decides which one is returned.
std::optional<TariffRates> TariffOverlapping(Database& db, qint64 roomId, const QDate& from, const QDate& to)
{
    // Dates are stored as days; the bound days are days as well.
    const auto row =
        db.first(QStringLiteral(
                     "SELECT Room_tarrif_id, room_number_ID, frm_date, to_date, Room_tarrif_amt_1_adult_wd, "
                     "Room_tarrif_amt_2_adult_wd, Room_tarrif_amt_1_adult_we, Room_tarrif_amt_2_adult_we, "
                     "Room_tarrif_amt_xa_adult_wd, Room_tarrif_amt_xc_adult_wd, Room_tarrif_amt_no_of_chld "
                     "FROM ROOM_TARRIF WHERE room_number_ID = ? AND frm_date <= ? AND to_date >= ? "
                     "ORDER BY frm_date, Room_tarrif_id"),
                 {roomId, to, from});
    if (!row)
        return std::nullopt;
    const auto real = [&](const char* column) { return row->real(QString::fromLatin1(column)); };
    // The values are assigned by position and must follow the member order of TariffRates. Most of
    // them are plain doubles, so two swapped rates would still compile and show up only as wrong
    // prices.
    return TariffRates{row->integer(QStringLiteral("Room_tarrif_id")),
                       row->integer(QStringLiteral("room_number_ID")),
                       row->date(QStringLiteral("frm_date")),
                       row->date(QStringLiteral("to_date")),
                       real("Room_tarrif_amt_1_adult_wd"),
                       real("Room_tarrif_amt_2_adult_wd"),
                       real("Room_tarrif_amt_1_adult_we"),
                       real("Room_tarrif_amt_2_adult_we"),
                       real("Room_tarrif_amt_xa_adult_wd"),
                       real("Room_tarrif_amt_xc_adult_wd"),
                       real("Room_tarrif_amt_no_of_chld")};
}

namespace TariffStore {

// Compares the range with every other tariff of the room and stops at the first clash. Leaving out
// exceptTariff lets a loaded tariff be saved again without clashing with its own stored range.
bool overlaps(Database& db, qint64 roomId, const QDate& from, const QDate& to, qint64 exceptTariff)
{
    for (const Row& row :
         db.select(QStringLiteral("SELECT frm_date, to_date FROM ROOM_TARRIF WHERE room_number_ID = ? "
                                  "AND Room_tarrif_id <> ?"),
                   {roomId, exceptTariff})) {
        const QDate f = row.date(QStringLiteral("frm_date"));
        const QDate t = row.date(QStringLiteral("to_date"));
        // The three tests are: from lies in the stored range, to lies in it, or the stored range
        // lies wholly within from..to. Against a stored 10th to 20th, the 15th to 25th meets the
        // first, the 5th to 12th the second and the 5th to 25th only the third; the 21st to 25th
        // meets none.
        if ((f <= from && from <= t) || (f <= to && to <= t) || (from <= f && t <= to))
            return true;
    }
    return false;
}

bool save(Database& db, qint64 key, const FieldValues& values)
{
    // The transaction comes first so that the lock, the check and the write belong together. Only
    // the last step commits; a refusal or a tariff that has gone leaves before it.
    Transaction transaction(db);
    db.lockTable(QStringLiteral("ROOM_TARRIF"));
    // The check must come after the lock, otherwise another desk could store a clashing range
    // between the check and the write. The room and both dates are taken from values, so the
    // caller has to fill room_number_ID although no box shows it.
    if (overlaps(db, values.value(QStringLiteral("room_number_ID")).toLongLong(),
                 values.value(QStringLiteral("frm_date")).toDate(),
                 values.value(QStringLiteral("to_date")).toDate(), key))
        throw DbError::refusal(kOverlapNotice);
    RecordStore store(roomTariffForm(), db);
    // A positive key means a loaded tariff. Its update keeps the code found in values; only the
    // other branch draws a new one.
    if (key > 0) {
        if (!store.update(key, values))
            return false;
    } else {
        // The values come in as const, so the drawn code goes into a copy, replacing whatever code
        // the caller had there. Drawing it while the table is locked keeps two desks from being
        // given the same number.
        FieldValues withCode = values;
        withCode[QStringLiteral("Room_tarrif_CODE")] =
            double(NextTableId(db, QStringLiteral("ROOM_TARRIF"), QStringLiteral("Room_tarrif_CODE")));
        store.insert(withCode);
    }
    transaction.commit();
    return true;
}

// The query sorts by the stored dates, and only then are they written out as text, so the list
// runs by calendar and not by the letters of the month. The four texts are matched to the columns
// of the list by position, so a change of their order has to be made in both places.
std::vector<PickRow> tariffRows(Database& db, qint64 roomId)
{
    std::vector<PickRow> rows;
    for (const Row& row :
         db.select(QStringLiteral("SELECT Room_tarrif_id, Room_tarrif_CODE, Room_tarrif_desc, "
                                  "frm_date, to_date FROM ROOM_TARRIF WHERE room_number_ID = ? "
                                  "ORDER BY frm_date, Room_tarrif_id"),
                   {roomId}))
        rows.push_back(
            {row.integer(QStringLiteral("Room_tarrif_id")),
             {row.text(QStringLiteral("Room_tarrif_CODE")), row.text(QStringLiteral("Room_tarrif_desc")),
              formatC(row.date(QStringLiteral("frm_date")), QStringLiteral("dd/MMM/yyyy")),
              formatC(row.date(QStringLiteral("to_date")), QStringLiteral("dd/MMM/yyyy"))}});
    return rows;
}

std::pair<QString, QString> room(Database& db, qint64 roomId)
{
    const auto row =
        db.first(QStringLiteral(
                     "SELECT room_number_number, room_number_desc FROM room_number WHERE room_number_ID = ?"),
                 {roomId});
    // The empty braces give a pair of two empty texts, so a caller can show the result without a
    // separate test for a missing room.
    if (!row)
        return {};
    return {row->text(QStringLiteral("room_number_number")), row->text(QStringLiteral("room_number_desc"))};
}

} // namespace TariffStore
