#pragma once

#include <QSet>
#include <QtGlobal>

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
};
NewVoucherKeys NextVoucherKeys(Database& db, bool withSerial);

// The same keys read with a document's own in its one draw (see KeyDraw): asked before the draw runs,
// taken after.
class VoucherKeyDraw
{
public:
    VoucherKeyDraw(KeyDraw& draw, bool withSerial);
    NewVoucherKeys keys(Database& db) const;

private:
    const KeyDraw& m_draw;
    int m_serial = -1;
    int m_unshadowed = -1;
    int m_header = -1;
    int m_line = -1;
};

// While alive, new vouchers on the connection draw their keys once per transaction: the largest is
// read under the table's lock at the first draw and counted on from there, as the poster is the only
// writer of the ledger and the lock holds to the commit. Whatever undoes the transaction's writes (a
// savepoint rolled back, the commit) makes the next draw read again; so does a voucher written in
// this transaction deleted again.
class VoucherKeyRun
{
public:
    explicit VoucherKeyRun(Database& db);
    ~VoucherKeyRun();
    VoucherKeyRun(const VoucherKeyRun&) = delete;
    VoucherKeyRun& operator=(const VoucherKeyRun&) = delete;

    // The run on the connection, if one is alive.
    static VoucherKeyRun* of(Database& db);

    // A voucher's serial written, or about to be deleted: deleting one written in this run's
    // transaction may take away the largest keys, which are then read again.
    void serialWritten(const QString& serial);
    void serialDeleted(const QString& serial);

    // Whether lines already carry a serial this run drew (lines left without their header), which
    // the new voucher clears before writing its own. Read for a stretch of serials at once.
    bool serialHasLines(qint64 serial);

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
};
