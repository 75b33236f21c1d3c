/*
 * Describes the rate master record and carries it between the window's entries and the Rate_master
 * table. makeRateMasterForm() lists the fields, and write() walks that same list to build its SQL,
 * so a field added to the form is also written. boundValue() turns the number, plan and day
 * entries into what their columns keep; the window's asRecord() turns them back, so the two must
 * change together. The RateStore functions also serve lookup, deletion and the search dialog.
 */
#include "rates.h"

#include "masterhandoffs.h"
#include "ratewindow.h"

#include "common/schema.h"
#include "common/values.h"

#include <QDialog>

namespace {

const QString kTable = QStringLiteral("Rate_master");
const QString kKey = QStringLiteral("RATE_ID");
const QString kNumber = QStringLiteral("RATE_NO");
// boundValue() picks its special cases by column name, so the RATE_PLAN literal given to
// codeList() below has to stay equal to this; otherwise the plan would go through the field's own
// stored().
const QString kPlan = QStringLiteral("RATE_PLAN");
const QString kDay = QStringLiteral("DAY");

// The form picks rows by position, amount(0) to amount(8), while rateMasterTable() adds a column
// for every row. A row added at the end therefore reaches the table at once but the form only when
// an amount(9) is placed there, and a row inserted earlier shifts the later fields.
const char* const kAmounts[][3] = {
    {"RATE_ROOM", "txtRateRoom", "Rate Room"},
    {"RATE_AMT", "txtRateAmt", "Rate AMT"},
    {"RATE_PER", "txtRatePer", "Rate per"},
    {"RATE_MISC", "txtRateMisc", "Rate Misc"},
    {"RATE_BEDS", "txtRateBeds", "Rate Beds"},
    {"RATE_CHILD_PER", "txtRateChildNo", "Rate Child (no)"},
    {"RATE_CHILD_CHG", "txtRatePerChild", "Rate Per Child"},
    {"RATE_PKG_MAX", "txtRatePkgMax", "Rate Package ( MAX )"},
    {"RATE_PKG_TAX", "txtRatePkgTax", "Rate Package ( TAX )"},
};

Field amount(int index)
{
    return Field{.column = QString::fromLatin1(kAmounts[index][0]),
                 .control = QString::fromLatin1(kAmounts[index][1]),
                 .label = QString::fromLatin1(kAmounts[index][2]),
                 .kind = Field::Kind::Number,
                 .keyFilter = EntryIdioms::KeyFilter::Numeric};
}

// Required, tested by the window in its own order: number, plan, type.
Field codeList(const char* column, const char* control, const char* label, const char* table, const char* key,
               const char* text)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::CodeList,
                 // Listed in the order the rows were added.
                 .list = {.table = QString::fromLatin1(table),
                          .keyColumn = QString::fromLatin1(key),
                          .textColumn = QString::fromLatin1(text),
                          .orderColumn = QString::fromLatin1(key)}};
}

Field date(const char* column, const char* control, const char* label)
{
    return Field{.column = QString::fromLatin1(column),
                 .control = QString::fromLatin1(control),
                 .label = QString::fromLatin1(label),
                 .kind = Field::Kind::Date};
}

