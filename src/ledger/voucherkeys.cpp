#include "voucherkeys.h"

#include "seriesrules.h"
#include "vouchernumbering.h"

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

// Draws count keys from the run's counter, reading the largest again when the transaction moved on;
// the read sends nothing held where no voucher waits to be sent.
template <typename Read>
qint64 drawn(VoucherKeyRun& run, VoucherKeyRun::Counter& counter, int count, Read read)
{
    if (counter.mark != run.db.transactionMark()) {
        const PassedReads passed(run.keysUnmoved() ? &run : nullptr);
        counter.next = read();
        counter.mark = run.db.transactionMark();
    }
    const qint64 key = counter.next;
    counter.next += count;
    return key;
}

} // namespace

// The vouchers held in the open transaction, sent or not, and the moves of the back-dated draws that
// took places among the numbers before them: a savepoint rolled back takes back what was held since it
// began, and makes what was sent under it unsent again, as the database undid it.
class VoucherKeyRun::Held : public HeldWrites
{
public:
    Held(Database& db, VoucherKeyRun& run) : m_db(db), m_run(run) {}

    void beforeStatement(const QString& sql) override
    {
        if (m_passNext) {
            m_passNext = false;
            return;
        }
        if (!m_sending && m_passing == 0 && unsent() && sql.contains(u"gledger", Qt::CaseInsensitive))
            send();
    }

    void levelBegun(int level) override
    {
        m_marks.resize(std::size_t(level) - 1);
        m_marks.push_back({m_vouchers.size(), m_sent, m_places.size(), m_placesSent});
    }

    void beforeCommit() override { send(); }

    void levelEnded(int level, bool kept) override
    {
        if (level <= 1) {
            m_vouchers.clear();
            m_sent = 0;
            m_places.clear();
            m_placesSent = 0;
            m_marks.clear();
        } else if (!kept) {
            // Begun before the run, the level holds nothing from before it.
            const Mark mark = m_marks.size() >= std::size_t(level) ? m_marks[std::size_t(level) - 1] : Mark{};
            m_vouchers.resize(mark.held);
            m_sent = mark.sent;
            m_places.resize(mark.places);
            m_placesSent = mark.placesSent;
        }
        m_marks.resize(std::min(m_marks.size(), std::size_t(level) - 1));
        m_passNext = false;
    }

    void lookingFor(const QString& document)
    {
        // A voucher found now carries its number as moved.
        bool held = m_placesSent < m_places.size();
        for (std::size_t i = m_sent; i < m_vouchers.size() && !held; ++i)
            held = m_vouchers[i].document == document;
        if (held)
            send();
        m_passNext = true;
    }

    void hold(HeldVoucher voucher) { m_vouchers.push_back(std::move(voucher)); }

    void holdPlace(const SeriesRules& rules, qint64 place, qint64 highest)
    {
        m_places.push_back({rules, seriesKey(rules), place, highest});
    }

    bool placesUnsent() const { return m_placesSent < m_places.size(); }
    bool vouchersUnsent() const { return m_sent < m_vouchers.size(); }

    void pass(bool on) { m_passing += on ? 1 : -1; }

    void send()
    {
        m_passNext = false;
        if (!unsent())
            return;
        m_sending = true;
        const bool moved = placesUnsent();
        try {
            sendPlaces();
            SendHeldVouchers(m_db, m_vouchers, m_sent);
        } catch (...) {
            m_sending = false;
            throw;
        }
        m_sending = false;
        m_sent = m_vouchers.size();
        m_placesSent = m_places.size();
        m_run.heldSent(moved);
    }

private:
    struct Place
    {
        SeriesRules rules;
        QString series; // seriesKey of the rules
        qint64 place = 0;
        qint64 highest = 0;
    };

    bool unsent() const { return m_sent < m_vouchers.size() || placesUnsent(); }

    // Each series' places together, so that its numbers move once each; the series in the order of their
    // first place.
    void sendPlaces()
    {
        struct Series
        {
            const SeriesRules* rules;
            std::vector<qint64> places;
            qint64 highest;
        };
        std::vector<Series> series;
        QHash<QString, std::size_t> at;
        for (std::size_t i = m_placesSent; i < m_places.size(); ++i) {
            const Place& p = m_places[i];
            auto found = at.constFind(p.series);
            if (found == at.constEnd()) {
                found = at.insert(p.series, series.size());
                series.push_back({&p.rules, {}, p.highest});
            }
            Series& s = series[*found];
            s.places.push_back(p.place);
            s.highest = std::max(s.highest, p.highest);
        }
        for (const Series& s : series)
            SendVoucherPlaces(m_db, *s.rules, s.places, s.highest);
    }

    struct Mark
    {
        std::size_t held = 0;
        std::size_t sent = 0;
        std::size_t places = 0;
        std::size_t placesSent = 0;
    };

