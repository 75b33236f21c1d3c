#include "ledgerposter.h"

#include "numberseries.h"
#include "seriesrules.h"
#include "voucherkeys.h"
#include "vouchernumbering.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/session.h"
#include "common/values.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QString kVoucherColumns = QStringLiteral(
    "VCSNO, vcsno_num, VoucherNo, VoucherNo_num, VoucherNo_moves, time_Add, UID_ADD, UNM_ADD, voucher, book");
const QString kVoucherOrder = QStringLiteral("Gledg_det_id");
const QString kFindVoucher =
    QStringLiteral("SELECT ") + kVoucherColumns +
    QStringLiteral(" FROM gledger_details WHERE billdet1 = ? AND billdet2 = ? ORDER BY ") + kVoucherOrder;
const QString kDeleteHeaders = QStringLiteral("DELETE FROM gledger_details WHERE VCSNO = ?");
const QString kDeleteLines = QStringLiteral("DELETE FROM GLEDGER WHERE vcsno = ?");
const QString kInsertHeaders = QStringLiteral(
    "INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, VoucherNo, VoucherNo_num, VoucherNo_moves, "
    "voucher, book, v_id, billdet1, billdet2, pdate, time_Add, UID_ADD, UNM_ADD, time_mod, UID_MOD, "
    "UNM_MOD)");
const QString kInsertHeader =
    kInsertHeaders + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLines =
    QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, v_id, book, billdet1, billdet2, "
                   "narration, cd, debit, credit, pdate, Date, ordno, gcode)");

SqlValue textOrNull(const QString& text)
{
    return text.isEmpty() ? SqlNull : SqlValue(text);
}

SqlValue userOrNull()
{
    return gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
}

void requireTransaction(Database& db)
{
    if (!db.inTransaction())
        throw std::logic_error("a ledger voucher is posted inside the document's saving transaction");
}

PostingRefusal checkLines(const std::vector<LedgerLine>& lines)
{
    if (lines.empty())
        return PostingRefusal::NoLines;
    Money debits;
    Money credits;
    for (const LedgerLine& line : lines) {
        if (asciiTrim(line.account).isEmpty())
            return PostingRefusal::LineWithoutAccount;
        (line.side == LedgerLine::Side::Debit ? debits : credits) += line.amount.roundedTo2();
    }
    return debits == credits ? PostingRefusal::None : PostingRefusal::Unbalanced;
}

// Deletes the rows of the serials, a few statements for them all. The lists are padded to a few
// lengths (a serial named twice changes nothing), so each length is prepared once for the run.
void deleteSerials(Database& db, const QString& deleteIn, const QStringList& serials)
{
    constexpr qsizetype kMost = 512;
    for (qsizetype from = 0; from < serials.size(); from += kMost) {
        const qsizetype count = std::min(kMost, serials.size() - from);
        qsizetype padded = 8;
        while (padded < count)
            padded *= 2;
        SqlParams params;
        for (qsizetype i = 0; i < padded; ++i)
            params.push_back(serials[from + std::min(i, count - 1)]);
        db.exec(deleteIn + QStringList(padded, QStringLiteral("?")).join(QStringLiteral(", ")) +
                    QStringLiteral(")"),
                params);
    }
}

// The look-ups of set-up rows by their key.
const QString kReceiptTypesRead =
    QStringLiteral("SELECT receipt_voucher, payment_voucher FROM sett_voucher WHERE sett_voucher = ?");
const QString kVoucherTypeRead = QStringLiteral("SELECT v_name FROM Voucher_Type WHERE v_id = ?");
const QString kPostingKeyRead =
    QStringLiteral("SELECT ordno, GCODE FROM STDSETTINGFORLEDGER WHERE typeofentry = ?");

QString setupRowKey(const QString& sql, const QVariant& key)
{
    return sql + QChar(0) + key.toString().toCaseFolded();
}

SetupReadAhead* gAhead = nullptr;

