/*
 * Turns the values of a stay window into one row of Reserv_change_log and also declares that
 * table. One list of column names and rules per writer drives both: stayLogColumns hands out the
 * names, WriteStayChangeLog rejects values outside them, converts the rest by rule and inserts the
 * row, and stayChangeLogTable declares the columns with types copied from the stay table. The
 * lists are built on first use and shared from then on, so a column added to one changes the
 * insert and the table definition together.
 */
#include "staychangelog.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/field.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"

#include <QDateTime>

#include <array>

#include <stdexcept>

namespace {

// How a window's value becomes the logged one.
enum class Rule
{
    AsTyped,    // text as the box holds it, blank kept
    BlankNull,  // trimmed text, Null when blank (optional texts, code ids)
    Number,     // the leading number of the text
    Amount,     // the leading number, to two decimals
    RoomId,     // the room's id when above 0, else Null
    Flag,       // a tick
    Moment,     // a picker's value, Null when it holds none
    Tag,        // the stay kind's character, never trimmed
    CardNumber, // the last four digits
    Key,        // the stay's id and number, given by the save
    Stamp,      // id3 and date_of_add3, filled by the writer
};

struct LogColumn
{
    const char* name;
    Rule rule;
};

// The foreign guest's registration block.
constexpr std::array kForeignGuestColumns = {
    "reservation_rel_with_lodg", "reservation_nationality",      "reservation_age",
    "reservation_pra",           "reservation_dt_ap_arriv",      "reservation_from_lodg_arrv",
    "reservation_reas_visit",    "reservation_prob_dur_stay_in", "reservation_nat_accom",
    "reservation_next_proc",     "reservation_passport",         "reservation_addr_ind",
    "reservation_emp_ind",       "reservation_no_dt_cert",       "reservation_remark"};

// The reservation window's columns, in the log's order.
const std::vector<LogColumn>& reservationColumns()
{
    // The lambda runs once, on the first call; later calls get the same vector. The order of the
    // entries is the order of the columns in the insert and in the declared table, so each loop
    // below stands where its run of columns belongs.
    static const std::vector<LogColumn> columns = [] {
        std::vector<LogColumn> c = {
            {"reservation_ID", Rule::Key},
            {"reservation_NUMBER", Rule::Key},
            {"id3", Rule::Stamp},
            {"date_of_add3", Rule::Stamp},
            {"reservation_DATEofRESERV", Rule::Moment},
            {"reservation_CHECKIN", Rule::Moment},
            {"reservation_realCHECKIN", Rule::Moment},
            {"reservation_realCHECKOUT", Rule::Moment},
            {"reservation_xtrabed_amt", Rule::Amount},
            {"reservation_NIGHTS", Rule::Number},
            {"reservation_CHKOUT", Rule::Moment},
            {"reservation_ROOMS", Rule::Number},
            {"reservation_ADULTS", Rule::Number},
            {"reservation_CHILDS", Rule::Number},
            {"tag_reserv_chkin_walkin", Rule::Tag},
            {"room_number_ID", Rule::RoomId},
        };
        for (const char* id :
             {"Discount_code_id", "room_change_id", "rate_code_id", "group_code_id", "RM_TYPE_ID",
              "reservation_OI_holdtype", "TRAVEL_AGENT_ID", "market_code_id", "airport_id"})
            c.push_back({id, Rule::BlankNull});
        c.push_back({"reservation_rateROOM", Rule::Amount});
        for (const char* text : kForeignGuestColumns)
            c.push_back({text, Rule::BlankNull});
        c.insert(c.end(), {{"reservation_discount_TYPE", Rule::Flag},
                           {"reservation_weekday", Rule::Number},
                           {"reservation_weekday_overriderates", Rule::Flag},
                           {"reservation_weekend", Rule::Number},
                           {"reservation_deposits", Rule::Number},
                           {"reservation_taxINCIDENTIALS", Rule::Flag},
                           {"charge_frm_day_reserv", Rule::Flag},
                           {"reservation_ASSIGNED", Rule::AsTyped},
                           {"GUEST_NUM", Rule::Number}});
        for (const char* text : {"reservation_PI_title", "reservation_PI_frstname", "reservation_PI_lastname",
                                 "reservation_PI_street", "reservation_PI_city", "reservation_PI_state",
                                 "reservation_PI_country", "reservation_PI_zip", "reservation_PI_phone1",
                                 "reservation_PI_phone2", "reservation_PI_reference"})
            c.push_back({text, Rule::AsTyped});
        c.insert(c.end(),
                 {{"reservation_OI_number", Rule::CardNumber}, {"reservation_OI_expDATE", Rule::Moment}});
        for (const char* text :
             {"reservation_OI_nameONcard", "reservation_OI_DIRECT_BILL", "reservation_OI_DIRECT_Company",
              "reservation_OI_madeBY", "reservation_OI_emil_addr", "reservation_OI_lettersent"})
            c.push_back({text, Rule::AsTyped});
        c.insert(c.end(), {{"reservation_OI_sentINbatch", Rule::Flag},
                           {"reservation_OI_language", Rule::AsTyped},
                           {"reservation_CF_arrivalTIME", Rule::Moment},
                           {"reservation_CF_arrivalFLIGHT", Rule::AsTyped},
                           {"reservation_CF_departureTIME", Rule::Moment},
                           {"reservation_CF_departureFLIGHT", Rule::AsTyped},
                           {"reservation_CF_SCUBAlesson", Rule::AsTyped},
                           {"reservation_guestNOTES", Rule::AsTyped},
                           {"reservation_housekeeping", Rule::AsTyped},
                           {"reservation_deposit_AMOUNT", Rule::Amount},
                           {"reservation_deposit_voucher", Rule::AsTyped}});
        return c;
    }();
    return columns;
}

// Columns only the room-change window logs.
const std::vector<LogColumn>& roomChangeExtras()
{
    // Appended after the reservation window's columns, so the shared columns come in the same
    // order in both lists.
    static const std::vector<LogColumn> columns = {
        {"act_service_charges", Rule::Number},
        {"grno", Rule::AsTyped},
        {"Discount", Rule::Number},
        {"discountperamt", Rule::Number},
        {"LTXtraIncl", Rule::Number},
        {"CGuest_num", Rule::BlankNull},
        {"CompanyStatus", Rule::Flag},
        {"change_room", Rule::Flag},
        {"change_room_reser_id_PAR", Rule::BlankNull},
        // Logged only: the moment the change names, which the stay row keeps for a split alone.
        {"room_change_moment", Rule::Moment},
    };
    return columns;
}

// Copies a list minus the named columns, keeping the order of the rest. Names must match exactly,
// case included, and a name that matches nothing is passed over silently, so a misspelt one leaves
// its column in the result.
std::vector<LogColumn> without(const std::vector<LogColumn>& all, std::initializer_list<const char*> left)
{
    std::vector<LogColumn> kept;
    for (const LogColumn& column : all) {
        bool out = false;
        for (const char* name : left)
            out = out || qstrcmp(column.name, name) == 0;
        if (!out)
            kept.push_back(column);
    }
    return kept;
}

// The short list of a check-in or check-out: four leading columns and the fifteen of the foreign
// guest's block. reservation_NUMBER is not among them, so the stay number handed to
// WriteStayChangeLog goes unused for these two writers.
std::vector<LogColumn> arrivalOrDeparture(const char* moment)
{
    std::vector<LogColumn> c = {{"reservation_ID", Rule::Key},
                                {moment, Rule::Moment},
                                {"id3", Rule::Stamp},
                                {"date_of_add3", Rule::Stamp}};
    for (const char* text : kForeignGuestColumns)
        c.push_back({text, Rule::BlankNull});
    return c;
}

// Picks the list that decides both what a writer may pass and what its row holds. The lists are
// static, so the returned reference stays valid between calls.
const std::vector<LogColumn>& writerColumns(StayLogWriter writer)
{
    static const std::vector<LogColumn> walkIn =
        without(reservationColumns(), {"reservation_DATEofRESERV", "charge_frm_day_reserv"});
    static const std::vector<LogColumn> roomChange = [] {
        std::vector<LogColumn> c = reservationColumns();
        c.insert(c.end(), roomChangeExtras().begin(), roomChangeExtras().end());
        return c;
    }();
    static const std::vector<LogColumn> checkIn = arrivalOrDeparture("reservation_realCHECKIN");
    static const std::vector<LogColumn> checkOut = arrivalOrDeparture("reservation_realCHECKOUT");
    switch (writer) {
    case StayLogWriter::Reservation:
    case StayLogWriter::Venue:
        return reservationColumns();
    case StayLogWriter::WalkIn:
        return walkIn;
    case StayLogWriter::RoomChange:
        return roomChange;
    case StayLogWriter::CheckIn:
        return checkIn;
    case StayLogWriter::CheckOut:
        break;
    }
    return checkOut;
}

QString text(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// Converts one value by its column's rule. A column the window gave no value arrives as an invalid
// QVariant, and the rule decides what that becomes: empty text under AsTyped, 0 under Number,
// false under Flag, Null under Moment.
SqlValue logged(Rule rule, const QVariant& value)
{
    switch (rule) {
    case Rule::AsTyped: {
        // A blank box logs the empty text, not Null.
        const QString typed = text(value);
        return typed.isNull() ? QStringLiteral("") : typed;
    }
    case Rule::BlankNull: {
        const QString trimmed = asciiTrim(text(value));
        return trimmed.isEmpty() ? SqlNull : SqlValue(trimmed);
    }
    case Rule::Number:
        return value.typeId() == QMetaType::QString ? leadingNumber(value.toString()) : value.toDouble();
    case Rule::Amount:
        return Money::fromDouble(leadingNumber(text(value))).roundedTo2();
    case Rule::RoomId: {
        const double id = leadingNumber(text(value));
        return id > 0 ? SqlValue(qint64(id)) : SqlNull;
    }
    case Rule::Flag:
        return value.toBool();
    case Rule::Moment: {
        const QDateTime moment = value.toDateTime();
        return moment.isValid() ? SqlValue(moment) : SqlNull;
    }
    case Rule::Tag:
        return text(value);
    case Rule::CardNumber: {
        const QString digits = cardLastFour(text(value));
        return digits.isEmpty() ? SqlNull : SqlValue(digits);
    }
    // WriteStayChangeLog fills these columns by name without calling this function, so the Null
    // below only completes the switch.
    case Rule::Key:
    case Rule::Stamp:
        break;
    }
    return SqlNull;
}

// The value as the log column's type holds it: whole numbers for integer columns.
SqlValue asColumnType(const QString& column, const SqlValue& value)
{
    // The type declared for the log's own column decides. A name the catalogue does not know, a
    // Null and a column of another type all pass unchanged.
    const TableDef* log = SchemaCatalogue::global().find(QStringLiteral("Reserv_change_log"));
    const ColumnDef* def = log ? log->column(column) : nullptr;
    if (!def || def->type != ColumnType::Integer || value.variant().isNull())
        return value;
    // The rules yield doubles and texts, so both are cut to whole numbers here: 3.0 nights become
    // 3 and a code id held as "17" becomes 17. A fraction is dropped, not rounded, so 2.9 becomes
    // 2.
    const QVariant& v = value.variant();
    return v.typeId() == QMetaType::QString ? qint64(leadingNumber(v.toString())) : qint64(v.toDouble());
}

} // namespace

// Builds a writer's names on its first request and keeps them in the static hash. An empty list
// means not built yet, which works because every writer has columns.
const QStringList& stayLogColumns(StayLogWriter writer)
{
    static QHash<int, QStringList> names;
    QStringList& list = names[int(writer)];
    if (list.isEmpty())
        for (const LogColumn& column : writerColumns(writer))
            list << QString::fromLatin1(column.name);
    return list;
}

// Checks the values first, then inserts a single row. It opens no transaction of its own, so the
// row is kept or undone with the caller's other changes.
void WriteStayChangeLog(Database& db, StayLogWriter writer, qint64 stayId, qint64 stayNumber,
                        const StayLogValues& values)
{
    const std::vector<LogColumn>& columns = writerColumns(writer);
    // Stops before anything is written: a check-in that passes grno, for example, throws here
    // instead of losing the value unnoticed.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!stayLogColumns(writer).contains(it.key(), Qt::CaseInsensitive))
            throw std::logic_error("a value for a column its writer does not log: " + it.key().toStdString());
    QStringList names;
    SqlParams params;
    // Names and params grow together, so each value keeps the position of its column. The id, the
    // number and the two stamps come from the arguments, the session and the clock; a value the
    // window passes under one of those names is ignored. An empty check-out picker takes the
    // check-in moment: a check-in on 5 March without a check-out logs 5 March in both columns, and
    // with both empty the column is Null.
    for (const LogColumn& column : columns) {
        const QString name = QString::fromLatin1(column.name);
        names << name;
        if (name == u"reservation_ID")
            params.push_back(stayId);
        else if (name == u"reservation_NUMBER")
            params.push_back(stayNumber);
        else if (name == u"id3")
            params.push_back(gLoginId > 0 ? SqlValue(gLoginId) : SqlNull);
        else if (name == u"date_of_add3")
            params.push_back(Clock::now());
        else if (name == u"reservation_CHKOUT" && !values.value(name).toDateTime().isValid())
            params.push_back(logged(column.rule, values.value(QStringLiteral("reservation_CHECKIN"))));
        else
            params.push_back(asColumnType(name, logged(column.rule, values.value(name))));
    }
    // One mark per name, so three columns would give "?, ?, ?". Only names from the lists above go
    // into the statement's text; the values are bound.
    QStringList marks;
    marks.fill(QStringLiteral("?"), names.size());
    db.exec(QStringLiteral("INSERT INTO Reserv_change_log (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
}

QDateTime LastRoomChangeMoment(Database& db, qint64 stayId)
{
    // Writers other than the room change leave room_change_moment Null, hence the filter. Sorting
    // goes by the moment itself, not by when the row was logged: with 9 May logged first and 7 May
    // after it, 9 May is returned.
    const auto row =
        db.first(QStringLiteral("SELECT room_change_moment FROM Reserv_change_log WHERE reservation_ID "
                                "= ? AND room_change_moment IS NOT NULL ORDER BY room_change_moment "
                                "DESC LIMIT 1"),
                 {stayId});
    return row ? row->dateTime(QStringLiteral("room_change_moment")) : QDateTime();
}

// Two lists are enough to declare the columns of all the writers, since the other lists hold no
// column these two lack. The first pass adds the reservation columns, and the check against
// declared leaves just the room-change extras for the second.
TableDef stayChangeLogTable(const TableDef& stayTable)
{
    TableDef log(QStringLiteral("Reserv_change_log"));
    QStringList declared;
    for (StayLogWriter writer : {StayLogWriter::Reservation, StayLogWriter::RoomChange})
        for (const QString& name : stayLogColumns(writer)) {
            if (declared.contains(name))
                continue;
            declared << name;
            const ColumnDef* column = stayTable.column(name);
            // Whatever name the stay table lacks is declared as a date and time, so a log-only
            // column of another type would need a branch of its own here.
            if (!column) {
                log.dateTime(name); // the log's own moment
                continue;
            }
            switch (column->type) {
            // The stay's identity becomes a plain integer, because one stay can have several log
            // rows and its id then repeats.
            case ColumnType::Integer:
            case ColumnType::Identity:
                log.integer(name);
                break;
            case ColumnType::Real:
                log.real(name);
                break;
            case ColumnType::Money:
                log.money(name);
                break;
            case ColumnType::Flag:
                log.flag(name);
                break;
            case ColumnType::DateTime:
                log.dateTime(name);
                break;
            default:
                log.text(name, column->length);
                break;
            }
        }
    // Serves the lookup by stay in LastRoomChangeMoment.
    log.index({QStringLiteral("reservation_ID")});
    return log;
}
