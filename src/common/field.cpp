/*
 * Turns the description held in a Field into the forms one value takes: the column declared in the
 * table, the value bound for a save, the value a form holds and the text a box shows. Loading runs
 * loaded() then toText(); saving runs fromText(), leftOut() and stored(). Each step switches on
 * kind, so a new kind needs a branch in each switch, and the pairs must agree with each other. The
 * free functions at the end apply the steps to a list of fields, keyed by column name.
 */
#include "field.h"

#include "common/money.h"
#include "common/schema.h"
#include "common/values.h"

void Field::declareColumn(TableDef& table) const
{
    switch (kind) {
    case Kind::Text:
    case Kind::Masked:
    case Kind::TextList:
        table.text(column, maxLength);
        break;
    case Kind::Key:
        // A key shown in a form is declared with the table's key, by the table's owner.
        break;
    case Kind::Number:
        table.real(column);
        break;
    case Kind::Amount:
    case Kind::Money:
        table.money(column);
        break;
    case Kind::Date:
    case Kind::DateTime:
        table.dateTime(column);
        break;
    case Kind::Flag:
        // Five characters hold the longer of the two texts, "False".
        if (flagStore == FlagStore::Text)
            table.text(column, 5);
        else
            table.flag(column);
        break;
    case Kind::CodeList:
        // Text codes need a width: with maxLength 0 the column is declared 50 long. Other lists
        // store a whole-number id.
        if (list.textKey)
            table.text(column, maxLength > 0 ? maxLength : 50);
        else
            table.integer(column);
        break;
    case Kind::Choice:
        table.integer(column);
        break;
    }
}

SqlValue Field::stored(const QVariant& value) const
{
    switch (kind) {
    case Kind::Text:
    case Kind::Masked:
    case Kind::TextList: {
        QString text = value.toString();
        // Reduces to digits before anything else, so "4111 1111 1111 1234" is bound as "1234". The
        // masked text toText() shows gives the same four digits back. The :: is needed because the
        // member flag of the same name hides the function.
        if (cardLastFour)
            text = ::cardLastFour(text);
        if (trims)
            text = asciiTrim(text);
        if (letterCase == Case::Upper)
            text = text.toUpper();
        // Tested after trimming, so a text of blanks becomes Null where trims is on; with trims
        // off it is stored as typed.
        if (blankIsNull && text.isEmpty())
            return SqlNull;
        return text;
    }
    case Kind::Key:
        return value.isValid() ? SqlValue(value) : SqlNull;
    case Kind::Number:
        // An empty number box is bound as 0, not Null.
        return value.isValid() ? SqlValue(value.toDouble()) : SqlValue(0.0);
    case Kind::Amount:
    case Kind::Money:
        return Money::fromVariant(value);
    case Kind::Date: {
        const QDate date = value.toDate();
        return date.isValid() ? SqlValue(date) : SqlNull;
    }
    case Kind::DateTime: {
        const QDateTime stamp = value.toDateTime();
        return stamp.isValid() ? SqlValue(stamp) : SqlNull;
    }
    case Kind::Flag:
        if (flagStore == FlagStore::Text)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toBool();
    case Kind::CodeList:
        if (list.textKey) {
            const QString code = value.toString();
            return asciiTrim(code).isEmpty() ? SqlNull : SqlValue(code);
        }
        return value.isNull() || !value.isValid() ? SqlNull : SqlValue(value.toLongLong());
    case Kind::Choice:
        // No choice must stay apart from position 0, which is the first entry; toLongLong() on an
        // invalid value would give 0 and merge the two.
        return value.isNull() || !value.isValid() ? SqlNull : SqlValue(value.toLongLong());
    }
    return SqlNull;
}

QVariant Field::loaded(const Row& row) const
{
    // Handled ahead of the Null test, so nullLoadsAs and defaultValue play no part for flags kept
    // as text. The result is the flag, not the tick: an unknown text such as "maybe" loads as true
    // when inverted and false when plain, which leaves the box unticked both ways.
    if (kind == Kind::Flag && flagStore == FlagStore::Text) {
        // An inverted box is ticked only by a stored "False"; a plain one only by "True".
        const QString text = asciiTrim(row.text(column));
        return inverted ? text.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0
                        : text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    }
    // First valid one wins: nullLoadsAs, then defaultValue, then the kind's empty value.
    if (row.isNull(column))
        return nullLoadsAs.isValid() ? nullLoadsAs : defaultValue.isValid() ? defaultValue : cleared();
    switch (kind) {
    case Kind::Text:
    case Kind::Masked:
    case Kind::Key:
    case Kind::TextList:
        return row.text(column);
    case Kind::Number:
        return row.real(column);
    case Kind::Amount:
    case Kind::Money:
        return QVariant::fromValue(row.money(column));
    case Kind::Date:
        return row.date(column);
    case Kind::DateTime:
        return row.dateTime(column);
    case Kind::Flag:
        return row.flag(column);
    case Kind::CodeList:
        if (list.textKey)
            return row.text(column);
        return row.integer(column);
    case Kind::Choice:
        return row.integer(column);
    }
    return QVariant();
}