RecordForm makeRateMasterForm()
{
    RecordForm f;
    f.window = QStringLiteral("Frm_vuk_rate_master");
    f.caption = QStringLiteral("Rate Master");
    f.table = kTable;
    f.keyColumn = kKey;
    // Enter and Tab go down the left column, then down the right one.
    f.fields = {
        Field{.column = kNumber,
              .control = QStringLiteral("txtRateNumber"),
              .label = QStringLiteral("Rate Number"),
              .required = true,
              .requiredNotice = QStringLiteral("Rate number should not be blank")},
        amount(0),
        codeList("Rate_type_ID", "cmbRateType", "Rate Type", "rate_type", "Rate_type_ID", "Rate_type_code"),
        amount(1),
        amount(2),
        amount(3),
        amount(4),
        Field{.column = kDay,
              .control = QStringLiteral("cmbDay"),
              .label = QStringLiteral("Day"),
              .kind = Field::Kind::Choice,
              .choices = {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                          QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                          QStringLiteral("Sunday")},
              .blankKeepsStored = true},
        date("DATE_FROM", "DTPRateFrom", "Rate FROM"),
        date("DATE_TO", "DTPRateTo", "Rate TO"),
        codeList("RATE_PLAN", "cmbRatePlan", "Rate Plan", "rate_plan", "rate_plan_id", "rate_plan_code"),
        amount(5),
        amount(6),
        amount(7),
        amount(8),
        Field{.column = QStringLiteral("RATE_DESCR"),
              .control = QStringLiteral("txtDescription"),
              .label = QStringLiteral("Description"),
              .trims = false},
    };
    f.audit = false;
    // The dialog of makeRateMasterSearch() is given this same address, which is how a picked
    // RATE_ID gets from the search to the form.
    f.handOff = &gPickedRateId;
    f.searchDialog = [](QWidget* parent) { return makeRateMasterSearch(parent); };
    // "&Save" makes no duplicate test; "Save as &New" makes its own.
    f.duplicateNotice.clear();
    f.deleteRule = RecordForm::DeleteRule::CodeOnly;
    f.searchLoad = RecordForm::SearchLoad::KeepEntries;
    return f;
}

// Works on one field's entry; columns other than the three named here are converted by the field
// itself.
SqlValue boundValue(const Field& f, const QVariant& value)
{
    if (f.column == kNumber)
        return RateStore::rateNumber(value.toString());
    // The list gives a number but the column is text: plan 7 is bound as "7".
    if (f.column == kPlan) // the plan's id, kept as text
        return value.isNull() || !value.isValid() ? SqlValue()
                                                  : SqlValue(QString::number(value.toLongLong()));
    // The list counts from 0, so Wednesday, choice 2, is stored as 3. A blank would convert to 0
    // and come out as Monday, which is why write() asks leftOut() before calling this.
    if (f.column == kDay) // 1 Monday to 7 Sunday
        return value.toLongLong() + 1;
    return f.stored(value);
}

// Keeps the order of the query. A rate whose number is null gets an empty cell instead of a
// figure.
std::vector<PickRow> pickRows(const std::vector<Row>& rows)
{
    std::vector<PickRow> result;
    for (const Row& row : rows) {
        const qint64 id = row.integer(kKey);
        result.push_back(
            {id,
             {QString::number(id), row.isNull(kNumber) ? QString() : numberText(row.real(kNumber)),
              row.text(QStringLiteral("RATE_DESCR"))}});
    }
    return result;
}

} // namespace

const RecordForm& rateMasterForm()
{
    // Built on the first call and kept for the rest of the run, so callers may hold on to the
    // reference.
    static const RecordForm form = makeRateMasterForm();
    return form;
}

TableDef rateMasterTable()
{
    TableDef table(kTable);
    table.identity(kKey).real(kNumber).text(kPlan, 20).integer(QStringLiteral("Rate_type_ID"));
    for (int i = 0; i < int(std::size(kAmounts)); ++i)
        table.real(QString::fromLatin1(kAmounts[i][0]));
    table.integer(kDay)
        .dateTime(QStringLiteral("DATE_FROM"))
        .dateTime(QStringLiteral("DATE_TO"))
        .text(QStringLiteral("RATE_DESCR"))
        .index({kNumber});
    return table;
}

TableDef ratePlanTable()
{
    return TableDef(QStringLiteral("rate_plan"))
        .identity(QStringLiteral("rate_plan_id"))
        .text(QStringLiteral("rate_plan_code"), 50)
        .text(QStringLiteral("rate_plan_desc"), 255);
}

