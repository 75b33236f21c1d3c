#pragma once

#include "kotmiscdocuments.h"

#include "printing/reporttable.h"

#include "common/gridformat.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

// One cell as a status list shows it, with the typed value a print takes.
struct StatusCell
{
    QString text;
    QVariant value;
};

StatusCell textCell(const QString& text);
// The amount at "0.00", the Money itself as the value.
StatusCell moneyCell(const Money& amount);

// The document a row belongs to, which hand-overs and prints read.
struct RowDocument
{
    QString kind;
    qint64 id = 0;
    StatusOutlet outlet;
    QVariant number;
    QString bookNo;
    QString room;
    int ordinal = 0; // the document's place in the list, from 1
};

struct StatusRow
{
    // The empty and total rows under a register's lines: prints leave them out by their role, not
    // by what a cell reads.
    enum class Role
    {
        Line,
        Empty,
        Total,
    };

    std::vector<StatusCell> cells;
    RowDocument document;
    bool header = true;  // carries its document's own fields (an item line does not)
    bool painted = true; // bold, coloured by the marks
    std::optional<bool> complimentary;
    std::optional<bool> separate;
    qint64 version = 0; // the document's, for the marking
    bool billed = false;
    Role role = Role::Line;
    QColor background; // when valid, in place of the marks' colour

    QString text(int column) const
    {
        return column < int(cells.size()) ? cells[size_t(column)].text : QString();
    }
    QVariant value(int column) const
    {
        return column < int(cells.size()) ? cells[size_t(column)].value : QVariant();
    }
};

// A document's colour by its two marks: yellow, red complimentary only, green separate only,
// RGB(231, 65, 231) both; a Null mark matches neither, so such a row stays yellow.
QColor documentColour(const std::optional<bool>& complimentary, const std::optional<bool>& separate);

// How the header-and-lines lists differ.
struct DocumentRowStyle
{
    bool lines = true;           // item lines under each header
    bool linesCarryKeys = false; // the stay's viewer: 18 columns, lines keep the key and kind
    bool rewriteRoomService = false;
};

std::vector<StatusRow> documentRows(const std::vector<KotMiscDocument>& documents,
                                    const DocumentRowStyle& style);
// One row per item line, each repeating its document's fields.
std::vector<StatusRow> lineRows(const std::vector<KotMiscDocument>& documents);
// Bill rows and their plain line rows, 15 columns.
std::vector<StatusRow> salesTaxRows(const std::vector<KotMiscDocument>& documents);
// The marking list's 14 columns.
std::vector<StatusRow> markingRows(const std::vector<KotMiscDocument>& documents);

// The columns 5 to 9 of the mode-column list: cash, room service, G/L account, credit card,
// complementary.
int modeColumn(const QString& mode, const std::optional<bool>& complimentary, bool roomComplimentaryApart);
// One row per document, its net total under its mode; totals by column (5 to 9).
std::vector<StatusRow> modeColumnRows(const std::vector<KotMiscDocument>& documents,
                                      bool roomComplimentaryApart, std::map<int, Money>& totals);

// The charge heads of the stay's viewer by outlet id, each line amount at two decimals.
enum class ChargeHead
{
    ExtraBed,
    Laundry,
    Telephone,
    Kitchen,
    MiniBar,
    Others,
};
ChargeHead chargeHeadOf(qint64 outletId);
std::map<ChargeHead, Money> chargeHeadTotals(const std::vector<KotMiscDocument>& documents);

// The code the printed reports group by: "Extra Bed" 1, "Laundary" 2, "Telephone Charges" 3,
// "Other Charges" 4, "Kitchen" 5 (letter case ignored); none for any other outlet name.
std::optional<int> printHeadCode(const QString& outletName);

// The print tables, from the rows as shown.
ReportTable viewerPrintTable(const std::vector<StatusRow>& rows, bool telephoneOnly);
QString viewerPrintCaption(const std::vector<StatusRow>& rows, bool telephoneOnly);
ReportTable detailedPrintTable(const std::vector<StatusRow>& rows);
ReportTable consolidatedPrintTable(const std::vector<StatusRow>& rows);
ReportTable markingPrintTable(const std::vector<StatusRow>& rows);
ReportTable modeColumnPrintTable(const std::vector<StatusRow>& rows);
ReportTable salesTaxPrintTable(const std::vector<StatusRow>& rows);
// The shown columns of a list for the generic layout, tempC_1 for column 0 and so on, each cell's typed
// value.
ReportTable gridPrintTable(const std::vector<StatusRow>& rows, const GridFormat& format);

// "f   To   t" style period texts of the captions.
QString periodText(const QDate& from, const QString& between, const QDate& to);
