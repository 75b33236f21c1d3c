#pragma once

#include "seriesrules.h"
#include "voucherkeys.h"

#include "common/database.h"
#include "common/money.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class Database;

// One debit or credit of a ledger voucher.
struct LedgerLine
{
    enum class Side
    {
        Debit,
        Credit,
    };

    QString narration = {};
    Side side = Side::Debit;
    Money amount = {};
    QString account = {}; // an ORDNO of the chart of accounts
    QString group = {};   // that account's GCODE; may be empty
};

// A document's ledger voucher as a posting window hands it over. A document has at most one voucher,
// found again by its kind and id (letter case ignored).
struct LedgerVoucher
{
    QString kind = {};       // billdet1: "RESERVATION", "KOT", "PAYREC", "HOTEL BILL", ...
    QString documentId = {}; // billdet2: the document's own id
    qint64 typeId = 0;       // the Voucher_Type v_id the voucher is numbered and booked under
    QDate date = {};         // pdate: the document's date
    QString number = {};     // the voucher-number box: a typed number, or empty to draw the next
    QDate postingDay = {};   // the workstation's day, written as each line's Date
    std::vector<LedgerLine> lines = {};
};

// Why a voucher was not posted; nothing was written.
enum class PostingRefusal
{
    None,
    NoLines,
    LineWithoutAccount,
    UnknownType,   // the type is not in Voucher_Type
    Unbalanced,    // debits and credits differ
    NumberRefused, // a manual type without a number, or a number already used
    NumberOutOfRange,
};

struct PostingResult
{
    PostingRefusal refusal = PostingRefusal::None;
    QString serial = {}; // VCSNO of the posted voucher
    QString number = {}; // its VoucherNo (the voucher-number box's new text)
    bool reposted = false;

    bool posted() const { return refusal == PostingRefusal::None; }
};

// A voucher checked and its type's numbering rules read, before the save takes its locks. The
// document's id may still be set on it (a new document's key is drawn under the lock).
struct PreparedVoucher
{
    LedgerVoucher voucher = {};
    PostingRefusal refusal = PostingRefusal::None;
    std::optional<SeriesRules> rules = {};   // of the voucher's type; none when there is no such type
    std::optional<NewVoucherKeys> keys = {}; // drawn with the document's keys (serial included)
};

// What the user is told when a document's voucher cannot be posted; the save stops and rolls back.
struct PostingNotice
{
    QString text;
    QString title;
};
PostingNotice noticeFor(PostingRefusal refusal);
// A posting key (a STDSETTINGFORLEDGER row, a mode ledger) missing: "Sorry, Can't save Record".
PostingNotice missingPostingKeyNotice();
// No voucher type to post under: "Can't Enter voucher in ledger", title "Voucher Type Not found".
PostingNotice missingVoucherTypeNotice();

// The one module that writes the ledger tables (gledger_details headers and GLEDGER lines). Every
// posting runs inside the caller's saving transaction and throws without one. It refuses before
// writing anything; a document posted again keeps its serial, its number and its first-posting
// stamps, renews the latest-posting stamps and has its lines replaced whole.
class LedgerPoster
{
public:
    explicit LedgerPoster(Database& db) : m_db(db) {}

    [[nodiscard]] PostingResult post(const LedgerVoucher& voucher);
    // The same in two steps: the reads that need no lock, then the rest under the ledger's locks.
    [[nodiscard]] PreparedVoucher prepare(const LedgerVoucher& voucher);
    [[nodiscard]] PostingResult post(const PreparedVoucher& prepared);
    // Deletes the document's voucher whole, header and lines. False when it had none.
    bool removeVoucher(const QString& kind, const QString& documentId);
    // The same for several documents (kind and id), in a few statements for them all.
    void removeVouchers(const std::vector<std::pair<QString, QString>>& documents);

    // The serial of the document's voucher, if it has one.
    std::optional<QString> findSerial(const QString& kind, const QString& documentId);
    // Its number (VoucherNo), if it has one.
    std::optional<QString> findNumber(const QString& kind, const QString& documentId);

private:
    Database& m_db;
};

// The set-up rows a save's postings read (every posting key's account, the voucher types and the receipt
// and payment types, a type's numbering rules on a date), read before the save takes its locks: no save
// writes them, so no other desk need wait on those reads. While it is alive on the connection the poster
// and the look-ups below answer from it; a re-posting run keeps its own and reads through it.
class SetupReadAhead
{
public:
    // The keys, voucher types and receipt types, a statement each.
    explicit SetupReadAhead(Database& db);
    ~SetupReadAhead();
    SetupReadAhead(const SetupReadAhead&) = delete;
    SetupReadAhead& operator=(const SetupReadAhead&) = delete;

    // A voucher type's numbering rules on a date, read now.
    void rules(qint64 typeId, const QDate& date);

    // The one alive on the connection, if any.
    static SetupReadAhead* of(Database& db);

    Database& db;
    // By statement and key as the look-ups ask; a table read whole answers for a key it lacks too.
    QHash<QString, std::optional<Row>> rows;
    QSet<QString> wholeTables; // the look-ups whose tables were read whole
    QHash<QString, std::optional<SeriesRules>> seriesRules;

private:
    bool m_alive = false;
};

// The Voucher_Type v_id of receipt vouchers and of payment vouchers (sett_voucher row 1); none when
// the row is missing or names no type.
struct ReceiptPaymentTypes
{
    std::optional<qint64> receipt;
    std::optional<qint64> payment;
};
std::optional<ReceiptPaymentTypes> LoadReceiptPaymentTypes(Database& db);

// A voucher type's name by its id; none when there is no such type.
std::optional<QString> VoucherTypeName(Database& db, qint64 typeId);

// The default account of a posting key (STDSETTINGFORLEDGER), such as "Advance"; none when the key has
// no row or the row names no account.
struct PostingAccount
{
    QString account;
    QString group;
};
std::optional<PostingAccount> PostingKeyAccount(Database& db, const QString& key);
// The accounts of several posting keys in one read, by the key as asked; a key with no row, or whose
// row names no account, is left out.
QHash<QString, PostingAccount> PostingKeyAccounts(Database& db, const QStringList& keys);
// The group of an account of the chart, empty when the account is not in it or has none.
std::optional<QString> AccountGroup(Database& db, const QString& account);
// The name (PARNAM) of an account of the chart; none when the chart does not hold it.
std::optional<QString> AccountName(Database& db, const QString& account);

// The serials of every voucher header the document has, the one a posting replaces first.
std::vector<QString> VoucherSerials(Database& db, const QString& kind, const QString& documentId);