// A set-up row by its key: in a run, read once for the run, as nothing the run writes changes it; with
// a read-ahead, from what it read.
std::optional<Row> setupRow(Database& db, const QString& sql, const SqlValue& key)
{
    VoucherKeyRun* run = VoucherKeyRun::of(db);
    SetupReadAhead* ahead = run ? nullptr : SetupReadAhead::of(db);
    if (!run && !ahead)
        return db.first(sql, {key});
    QHash<QString, std::optional<Row>>& rows = run ? run->setupRows : ahead->rows;
    const QString cached = setupRowKey(sql, key.variant());
    auto found = rows.find(cached);
    if (found != rows.end())
        return *found;
    if (ahead && ahead->wholeTables.contains(sql))
        return std::nullopt;
    return *rows.insert(cached, db.first(sql, {key}));
}

// A type's numbering rules on a date: in a run, read once for the run, as nothing the run writes
// changes them; with a read-ahead, from what it read.
std::optional<SeriesRules> ledgerRules(Database& db, qint64 typeId, const QDate& date)
{
    const auto load = [&] {
        return SeriesRules::load(db, SeriesSetup::Ledger, QString::number(typeId), true, date);
    };
    VoucherKeyRun* run = VoucherKeyRun::of(db);
    SetupReadAhead* ahead = run ? nullptr : SetupReadAhead::of(db);
    if (!run && !ahead)
        return load();
    QHash<QString, std::optional<SeriesRules>>& rules = run ? run->seriesRules : ahead->seriesRules;
    const QString key = QString::number(typeId) + QChar(0) + QString::number(date.toJulianDay());
    auto found = rules.find(key);
    if (found == rules.end())
        found = rules.insert(key, load());
    return *found;
}

// The document's first header, if it has one. Vouchers a run holds of other documents stay held.
std::optional<Row> findVoucher(Database& db, const QString& kind, const QString& documentId)
{
    if (VoucherKeyRun* run = VoucherKeyRun::of(db)) {
        if (auto read = run->voucherRead(kind, documentId, kVoucherColumns, kVoucherOrder))
            return std::move(*read);
        run->lookingFor(kind, documentId);
    }
    return db.first(kFindVoucher, {kind, documentId});
}

} // namespace

void SendHeldVouchers(Database& db, const std::vector<HeldVoucher>& vouchers, std::size_t from)
{
    QStringList headerSerials;
    QStringList lineSerials;
    std::vector<SqlParams> headers;
    std::vector<SqlParams> lines;
    for (std::size_t i = from; i < vouchers.size(); ++i) {
        const HeldVoucher& voucher = vouchers[i];
        if (voucher.replacesHeaders)
            headerSerials << voucher.replaced;
        if (voucher.replacesLines)
            lineSerials << voucher.replaced;
        if (!voucher.header.empty())
            headers.push_back(voucher.header);
        lines.insert(lines.end(), voucher.lines.begin(), voucher.lines.end());
    }
    deleteSerials(db, QStringLiteral("DELETE FROM gledger_details WHERE VCSNO IN ("), headerSerials);
    deleteSerials(db, QStringLiteral("DELETE FROM GLEDGER WHERE vcsno IN ("), lineSerials);
    db.insertRows(kInsertHeaders, headers);
    db.insertRows(kInsertLines, lines);
}

PostingNotice noticeFor(PostingRefusal refusal)
{
    switch (refusal) {
    case PostingRefusal::None:
        return {};
    case PostingRefusal::LineWithoutAccount:
        return missingPostingKeyNotice();
    case PostingRefusal::UnknownType:
        return missingVoucherTypeNotice();
    case PostingRefusal::NoLines:
    case PostingRefusal::Unbalanced:
    case PostingRefusal::NumberRefused:
    case PostingRefusal::NumberOutOfRange:
        break;
    }
    return {QStringLiteral("Can't Enter voucher in ledger"), QStringLiteral("Error")};
}