QVariant Field::cleared() const
{
    if (defaultValue.isValid())
        return defaultValue;
    switch (kind) {
    case Kind::Text:
    case Kind::Masked:
    case Kind::Key:
    case Kind::TextList:
        return QString();
    case Kind::Date:
        return QDate();
    case Kind::DateTime:
        return QDateTime();
    case Kind::Flag:
        return inverted; // the box unticked
    case Kind::Number:   // an empty box, stored as 0
    case Kind::Amount:   // likewise
    case Kind::Money:    // likewise
    case Kind::CodeList: // no choice
    case Kind::Choice:
        break;
    }
    // An invalid value means nothing entered: toText() shows it as an empty box, and stored()
    // makes it 0 for a Number and Null for a list.
    return QVariant();
}

QString Field::toText(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (kind) {
    case Kind::Number:
        return numberText(value.toDouble());
    case Kind::Amount:
        return Money::fromVariant(value).toString00();
    case Kind::Money: {
        // Two decimals as every amount box shows them; an amount with more places keeps them all.
        const Money m = Money::fromVariant(value);
        // 12.5 equals itself rounded, so it shows with two decimals; 12.345 does not, so it keeps
        // its third place.
        return m.roundedTo2() == m ? m.toString00() : m.toText();
    }
    case Kind::Date:
        return formatC(value.toDate(), QStringLiteral("dd/MM/yyyy"));
    case Kind::DateTime:
        return displayStamp(value.toDateTime());
    case Kind::Flag:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::CodeList:
        return list.textKey ? value.toString() : QString::number(value.toLongLong());
    case Kind::Choice:
        // value() gives an empty text for a position outside the list, so a stored 7 in a list of
        // three shows blank.
        return choices.value(qsizetype(value.toLongLong()));
    case Kind::Text:
    case Kind::Masked:
    case Kind::Key:
    case Kind::TextList:
        break;
    }
    if (cardLastFour)
        return maskedCard(::cardLastFour(value.toString()));
    return value.toString();
}

QVariant Field::fromText(const QString& text) const
{
    switch (kind) {
    case Kind::Number:
        return leadingNumber(text);
    case Kind::Amount:
        // To the cent, as it is shown: what the box holds is what a save writes.
        return QVariant::fromValue(Money::fromString(asciiTrim(text)).roundedTo2());
    case Kind::Money:
        return QVariant::fromValue(Money::fromString(asciiTrim(text)));
    case Kind::Date:
        return QDate::fromString(asciiTrim(text), QStringLiteral("dd/MM/yyyy"));
    case Kind::DateTime:
        // The month is read by its short name here, while Date reads it as two digits. Text that
        // does not fit the pattern gives an invalid stamp, which stored() binds as Null.
        return QDateTime::fromString(asciiTrim(text), QStringLiteral("dd/MMM/yyyy hh:mm:ss"));
    case Kind::Flag:
        return asciiTrim(text).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    case Kind::CodeList: {
        const QString t = asciiTrim(text);
        if (list.textKey)
            return t.isEmpty() ? QVariant() : QVariant(t);
        return t.isEmpty() ? QVariant() : QVariant(qint64(leadingNumber(t)));
    }
    case Kind::Choice: {
        // The match is exact, letter case included. With the entries "Single" and "Double",
        // "Double" gives 1, while "Twin" gives -1 and so no choice.
        const qsizetype index = choices.indexOf(asciiTrim(text));
        return index < 0 ? QVariant() : QVariant(qint64(index));
    }
    case Kind::Text:
    case Kind::Masked:
    case Kind::Key:
    case Kind::TextList:
        break;
    }
    // Returned as typed: trimming, upper case and the card's last four digits wait for stored().
    return text;
}

// Has to be asked about the form's value before stored() converts it, since an invalid Number
// comes out of there as 0 and no longer looks blank.
bool Field::leftOut(const QVariant& value) const
{
    return kind == Kind::Key || (blankKeepsStored && (!value.isValid() || value.isNull()));
}

void declareColumns(TableDef& table, const std::vector<Field>& fields)
{
    for (const Field& f : fields)
        f.declareColumn(table);
}

FieldValues clearedValues(const std::vector<Field>& fields)
{
    FieldValues values;
    // Keyed by column, so of two fields on one column the later in the list decides the value.
    for (const Field& f : fields)
        values[f.column] = f.cleared();
    return values;
}

FieldValues loadedValues(const std::vector<Field>& fields, const Row& row)
{
    FieldValues values;
    // Key fields are read here too, although declareColumns() adds no column for them.
    for (const Field& f : fields)
        values[f.column] = f.loaded(row);
    return values;
}

QString cardLastFour(const QString& number)
{
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    // Fewer than four digits come back whole: "12" stays "12", and a text without digits gives an
    // empty one.
    return digits.right(4);
}

QString maskedCard(const QString& lastFour)
{
    // No digits gives no mask, so a box without a card number stays empty.
    return lastFour.isEmpty() ? QString() : QStringLiteral("XXXX-XXXX-XXXX-") + lastFour;
}
