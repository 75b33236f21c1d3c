#include "voucherkeys.h"

#include "seriesrules.h"

#include "common/database.h"
#include "common/nextid.h"

#include <algorithm>
#include <stdexcept>

namespace {

VoucherKeyRun* gRun = nullptr;

// Serials whose lines one read covers.
constexpr int kProbedSerials = 200;

qint64 largestSerial(Database& db)
{
    db.lockTable(QStringLiteral("gledger_details")); // refuses outside the saving transaction
    const auto shadow = db.first(QStringLiteral("SELECT MAX(vcsno_num) AS largest FROM gledger_details"));
    qint64 largest = shadow ? shadow->integer(QStringLiteral("largest")) : 0;
    for (const Row& row :
         db.select(QStringLiteral("SELECT VCSNO FROM gledger_details WHERE vcsno_num IS NULL")))
        largest = std::max(largest, PlainNumberValue(row.text(QStringLiteral("VCSNO"))));
    return largest;
}

// Draws count keys from the run's counter, reading the largest again when the transaction moved on.
template <typename Read> qint64 drawn(VoucherKeyRun::Counter& counter, Database& db, int count, Read read)
{
    if (counter.mark != db.transactionMark()) {
        counter.next = read();
        counter.mark = db.transactionMark();
    }
    const qint64 key = counter.next;
    counter.next += count;
    return key;
}

} // namespace

VoucherKeyRun::VoucherKeyRun(Database& connection) : db(connection)
{
    if (gRun)
        throw std::logic_error("one voucher key run at a time");
    gRun = this;
}

VoucherKeyRun::~VoucherKeyRun()
{
    gRun = nullptr;
}

VoucherKeyRun* VoucherKeyRun::of(Database& connection)
{
    return gRun && &gRun->db == &connection ? gRun : nullptr;
}

void VoucherKeyRun::serialWritten(const QString& number)
{
    if (writtenMark != db.transactionMark()) {
        written.clear();
        writtenMark = db.transactionMark();
    }
    written.insert(number.toCaseFolded());
}

void VoucherKeyRun::serialDeleted(const QString& number)
{
    if (writtenMark == db.transactionMark() && written.contains(number.toCaseFolded()))
        serial.mark = header.mark = line.mark = probedMark = -1;
}

bool VoucherKeyRun::serialHasLines(qint64 number)
{
    if (probedMark != db.transactionMark() || number < probedFrom || number >= probedTo) {
        QStringList marks;
        SqlParams serials;
        for (qint64 s = number; s < number + kProbedSerials; ++s) {
            marks << QStringLiteral("?");
            serials.push_back(QString::number(s));
        }
        serialsWithLines.clear();
        for (const Row& row :
             db.select(QStringLiteral("SELECT DISTINCT vcsno FROM GLEDGER WHERE vcsno IN (") +
                           marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                       serials))
            serialsWithLines.insert(row.integer(QStringLiteral("vcsno")));
        probedFrom = number;
        probedTo = number + kProbedSerials;
        probedMark = db.transactionMark();
    }
    return serialsWithLines.contains(number);
}

qint64 NextVoucherSerial(Database& db)
{
    if (VoucherKeyRun* run = VoucherKeyRun::of(db)) {
        db.lockTable(QStringLiteral("gledger_details"));
        return drawn(run->serial, db, 1, [&db] { return largestSerial(db) + 1; });
    }
    return largestSerial(db) + 1;
}

qint64 NextVoucherHeaderId(Database& db)
{
    const auto read = [&db] {
        return NextTableId(db, QStringLiteral("gledger_details"), QStringLiteral("Gledg_det_id"));
    };
    if (VoucherKeyRun* run = VoucherKeyRun::of(db)) {
        db.lockTable(QStringLiteral("gledger_details"));
        return drawn(run->header, db, 1, read);
    }
    return read();
}

qint64 NextVoucherLineId(Database& db, int count)
{
    const auto read = [&db] { return NextTableId(db, QStringLiteral("GLEDGER"), QStringLiteral("GLID")); };
    if (VoucherKeyRun* run = VoucherKeyRun::of(db)) {
        db.lockTable(QStringLiteral("GLEDGER"));
        return drawn(run->line, db, count, read);
    }
    return read();
}

VoucherKeyDraw::VoucherKeyDraw(KeyDraw& draw, bool withSerial) : m_draw(draw)
{
    if (withSerial) {
        m_serial = draw.next(QStringLiteral("gledger_details"), QStringLiteral("vcsno_num"));
        m_unshadowed =
            draw.read(QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE vcsno_num IS NULL"));
    }
    m_header = draw.next(QStringLiteral("gledger_details"), QStringLiteral("Gledg_det_id"));
    m_line = draw.next(QStringLiteral("GLEDGER"), QStringLiteral("GLID"));
}

NewVoucherKeys VoucherKeyDraw::keys(Database& db) const
{
    NewVoucherKeys keys{.header = m_draw.key(m_header), .line = m_draw.key(m_line)};
    // Older headers without the number beside their serial are read only where there are any.
    if (m_serial >= 0)
        keys.serial =
            m_draw.value(m_unshadowed).toLongLong() > 0 ? largestSerial(db) + 1 : m_draw.key(m_serial);
    return keys;
}

NewVoucherKeys NextVoucherKeys(Database& db, bool withSerial)
{
    KeyDraw draw;
    const VoucherKeyDraw voucher(draw, withSerial);
    draw.run(db);
    return voucher.keys(db);
}