PostingNotice missingPostingKeyNotice()
{
    return {QStringLiteral("Sorry, Can't save Record"), QString()};
}

PostingNotice missingVoucherTypeNotice()
{
    return {QStringLiteral("Can't Enter voucher in ledger"), QStringLiteral("Voucher Type Not found")};
}

std::optional<QString> LedgerPoster::findSerial(const QString& kind, const QString& documentId)
{
    const auto found = findVoucher(m_db, kind, documentId);
    if (!found)
        return std::nullopt;
    return found->text(QStringLiteral("VCSNO"));
}

std::optional<QString> LedgerPoster::findNumber(const QString& kind, const QString& documentId)
{
    const auto found = findVoucher(m_db, kind, documentId);
    if (!found)
        return std::nullopt;
    return found->text(QStringLiteral("VoucherNo"));
}

PostingResult LedgerPoster::post(const LedgerVoucher& voucher)
{
    requireTransaction(m_db);
    return post(prepare(voucher));
}

PreparedVoucher LedgerPoster::prepare(const LedgerVoucher& voucher)
{
    PreparedVoucher prepared{.voucher = voucher};
    prepared.refusal = checkLines(voucher.lines);
    if (prepared.refusal == PostingRefusal::None) {
        prepared.rules = ledgerRules(m_db, voucher.typeId, voucher.date);
        if (!prepared.rules)
            prepared.refusal = PostingRefusal::UnknownType;
    }
    return prepared;
}

