#pragma once

#include "numberseries.h"

#include "common/database.h"

#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class Database;
class KeyDraw;

// Keys and serials of a new ledger voucher, each the largest plus one, drawn inside the caller's save
// transaction under a lock on its table (they throw without a transaction).

// The voucher serial VCSNO that ties a header to its lines. A header stores it twice: as text of
// digits in VCSNO and as the same number in vcsno_num, which makes this draw an index look-up.
// Headers written without vcsno_num (older data) still count, by their text.
qint64 NextVoucherSerial(Database& db);

// gledger_details.Gledg_det_id of a new header.
qint64 NextVoucherHeaderId(Database& db);

// GLEDGER.GLID of the first of a voucher's count new lines, which take the keys from it on.
qint64 NextVoucherLineId(Database& db, int count = 1);

// The serial (when withSerial), header id and first of lineCount line ids of a new voucher, read in
// one statement under the ledger's locks. Outside a run only: a run counts its keys on.
struct NewVoucherKeys
{
    qint64 serial = 0;
    qint64 header = 0;
    qint64 line = 0;
    // The state of the voucher's number series, where it was read with the keys, and the transaction
    // mark it was read under: it holds while the save writes nothing else into the ledger.
    std::optional<SeriesState> series = {};
    qint64 mark = -1;
};
NewVoucherKeys NextVoucherKeys(Database& db, bool withSerial);

// The same keys read with a document's own in its one draw (see KeyDraw): asked before the draw runs,
// taken after. Given the voucher type's rules, the state of its number series comes with them, so
// that the number is drawn with no read of its own.
class VoucherKeyDraw
{
public:
    VoucherKeyDraw(KeyDraw& draw, bool withSerial, const std::optional<SeriesRules>& rules = std::nullopt);
    NewVoucherKeys keys(Database& db) const;

private:
    const KeyDraw& m_draw;
    int m_serial = -1;
    int m_unshadowed = -1;
    int m_header = -1;
    int m_line = -1;
    int m_series = -1; // the first of the series' three reads
};

// What the poster wrote while a run holds its writes back: the rows a voucher replaces, or the
// voucher's own.
struct HeldVoucher
{
    QString document = {};        // its kind and id, case folded
    QString replaced = {};        // the serial whose rows go
    bool replacesHeaders = false; // the serial's headers go
    bool replacesLines = false;   // and its lines
    SqlParams header = {};        // the header's values, as the poster inserts them; empty for none
    std::vector<SqlParams> lines = {};
};

// Sends held vouchers: first every replaced header and line, then the new headers and lines, a few
// statements for them all. With the poster, which owns the ledger's statements.
void SendHeldVouchers(Database& db, const std::vector<HeldVoucher>& vouchers, std::size_t from);

// How a run's vouchers reach the ledger.
enum class VoucherWrites
{
    Now,  // each as it is posted
    Held, // held back and sent together at the commit, or before any statement touches the ledger
};

// While alive, new vouchers on the connection draw their keys once per transaction: the largest is
// read under the table's lock at the first draw and counted on from there, as the poster is the only
// writer of the ledger and the lock holds to the commit. Whatever undoes the transaction's writes (a
// savepoint rolled back, the commit) makes the next draw read again; so does a voucher written in
// this transaction deleted again.
class VoucherKeyRun : public SeriesMoveHold
{
public:
    explicit VoucherKeyRun(Database& db, VoucherWrites writes = VoucherWrites::Now);
    ~VoucherKeyRun() override;
    VoucherKeyRun(const VoucherKeyRun&) = delete;
    VoucherKeyRun& operator=(const VoucherKeyRun&) = delete;

    // The run on the connection, if one is alive.
    static VoucherKeyRun* of(Database& db);

    // A voucher's serial written, or about to be deleted: deleting one written in this run's
    // transaction may take away the largest keys, which are then read again.
    void serialWritten(const QString& serial);
    // True when the keys are to be read again.
    bool serialDeleted(const QString& serial);

    // Whether lines already carry a serial this run drew (lines left without their header), which
    // the new voucher clears before writing its own. Read for a stretch of serials at once.
    bool serialHasLines(qint64 serial);