    Database& m_db;
    VoucherKeyRun& m_run;
    std::vector<HeldVoucher> m_vouchers;
    std::size_t m_sent = 0;
    std::vector<Place> m_places;
    std::size_t m_placesSent = 0;
    std::vector<Mark> m_marks; // at the start of each open level
    bool m_sending = false;
    bool m_passNext = false;
    int m_passing = 0;
};

VoucherKeyRun::VoucherKeyRun(Database& connection, VoucherWrites writes) : db(connection)
{
    if (gRun)
        throw std::logic_error("one voucher key run at a time");
    gRun = this;
    if (writes == VoucherWrites::Held) {
        m_held = std::make_unique<Held>(db, *this);
        db.holdWrites(m_held.get());
    }
}

VoucherKeyRun::~VoucherKeyRun()
{
    if (m_held)
        db.holdWrites(nullptr);
    gRun = nullptr;
}

void VoucherKeyRun::lookingFor(const QString& kind, const QString& documentId)
{
    if (m_held)
        m_held->lookingFor(documentKey(kind, documentId));
}

void VoucherKeyRun::hold(HeldVoucher voucher)
{
    m_held->hold(std::move(voucher));
}

void VoucherKeyRun::sendHeld()
{
    if (m_held)
        m_held->send();
}

void VoucherKeyRun::passReads(bool on)
{
    if (m_held)
        m_held->pass(on);
}

void VoucherKeyRun::holdPlace(const SeriesRules& rules, qint64 place, qint64 highest)
{
    m_held->holdPlace(rules, place, highest);
}

bool VoucherKeyRun::movesWhole(const SeriesRules& rules, qint64 from,
                               const std::function<bool(qint64)>& check)
{
    // Only the numbers that move are read, not the series' history. A row found apart stays so; rows found
    // whole stay so, as the run's own writes and moves keep them with their numbers.
    const QString series = seriesKey(rules);
    const auto found = m_whole.constFind(series);
    if (found != m_whole.constEnd() && (!found->whole || found->from <= from))
        return found->whole;
    const bool whole = check(from);
    m_whole.insert(series, {from, whole});
    return whole;
}

bool VoucherKeyRun::holdsPlaces() const
{
    return m_held && m_held->placesUnsent();
}

bool VoucherKeyRun::keysUnmoved() const
{
    return m_held && !m_held->vouchersUnsent();
}

void VoucherKeyRun::heldSent(bool moved)
{
    for (SeriesCount& count : m_counts)
        count.sent();
    if (!moved || m_readMark != db.transactionMark())
        return;
    // The documents read ahead without a voucher still have none; the others' numbers may have moved.
    for (auto it = m_read.begin(); it != m_read.end();) {
        if (!it->has_value()) {
            ++it;
            continue;
        }
        m_readAlone.insert(it.key());
        it = m_read.erase(it);
    }
}