PostingResult LedgerPoster::post(const PreparedVoucher& prepared)
{
    requireTransaction(m_db);
    PostingResult result;
    result.refusal = prepared.refusal;
    if (!result.posted())
        return result;
    const LedgerVoucher& voucher = prepared.voucher;
    const SeriesRules& rules = *prepared.rules;
    // Held while the document's voucher is looked for, replaced and renumbered, so that two desks
    // posting the same document never leave it two vouchers.
    m_db.lockTables({QStringLiteral("gledger_details"), QStringLiteral("GLEDGER")});

    VoucherKeyRun* run = VoucherKeyRun::of(m_db);
    // Keys its document did not draw: whether the document has a voucher, and a new one's keys with its
    // series' state, read in one statement.
    std::optional<NewVoucherKeys> drawnKeys;
    bool noVoucher = false;
    if (!run && !prepared.keys && asciiTrim(voucher.number).isEmpty() && !rules.manualMethod) {
        KeyDraw draw;
        const int existing = draw.read(
            QStringLiteral(
                "SELECT MIN(Gledg_det_id) FROM gledger_details WHERE billdet1 = ? AND billdet2 = ?"),
            {voucher.kind, voucher.documentId});
        const VoucherKeyDraw newKeys(draw, true, prepared.rules);
        draw.run(m_db);
        noVoucher = draw.value(existing).isNull();
        if (noVoucher)
            drawnKeys = newKeys.keys(m_db);
    }
    const std::optional<NewVoucherKeys>& keysAhead = prepared.keys ? prepared.keys : drawnKeys;
    // The series' state read with the keys under the lock still held, nothing written since.
    const SeriesState* known =
        !run && keysAhead && keysAhead->series && keysAhead->mark == m_db.transactionMark()
            ? &*keysAhead->series
            : nullptr;
    // A new voucher appended after its series' highest number: the checks that it may be written as it
    // is (the document has no voucher yet, no line bears the number, none is left under the serial)
    // are read in one statement.
    std::optional<QString> appended;
    if (known && asciiTrim(voucher.number).isEmpty() && !rules.manualMethod)
        appended = AppendedSeriesNumber(rules, *known, voucher.date);
    bool linesUnderSerial = true;
    std::optional<Row> old;
    if (appended) {
        const SeriesRead taken = VoucherNumberTakenRead(rules, *appended);
        SqlParams params{voucher.kind, voucher.documentId};
        params.insert(params.end(), taken.params.begin(), taken.params.end());
        params.push_back(QString::number(keysAhead->serial));
        const auto checks = m_db.first(
            QStringLiteral("SELECT (SELECT MIN(Gledg_det_id) FROM gledger_details WHERE billdet1 = ? AND "
                           "billdet2 = ?) AS voucher, (") +
                taken.sql +
                QStringLiteral(") AS taken, (SELECT MIN(GLID) FROM GLEDGER WHERE vcsno = ?) AS stray"),
            params);
        if (!checks->isNull(QStringLiteral("voucher"))) {
            appended.reset();
            old = findVoucher(m_db, voucher.kind, voucher.documentId);
        } else if (!checks->isNull(QStringLiteral("taken"))) {
            result.refusal = PostingRefusal::NumberRefused;
            return result;
        } else {
            linesUnderSerial = !checks->isNull(QStringLiteral("stray"));
        }
    } else if (!noVoucher) {
        old = findVoucher(m_db, voucher.kind, voucher.documentId);
    }
    // Posted again under a type of another series (a booking's advance turned into a payment), the
    // voucher leaves its old series: its number is drawn in the new one.
    const bool keepsNumber = old && old->text(QStringLiteral("voucher")) == rules.voucherKind.toString() &&
                             old->text(QStringLiteral("book")) == rules.book.toString();
    qint64 serial = 0;
    SqlValue numberShadow;
    SqlValue numberMoves;
    const QDateTime now = Clock::now();
    SqlValue timeAdd = now;
    SqlValue uidAdd = userOrNull();
    SqlValue nameAdd = textOrNull(gLoginName);
    SqlValue timeMod;
    SqlValue uidMod;
    SqlValue nameMod;
    if (old) {
        result.reposted = true;
        result.serial = old->text(QStringLiteral("VCSNO"));
        serial = old->isNull(QStringLiteral("vcsno_num")) ? PlainNumberValue(result.serial)
                                                          : old->integer(QStringLiteral("vcsno_num"));
        if (keepsNumber) {
            result.number = old->text(QStringLiteral("VoucherNo"));
            numberShadow = old->value(QStringLiteral("VoucherNo_num"));
            numberMoves = old->value(QStringLiteral("VoucherNo_moves"));
        }
        // One that names no maker (posted where nobody was logged in) is stamped as a new one, by
        // this posting, so no voucher is left without its maker.
        if (!old->isNull(QStringLiteral("UID_ADD"))) {
            const QDateTime firstTime = old->dateTime(QStringLiteral("time_Add"));
            timeAdd = firstTime.isValid() ? SqlValue(firstTime) : SqlNull;
            uidAdd = old->value(QStringLiteral("UID_ADD"));
            nameAdd = textOrNull(old->text(QStringLiteral("UNM_ADD")));
            timeMod = now;
            uidMod = userOrNull();
            nameMod = textOrNull(gLoginName);
        }
    }
    if (appended) {
        result.number = *appended;
        if (const auto shadow = SeriesShadowOf(rules, result.number)) {
            numberShadow = shadow->value;
            numberMoves = shadow->moves;
        }
    } else if (!keepsNumber) {
        VoucherNumberRequest request;
        request.number = voucher.number;
        request.typeKey = QString::number(voucher.typeId);
        request.date = voucher.date;
        request.documentId = -1;
        request.documentKind = QString();
        const NumberingResult drawn = NextVoucherNumber(m_db, request, rules, known);
        if (drawn.code == kNumberOutOfRange) {
            result.refusal = PostingRefusal::NumberOutOfRange;
            return result;
        }
        if (drawn.code != 0) {
            result.refusal = PostingRefusal::NumberRefused;
            return result;
        }
        // The old voucher's number leaves its series.
        if (old && run)
            run->forgetSeries();
        result.number = drawn.number.value_or(voucher.number);
        // Stored with its shadow, so that the series' next draw need not fill it.
        if (const auto shadow = SeriesShadowOf(rules, result.number)) {
            numberShadow = shadow->value;
            numberMoves = shadow->moves;
        }
    } else if (run) {
        run->numberKept(rules, voucher.date);
    }
    // A number without its shadow is filled by the series' next draw, which a count would pass by.
    if (run && numberShadow.variant().isNull())
        run->forgetSeries();

    // In a run the keys are counted on; otherwise every key of the voucher is read at once (with the
    // document's own where it drew them), a re-posted voucher's once its old rows are gone.
    std::optional<NewVoucherKeys> keys;
    if (!old) {
        if (!run)
            keys = keysAhead ? *keysAhead : NextVoucherKeys(m_db, true);
        serial = keys ? keys->serial : NextVoucherSerial(m_db);
        result.serial = QString::number(serial);
    }

    // A new serial is beyond every header's, so only lines left without one can bear it.
    HeldVoucher held;
    held.replacesHeaders = bool(old);
    held.replacesLines = old || (run ? run->serialHasLines(serial) : linesUnderSerial);
    // Replacing a voucher of this transaction gives back its keys, read again once its rows are gone:
    // they go now.
    const bool keysReread = run && run->serialDeleted(result.serial);
    const bool holds = run && run->holdsWrites() && !keysReread;
    if (holds) {
        // Held apart and before the keys are drawn: a draw that reads the largest keys sends it first,
        // as it would find them after the deletes.
        held.document = VoucherKeyRun::documentKey(voucher.kind, voucher.documentId);
        if (held.replacesHeaders || held.replacesLines)
            run->hold({.document = held.document,
                       .replaced = result.serial,
                       .replacesHeaders = held.replacesHeaders,
                       .replacesLines = held.replacesLines});
    } else {
        if (held.replacesHeaders)
            m_db.exec(kDeleteHeaders, {result.serial});
        if (held.replacesLines)
            m_db.exec(kDeleteLines, {result.serial});
    }
    if (run) {
        run->serialWritten(result.serial);
        run->documentWritten(voucher.kind, voucher.documentId);
    }

    if (!run && !keys)
        keys = NextVoucherKeys(m_db, false);

    const SqlValue book = rules.book;
    const SqlValue kindOfVoucher = rules.voucherKind;
    held.header = {keys ? keys->header : NextVoucherHeaderId(m_db),
                   result.serial,
                   serial,
                   result.number,
                   numberShadow,
                   numberMoves,
                   kindOfVoucher,
                   book,
                   voucher.typeId,
                   voucher.kind,
                   voucher.documentId,
                   voucher.date,
                   timeAdd,
                   uidAdd,
                   nameAdd,
                   timeMod,
                   uidMod,
                   nameMod};
    if (!holds)
        m_db.exec(kInsertHeader, held.header);
    const Money zero;
    // The lines' keys are drawn once for the voucher: the table stays locked to the commit.
    qint64 lineId = keys ? keys->line : NextVoucherLineId(m_db, int(voucher.lines.size()));
    for (const LedgerLine& line : voucher.lines) {
        const bool debit = line.side == LedgerLine::Side::Debit;
        const Money amount = line.amount.roundedTo2();
        held.lines.push_back({lineId++, result.serial, result.number, kindOfVoucher, voucher.typeId, book,
                              voucher.kind, voucher.documentId, line.narration,
                              debit ? QStringLiteral("D") : QStringLiteral("C"), debit ? amount : zero,
                              debit ? zero : amount, voucher.date, voucher.postingDay,
                              asciiTrim(line.account), textOrNull(asciiTrim(line.group))});
    }
    if (holds) {
        held.replacesHeaders = held.replacesLines = false;
        run->hold(std::move(held));
    } else
        m_db.insertRows(kInsertLines, held.lines);
    return result;
}

