#pragma once

#include "billing/billcolumns.h"

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>
#include <vector>

class Database;

// An outlet as the status windows list it. Its bills are read from KOT or Misc_exp as the room bill
// reads them (OutletKeepsTickets): the kitchen outlets' from the tickets, every other's from the misc
// bills.
struct StatusOutlet
{
    qint64 id = 0;
    QString name;
    std::optional<bool> kitchen = {}; // the outlet master's KotMis; nothing for an outlet it lacks

    bool readsTickets() const { return OutletKeepsTickets(id, kitchen); }
};

// Which documents by their two marks; a Null mark matches neither "marked" nor "unmarked".
enum class DocumentKinds
{
    All,
    General,       // neither mark
    Complimentary, // complimentary, separate or not
    Separate,      // separate, complimentary or not
    Both,
};

struct KotMiscLine
{
    QString item;
    QVariant quantity; // as stored; Null stays Null
    Money amount;      // before the document's discount
    QString description;
    double taxRate = 0;
    Money tax;
};

struct KotMiscDocument
{
    QString kind; // "KOT" or "Misc"
    qint64 id = 0;
    StatusOutlet outlet;
    QVariant number; // Kot_No / Misc_exp_No; Null stays Null
    QString bookNo;
    QDate date;
    QTime time;
    Money amount;
    Money discount;
    Money net;
    QString postedBy;
    QString mode;
    QString room;
    std::optional<bool> complimentary;
    std::optional<bool> separate;
    qint64 billNo = 0;  // the room bill that took it
    qint64 version = 0; // what a marking checks (RowVersion)
    std::vector<KotMiscLine> lines;

    bool isTicket() const { return kind == QLatin1String("KOT"); }
};

// The documents to list: those of the selected outlets, by period or by handed-over keys.
struct DocumentSelection
{
    std::vector<StatusOutlet> outlets; // in list order
    std::optional<QDate> from;         // both ends included, by the documents' own date
    std::optional<QDate> to;
    // When set, only these keys of that kind; an empty list reads nothing of that kind.
    std::optional<QList<qint64>> kotIds;
    std::optional<QList<qint64>> miscIds;
    DocumentKinds kinds = DocumentKinds::All;
    bool withLines = false;
};

// The outlet of a document, for the hand-over to its entry window.
struct DocumentOutlet
{
    qint64 id = 0;
    QString code;
    QString name;
};

// The KOT and misc status windows' reads, joining the kitchen, misc, stay, room and user tables.
// Every value is bound and outlet names never go into SQL.
namespace KotMiscDocuments {

// Live documents ordered by the outlet's place in the selection, then number. Two statements per
// kind (headers, then the lines of every header found), however many documents. A line whose item
// is gone from its master is left out.
std::vector<KotMiscDocument> read(Database& db, const DocumentSelection& selection);

// Every outlet with its kind, by id.
std::vector<StatusOutlet> outlets(Database& db);

// The outlet of a KOT ("KOT") or misc bill ("Misc", letter case ignored); none when there is no row.
std::optional<DocumentOutlet> outletOf(Database& db, const QString& kind, qint64 id);

} // namespace KotMiscDocuments
