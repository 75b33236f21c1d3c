#pragma once

#include "common/database.h"
#include "common/entryidioms.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TableDef;

// A record's values by column name, as a form holds them: texts as QString, numbers as double,
// amounts as Money, dates as QDate and QDateTime (invalid for none), flags as bool, code-list ids
// as qint64 (a null QVariant for none).
using FieldValues = QVariantMap;

// One choice of a code list: the value stored for it and the text shown.
struct ListChoice
{
    QVariant key; // qint64, or a QString for a list of text codes
    QString text;
};

// Where a code list takes its choices from: the rows of another table, by key, showing a text.
struct CodeListSource
{
    QString table;
    QString keyColumn;
    QString textColumn;
    QString secondTextColumn{}; // shown after the first text and a blank, where given
    bool byKey = false;         // listed in key order rather than text order
    QString orderColumn{};      // the order the choices are listed in; empty: by text
    bool blankChoice = true;    // the list starts with a blank choice (Null)
    // The key is a text code (an account code, say), stored as text and found trimmed, letter case
    // ignored; a stored code no longer listed shows no choice and saves back Null.
    bool textKey = false;
    // Reads the choices through the owning area's code, in place of table and columns.
    std::function<std::vector<ListChoice>(Database&)> read{};
    // Lists of one window naming the same share one list, read once.
    QString shared{};
};

// One stored column, described once: the table's column, the form's control and the rules that
// carry a value between them.
struct Field
{
    enum class Kind
    {
        Text,     // a text box; see letterCase, trims, blankIsNull
        Number,   // a real column; the box's text is read by its leading number ("12A" is 12)
        Amount,   // money shown as "0.00"
        Money,    // money shown with two decimals, or every place it has beyond them
        Date,     // a day, or none
        DateTime, // a day and time, or none
        Flag,     // a check box; see flagStore and inverted
        CodeList, // a list of another table's rows, stored by id; the blank choice is Null
        Masked,   // a text box with an input mask (an IP group, say), stored as shown
        Key,      // a key the form shows but the user cannot type into; never written by a save
        TextList, // a choose-only list of fixed texts, stored as the chosen text; see choices
        Choice,   // a fixed list of texts, stored as the chosen entry's position from 0; blank is Null
    };
    enum class Case
    {
        AsTyped,
        Upper, // stored, and shown after leaving the box, in upper case
    };
    enum class FlagStore
    {
        Bit,  // INTEGER 0/1
        Text, // the texts "True"/"False"
    };

    QString column{};
    QString control{}; // objectName of the control; empty for a value kept but never shown
    QString label{};
    int maxLength = 0; // the longest text the box takes and the column's declared length; 0 unlimited
    Kind kind = Kind::Text;
    std::optional<EntryIdioms::KeyFilter> keyFilter{};
    bool hidden = false;      // a control built but never shown; loaded and saved back
    bool shownOnly = false;   // a control shown but never entered (disabled)
    bool secret = false;      // the box shows "*" for each character
    QString emptyFocusHint{}; // status hint when the box gets the focus while empty
    QString tab{};            // the tab page it sits on; empty: above the tabs
    bool required = false;    // the save stops with requiredNotice while it is blank
    QString requiredNotice{};
    QVariant defaultValue{}; // what a cleared form holds, and what a Null column loads as
    QVariant nullLoadsAs{};  // what a Null column loads as, where that differs from defaultValue
    Case letterCase = Case::AsTyped;
    bool trims = true;        // texts lose their leading and trailing ASCII blanks
    bool blankIsNull = false; // a blank text is stored as Null
    FlagStore flagStore = FlagStore::Bit;
    bool inverted = false; // the check box shows the flag's opposite
    QString mask{};        // Masked: the box's input mask
    CodeListSource list{}; // CodeList: where the choices come from
    QStringList choices{}; // TextList and Choice: the entries, in order ("" for a blank entry)
    QString focusHint{};   // status hint while the control has the focus
    // A payment card's number: only its last four digits are stored, and shown masked.
    bool cardLastFour = false;
    // A blank value is not written: an insert leaves the column Null, an update keeps what is stored.
    bool blankKeepsStored = false;
    // The block of the form the field belongs to: the clearing procedure that empties it.
    QString group{};
    // An up/down pair beside the box, stepping by one within this range; each change writes its
    // own value into the box (it does not read the box).
    std::optional<std::pair<int, int>> steps{};

    bool shown() const { return !control.isEmpty(); }

    // The column as the schema catalogue declares it.
    void declareColumn(TableDef& table) const;
    // A value of the form as it is bound for the table.
    SqlValue stored(const QVariant& value) const;
    // A stored value as the form holds it; Null gives the default, or the kind's empty value.
    QVariant loaded(const Row& row) const;
    // What a cleared form holds.
    QVariant cleared() const;

    // The text a text box shows for a value, and the value of a box's text.
    QString toText(const QVariant& value) const;
    QVariant fromText(const QString& text) const;
    // Whether the save leaves this value out (see blankKeepsStored).
    bool leftOut(const QVariant& value) const;
};

// The last four digits of a card number, and how they are shown.
QString cardLastFour(const QString& number);
QString maskedCard(const QString& lastFour);

// The columns of a field list, as the schema catalogue declares them.
void declareColumns(TableDef& table, const std::vector<Field>& fields);
// The values of a cleared form.
FieldValues clearedValues(const std::vector<Field>& fields);
// A stored row as the form holds it.
FieldValues loadedValues(const std::vector<Field>& fields, const Row& row);