bool LedgerPoster::removeVoucher(const QString& kind, const QString& documentId)
{
    requireTransaction(m_db);
    m_db.lockTable(QStringLiteral("gledger_details"));
    bool removed = false;
    VoucherKeyRun* run = VoucherKeyRun::of(m_db);
    if (run) {
        // Read ahead as having none, the document has nothing to remove: nothing held need be sent.
        const auto read = run->voucherRead(kind, documentId, kVoucherColumns, kVoucherOrder);
        run->documentWritten(kind, documentId);
        if (read && !*read)
            return false;
        run->lookingFor(kind, documentId);
    }
    for (const Row& header : m_db.select(kFindVoucher, {kind, documentId})) {
        const QString serial = header.text(QStringLiteral("VCSNO"));
        if (run)
            run->forgetSeries(); // the number deleted may be its series' highest or latest
        const bool keysReread = run && run->serialDeleted(serial);
        if (run && run->holdsWrites() && !keysReread) {
            run->hold({.document = VoucherKeyRun::documentKey(kind, documentId),
                       .replaced = serial,
                       .replacesHeaders = true,
                       .replacesLines = true});
        } else {
            m_db.exec(kDeleteHeaders, {serial});
            m_db.exec(kDeleteLines, {serial});
        }
        removed = true;
    }
    return removed;
}