QString VoucherKeyRun::documentKey(const QString& kind, const QString& documentId)
{
    return (kind + QChar(0) + documentId).toCaseFolded();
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

bool VoucherKeyRun::serialDeleted(const QString& number)
{
    if (writtenMark != db.transactionMark() || !written.contains(number.toCaseFolded()))
        return false;
    serial.mark = header.mark = line.mark = probedMark = -1;
    return true;
}

QString VoucherKeyRun::seriesKey(const SeriesRules& rules)
{
    return scopeKey(rules) + QChar(0) + rules.prefix + QChar(0) + rules.suffix;
}

QString VoucherKeyRun::scopeKey(const SeriesRules& rules)
{
    // The database compares the scope without regard to letter case; Null is a scope of its own.
    const auto part = [](const QVariant& value) {
        return value.isNull() ? QStringLiteral("-") : QStringLiteral("=") + value.toString().toCaseFolded();
    };
    return part(rules.voucherKind) + QChar(0) + part(rules.book);
}

SeriesCount& VoucherKeyRun::seriesCount(const SeriesRules& rules)
{
    SeriesCount& count = m_counts[scopeKey(rules)];
    count.hold = m_held ? this : nullptr;
    return count;
}

void VoucherKeyRun::numberKept(const SeriesRules& rules, const QDate& date)
{
    const auto found = m_counts.find(scopeKey(rules));
    if (found != m_counts.end() && found->mark == db.transactionMark()) {
        found->latest = std::max(found->latest, date);
        found->otherHeld = true;
    }
}

void VoucherKeyRun::forgetSeries()
{
    for (SeriesCount& count : m_counts)
        count.forget();
    // A series that moved renumbered other documents' vouchers.
    m_readMark = -1;
}

void VoucherKeyRun::documentsAhead(QStringList ids)
{
    m_ahead = std::move(ids);
    m_aheadAt.clear();
    for (qsizetype i = m_ahead.size(); i-- > 0;)
        m_aheadAt.insert(m_ahead[i], i);
}

std::optional<std::optional<Row>> VoucherKeyRun::voucherRead(const QString& kind, const QString& documentId,
                                                             const QString& columns, const QString& order)
{
    if (m_readMark != db.transactionMark()) {
        m_read.clear();
        m_readAlone.clear();
        m_writtenDocuments.clear();
        m_readMark = db.transactionMark();
    }
    const QString key = documentKey(kind, documentId);
    if (const auto found = m_read.constFind(key); found != m_read.constEnd()) {
        // A voucher's number may move with the places held: it is read alone, once they are sent.
        if (found->has_value() && holdsPlaces())
            return std::nullopt;
        return *found;
    }
    const auto at = m_aheadAt.constFind(documentId);
    if (at == m_aheadAt.constEnd() || m_readAlone.contains(key) || m_writtenDocuments.contains(key))
        return std::nullopt;
    // The rest of the documents ahead, padded to a few lengths (a document named twice changes
    // nothing), so that each length is prepared once for the run.
    const qsizetype from = *at;
    const qsizetype count = std::min<qsizetype>(m_ahead.size() - from, 512);
    qsizetype padded = 8;
    while (padded < count)
        padded *= 2;
    SqlParams params{kind};
    for (qsizetype i = 0; i < padded; ++i)
        params.push_back(m_ahead[from + std::min(i, count - 1)]);
    // Whether a document has a voucher does not change with the places held, so the read sends
    // nothing; a voucher found is read alone while places wait (above).
    std::vector<Row> rows;
    {
        const PassedReads passed(this);
        rows = db.select(QStringLiteral("SELECT %1, billdet2 AS document_id FROM gledger_details WHERE "
                                        "billdet1 = ? AND billdet2 IN (")
                                 .arg(columns) +
                             QStringList(padded, QStringLiteral("?")).join(QStringLiteral(", ")) +
                             QStringLiteral(") ORDER BY %1").arg(order),
                         params);
    }
    for (qsizetype i = 0; i < count; ++i) {
        const QString document = documentKey(kind, m_ahead[from + i]);
        if (!m_writtenDocuments.contains(document))
            m_read.insert(document, std::nullopt);
    }
    // Each document's first header in the order asked; the database compares without regard to case.
    QSet<QString> seen;
    for (Row& row : rows) {
        const QString document = documentKey(kind, row.text(QStringLiteral("document_id")));
        if (seen.contains(document) || m_writtenDocuments.contains(document))
            continue;
        seen.insert(document);
        m_read.insert(document, std::move(row));
    }
    const std::optional<Row> found = m_read.value(key);
    if (found && holdsPlaces())
        return std::nullopt;
    return found;
}

void VoucherKeyRun::documentWritten(const QString& kind, const QString& documentId)
{
    if (m_readMark != db.transactionMark())
        return;
    const QString key = documentKey(kind, documentId);
    m_read.remove(key);
    m_writtenDocuments.insert(key);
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
        // Nothing held bears a serial from the next one on: the read need send nothing.
        const PassedReads passed(this);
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
        return drawn(*run, run->serial, 1, [&db] { return largestSerial(db) + 1; });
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
        return drawn(*run, run->header, 1, read);
    }
    return read();
}

qint64 NextVoucherLineId(Database& db, int count)
{
    const auto read = [&db] { return NextTableId(db, QStringLiteral("GLEDGER"), QStringLiteral("GLID")); };
    if (VoucherKeyRun* run = VoucherKeyRun::of(db)) {
        db.lockTable(QStringLiteral("GLEDGER"));
        return drawn(*run, run->line, count, read);
    }
    return read();
}

VoucherKeyDraw::VoucherKeyDraw(KeyDraw& draw, bool withSerial, const std::optional<SeriesRules>& rules)
    : m_draw(draw)
{
    if (withSerial) {
        m_serial = draw.next(QStringLiteral("gledger_details"), QStringLiteral("vcsno_num"));
        m_unshadowed =
            draw.read(QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE vcsno_num IS NULL"));
    }
    m_header = draw.next(QStringLiteral("gledger_details"), QStringLiteral("Gledg_det_id"));
    m_line = draw.next(QStringLiteral("GLEDGER"), QStringLiteral("GLID"));
    if (rules && !rules->allTypes) {
        const auto reads = VoucherSeriesStateReads(*rules);
        m_series = draw.read(reads[0].sql, reads[0].params);
        draw.read(reads[1].sql, reads[1].params);
        draw.read(reads[2].sql, reads[2].params);
    }
}

NewVoucherKeys VoucherKeyDraw::keys(Database& db) const
{
    NewVoucherKeys keys{.header = m_draw.key(m_header), .line = m_draw.key(m_line)};
    if (m_series >= 0) {
        SeriesState series{.unfilled = !m_draw.value(m_series).isNull(), .latest = m_draw.date(m_series + 1)};
        if (!m_draw.value(m_series + 2).isNull())
            series.serial = m_draw.value(m_series + 2).toLongLong();
        keys.series = series;
        keys.mark = m_draw.mark();
    }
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