namespace RateStore {

// Saving, the duplicate test, loading by code and deleting all convert through here, so the same
// typed text leads to the same number in each. search() does not use it.
double rateNumber(const QString& typed)
{
    return leadingNumber(asciiTrim(typed));
}

std::optional<Row> byId(Database& db, qint64 rateId)
{
    return db.first(QStringLiteral("SELECT * FROM Rate_master WHERE RATE_ID = ?"), {rateId});
}

// Several rates can share a number, since a plain save makes no duplicate test; ordering by id
// makes the choice among them the same each time.
std::optional<Row> firstOfNumber(Database& db, double number)
{
    return db.first(QStringLiteral("SELECT * FROM Rate_master WHERE RATE_NO = ? ORDER BY RATE_ID"), {number});
}

bool numberTaken(Database& db, double number)
{
    return firstOfNumber(db, number).has_value();
}

int removeNumber(Database& db, double number)
{
    return db.exec(QStringLiteral("DELETE FROM Rate_master WHERE RATE_NO = ?"), {number});
}

// columns and params grow together, one entry each per field, because placeholders are matched by
// position. A field that leftOut() reports is not named in the SQL at all, so an update leaves its
// stored value alone.
bool write(Database& db, qint64 rateId, const FieldValues& values)
{
    QStringList columns;
    SqlParams params;
    for (const Field& f : rateMasterForm().fields) {
        const QVariant value = values.value(f.column);
        if (f.leftOut(value))
            continue;
        columns << f.column;
        params.push_back(boundValue(f, value));
    }
    if (rateId <= 0) {
        db.exec(QStringLiteral("INSERT INTO Rate_master (%1) VALUES (%2)")
                    .arg(columns.join(QStringLiteral(", ")),
                         QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                params);
        return true;
    }
    // The id goes last because the WHERE placeholder is the last one. Joining RATE_NO and DAY with
    // " = ?, " gives "RATE_NO = ?, DAY", and the " = ?" in the pattern completes the final column.
    params.push_back(rateId);
    return db.exec(QStringLiteral("UPDATE Rate_master SET %1 = ? WHERE RATE_ID = ?")
                       .arg(columns.join(QStringLiteral(" = ?, "))),
                   params) > 0;
}

QString planDescription(Database& db, qint64 planId)
{
    const auto row =
        db.first(QStringLiteral("SELECT rate_plan_desc FROM rate_plan WHERE rate_plan_id = ?"), {planId});
    return row ? row->text(QStringLiteral("rate_plan_desc")) : QString();
}

QString typeDescription(Database& db, qint64 typeId)
{
    const auto row =
        db.first(QStringLiteral("SELECT Rate_type_desc FROM rate_type WHERE Rate_type_ID = ?"), {typeId});
    return row ? row->text(QStringLiteral("Rate_type_desc")) : QString();
}

std::vector<PickRow> search(Database& db, const QString& number, const QString& roomRate)
{
    const QString select = QStringLiteral("SELECT RATE_ID, RATE_NO, RATE_ROOM, RATE_DESCR FROM Rate_master");
    bool isNumber = false;
    const double typedNumber = asciiTrim(number).toDouble(&isNumber);
    bool isRate = false;
    const double typedRate = asciiTrim(roomRate).toDouble(&isRate);
    if (!number.isEmpty() && !roomRate.isEmpty()) {
        if (!isNumber || !isRate)
            return {};
        return pickRows(db.select(select + QStringLiteral(" WHERE RATE_NO = ? AND RATE_ROOM = ? "
                                                          "ORDER BY RATE_NO, RATE_ID"),
                                  {typedNumber, typedRate}));
    }
    if (!number.isEmpty()) {
        if (!isNumber)
            return {};
        return pickRows(db.select(select + QStringLiteral(" WHERE RATE_NO = ? ORDER BY RATE_NO, RATE_ID"),
                                  {typedNumber}));
    }
    if (!roomRate.isEmpty()) {
        // "Begins with" on the number's text: matched here, the same on both databases.
        std::vector<Row> matching;
        // Typing 12 finds 12, 12.5 and 120 but not 112, in order of amount. The text is compared
        // as typed, neither trimmed nor required to be a number, and the whole table is read for
        // it.
        for (const Row& row : db.select(select + QStringLiteral(" ORDER BY RATE_ROOM, RATE_ID")))
            if (numberText(row.real(QStringLiteral("RATE_ROOM"))).startsWith(roomRate))
                matching.push_back(row);
        return pickRows(matching);
    }
    return pickRows(db.select(select + QStringLiteral(" ORDER BY RATE_NO, RATE_ID")));
}

} // namespace RateStore