void LedgerPoster::removeVouchers(const std::vector<std::pair<QString, QString>>& documents)
{
    requireTransaction(m_db);
    // A run keeps its own account of what it read and wrote, document by document.
    if (VoucherKeyRun::of(m_db)) {
        for (const auto& [kind, documentId] : documents)
            removeVoucher(kind, documentId);
        return;
    }
    m_db.lockTable(QStringLiteral("gledger_details"));
    QStringList serials;
    for (std::size_t from = 0; from < documents.size(); from += 200) {
        const std::size_t to = std::min(documents.size(), from + 200);
        QStringList tests;
        SqlParams params;
        for (std::size_t i = from; i < to; ++i) {
            tests << QStringLiteral("(billdet1 = ? AND billdet2 = ?)");
            params.push_back(documents[i].first);
            params.push_back(documents[i].second);
        }
        for (const Row& header : m_db.select(QStringLiteral("SELECT VCSNO FROM gledger_details WHERE ") +
                                                 tests.join(QStringLiteral(" OR ")),
                                             params))
            serials << header.text(QStringLiteral("VCSNO"));
    }
    deleteSerials(m_db, QStringLiteral("DELETE FROM gledger_details WHERE VCSNO IN ("), serials);
    deleteSerials(m_db, QStringLiteral("DELETE FROM GLEDGER WHERE vcsno IN ("), serials);
}

SetupReadAhead::SetupReadAhead(Database& connection) : db(connection)
{
    // A run reads its own once for the run. One alive already (a save within a save, another desk's
    // in a test) keeps answering; this one reads nothing ahead.
    if (VoucherKeyRun::of(db) || gAhead)
        return;
    // Each table whole: a key it does not hold has no row.
    const auto whole = [this](const QString& lookUp, const QString& sql, const QString& key) {
        for (const Row& row : db.select(sql)) {
            const QString cached = setupRowKey(lookUp, row.value(key));
            if (!rows.contains(cached))
                rows.insert(cached, row);
        }
        wholeTables.insert(lookUp);
    };
    whole(kPostingKeyRead, QStringLiteral("SELECT typeofentry, ordno, GCODE FROM STDSETTINGFORLEDGER"),
          QStringLiteral("typeofentry"));
    whole(kVoucherTypeRead, QStringLiteral("SELECT v_id, v_name FROM Voucher_Type"), QStringLiteral("v_id"));
    whole(kReceiptTypesRead,
          QStringLiteral("SELECT sett_voucher, receipt_voucher, payment_voucher FROM sett_voucher"),
          QStringLiteral("sett_voucher"));
    m_alive = true;
    gAhead = this;
}

SetupReadAhead::~SetupReadAhead()
{
    if (m_alive)
        gAhead = nullptr;
}