    // Whether the poster hands its vouchers to hold() instead of writing them.
    bool holdsWrites() const { return m_held != nullptr; }
    // Where writes are held: sends them now, the moves of held back-dated draws first.
    void sendHeld() override;
    void passReads(bool on) override;
    void holdPlace(const SeriesRules& rules, qint64 place, qint64 highest) override;
    bool movesWhole(const SeriesRules& rules, qint64 from, const std::function<bool(qint64)>& check) override;
    // Whether the moves of back-dated draws wait to be sent.
    bool holdsPlaces() const;
    // Whether the ledger's keys and serials stand as the run counts them with nothing sent: no voucher
    // waits to be sent (the moves of places change numbers only).
    bool keysUnmoved() const;
    // Before the poster looks for a document's voucher: what is held of that document is sent, and
    // the look-up itself runs without sending the rest.
    void lookingFor(const QString& kind, const QString& documentId);
    void hold(HeldVoucher voucher);
    // The key under which a document's vouchers are held.
    static QString documentKey(const QString& kind, const QString& documentId);

    struct Counter
    {
        qint64 mark = -1; // the transaction mark it was read under
        qint64 next = 0;
    };

    Database& db;
    Counter serial;
    Counter header;
    Counter line;
    qint64 probedFrom = 0; // serials whose lines were read: from here up to probedTo
    qint64 probedTo = 0;
    qint64 probedMark = -1;
    QSet<qint64> serialsWithLines;
    qint64 writtenMark = -1;
    QSet<QString> written; // case folded, as the database compares them
    // Set-up rows (voucher types, posting keys) by statement and key, read once for the run.
    QHash<QString, std::optional<Row>> setupRows;
    // Numbering rules of a type on a date, read once for the run.
    QHash<QString, std::optional<SeriesRules>> seriesRules;

    // The count of the numbers of the rules' scope (their kind and book), for its draws.
    SeriesCount& seriesCount(const SeriesRules& rules);
    // A number of the scope written as it was (a voucher posted again keeping its number): its date
    // may be the scope's latest now.
    void numberKept(const SeriesRules& rules, const QDate& date);
    // Numbers written or deleted otherwise: every count is read again.
    void forgetSeries();

    // The documents the run posts next, by id (billdet2): a look-up of one of them reads the vouchers
    // of the rest of the same kind with it.
    void documentsAhead(QStringList ids);
    // Their dates, for the places of back-dated draws (SeriesMoveHold::datesAhead).
    void documentDatesAhead(QList<QDate> dates) { m_datesAhead = std::move(dates); }
    QList<QDate> datesAhead() const override { return m_datesAhead; }
    // The first header of a document (the poster's look-up, with the columns given), from what was
    // read ahead where that still stands; none when it must be read alone.
    std::optional<std::optional<Row>> voucherRead(const QString& kind, const QString& documentId,
                                                  const QString& columns, const QString& order);
    // The poster writes or deletes the document's vouchers: what was read of them no longer stands.
    void documentWritten(const QString& kind, const QString& documentId);

private:
    static QString scopeKey(const SeriesRules& rules);
    // A series within its scope: the scope's key with the prefix and suffix.
    static QString seriesKey(const SeriesRules& rules);
    // What was held is sent, moves among it where moved: the counts' places are gone, and what was read
    // ahead of the vouchers that moved no longer stands.
    void heldSent(bool moved);
    QHash<QString, SeriesCount> m_counts;
    // By series: whether its tied rows bear their numbers, from the serial it was read from up.
    struct Whole
    {
        qint64 from = 0;
        bool whole = false;
    };
    QHash<QString, Whole> m_whole;
    QStringList m_ahead;
    QList<QDate> m_datesAhead;
    qint64 m_readMark = -1;
    QHash<QString, std::optional<Row>> m_read; // by document key, first header or none
    QSet<QString> m_readAlone;                 // read ahead, but to be read alone since
    QHash<QString, qsizetype> m_aheadAt;       // where each document stands in m_ahead, first
    QSet<QString> m_writtenDocuments;

    class Held;
    std::unique_ptr<Held> m_held;
};