void SetupReadAhead::rules(qint64 typeId, const QDate& date)
{
    if (m_alive)
        ledgerRules(db, typeId, date);
}

SetupReadAhead* SetupReadAhead::of(Database& connection)
{
    return gAhead && &gAhead->db == &connection ? gAhead : nullptr;
}

std::optional<ReceiptPaymentTypes> LoadReceiptPaymentTypes(Database& db)
{
    const auto row = setupRow(db, kReceiptTypesRead, 1);
    if (!row)
        return std::nullopt;
    ReceiptPaymentTypes types;
    if (!row->isNull(QStringLiteral("receipt_voucher")))
        types.receipt = row->integer(QStringLiteral("receipt_voucher"));
    if (!row->isNull(QStringLiteral("payment_voucher")))
        types.payment = row->integer(QStringLiteral("payment_voucher"));
    return types;
}

std::optional<QString> VoucherTypeName(Database& db, qint64 typeId)
{
    const auto row = setupRow(db, kVoucherTypeRead, typeId);
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("v_name"));
}

std::optional<PostingAccount> PostingKeyAccount(Database& db, const QString& key)
{
    const auto row = setupRow(db, kPostingKeyRead, key);
    if (!row || asciiTrim(row->text(QStringLiteral("ordno"))).isEmpty())
        return std::nullopt;
    return PostingAccount{asciiTrim(row->text(QStringLiteral("ordno"))),
                          asciiTrim(row->text(QStringLiteral("GCODE")))};
}

QHash<QString, PostingAccount> PostingKeyAccounts(Database& db, const QStringList& keys)
{
    QHash<QString, PostingAccount> accounts;
    if (keys.isEmpty())
        return accounts;
    if (VoucherKeyRun::of(db) || SetupReadAhead::of(db)) {
        // A run reads each key once for the run; a read-ahead has read them.
        for (const QString& key : keys)
            if (const auto account = PostingKeyAccount(db, key))
                accounts.insert(key, *account);
        return accounts;
    }
    QStringList marks;
    SqlParams params;
    for (const QString& key : keys) {
        marks << QStringLiteral("?");
        params.push_back(key);
    }
    QSet<QString> seen;
    for (const Row& row :
         db.select(QStringLiteral(
                       "SELECT typeofentry, ordno, GCODE FROM STDSETTINGFORLEDGER WHERE typeofentry IN (") +
                       marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                   params)) {
        // Each key's first row counts, as a read of the key alone takes it; the database compares
        // without regard to letter case.
        for (const QString& key : keys) {
            if (seen.contains(key) ||
                row.text(QStringLiteral("typeofentry")).compare(key, Qt::CaseInsensitive) != 0)
                continue;
            seen.insert(key);
            const QString account = asciiTrim(row.text(QStringLiteral("ordno")));
            if (!account.isEmpty())
                accounts.insert(key, {account, asciiTrim(row.text(QStringLiteral("GCODE")))});
        }
    }
    return accounts;
}

std::optional<QString> AccountGroup(Database& db, const QString& account)
{
    const auto row = db.first(QStringLiteral("SELECT GCODE FROM \"order\" WHERE ORDNO = ? ORDER BY ORDID"),
                              {asciiTrim(account)});
    if (!row)
        return std::nullopt;
    return asciiTrim(row->text(QStringLiteral("GCODE")));
}

std::optional<QString> AccountName(Database& db, const QString& account)
{
    const auto row = db.first(QStringLiteral("SELECT PARNAM FROM \"order\" WHERE ORDNO = ? ORDER BY ORDID"),
                              {asciiTrim(account)});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("PARNAM"));
}

std::vector<QString> VoucherSerials(Database& db, const QString& kind, const QString& documentId)
{
    std::vector<QString> serials;
    for (const Row& header : db.select(kFindVoucher, {kind, documentId}))
        serials.push_back(header.text(QStringLiteral("VCSNO")));
    return serials;
}
