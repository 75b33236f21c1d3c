#include "ledgeraudit.h"

#include "outletdebtors.h"
#include "repostpasses.h"

#include "billing/billvouchers.h"
#include "billing/roombillstore.h"
#include "cashier/bookingreceipts.h"
#include "cashier/receiptposting.h"
#include "charges/miscbill.h"
#include "charges/miscbillstore.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/keptstatements.h"
#include "common/money.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"
#include "kitchen/kotvoucher.h"
#include "shell/commandhandover.h"
#include "stays/idlist.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QString kPaidOut(QChar(160));

// A live receipt or payment and the voucher its posting keeps.
struct LiveReceipt
{
    QString name; // "receipt 4", "final payment 9", "advance 3 of stay 2"
    QString voucherKind;
    QString documentId;
};

// What a voucher is compared by: its date and type, then each line's side, amount, accounts and words.
struct VoucherImage
{
    QString serial;
    QString text;
};

// The live documents, read once.
struct LiveDocuments
{
    QSet<qint64> tickets;
    QHash<qint64, qint64> miscOutlets; // misc bill id to outlet id
    std::map<qint64, LiveReceipt> receipts;
    QSet<qint64> bookedStays; // stays with a live booking advance
    QSet<qint64> bills;
};

// A number used twice or more within a series, and the documents that use it.
struct Duplicate
{
    QString series;
    QString number;
    QStringList keys;
};

// What the upgrade shows while it records the numbers given twice, every so many rows.
const QString kRecordingNumbers = QStringLiteral("Recording the numbers given twice");
constexpr qint64 kWalkedBetweenReports = 50'000;

class Audit
{
public:
    explicit Audit(Database& db) : m_db(db) {}

    // Every number used twice as the rows stand, none left out.
    std::vector<Duplicate> duplicateNumbers()
    {
        m_recording = true;
        m_toWalk =
            m_db.scalar(s("SELECT (SELECT COUNT(*) FROM KOT) + (SELECT COUNT(*) FROM Misc_exp) + "
                          "(SELECT COUNT(*) FROM receipt_payment) + (SELECT COUNT(*) FROM "
                          "receipt_numbers_left) + (SELECT COUNT(*) FROM HotelBILL) + (SELECT COUNT(*) "
                          "FROM HotelBILL_log) + (SELECT COUNT(*) FROM gledger_details)"))
                .toLongLong();
        SchemaInstaller::stepProgress(kRecordingNumbers, 0, m_toWalk);
        numbers();
        SchemaInstaller::stepProgress(kRecordingNumbers, m_toWalk, m_toWalk);
        return std::move(m_duplicates);
    }

    QStringList run()
    {
        readLive();
        vouchers();
        postings();
        locks();
        m_lines << AuditOutletDebtors(m_db);
        calls();
        billedStays();
        paidOnce();
        numbers();
        return m_lines;
    }

private:
    void say(const QString& line) { m_lines << line; }

    void readLive()
    {
        for (const Row& r : m_db.select(s("SELECT KOT_id FROM KOT WHERE activate_delete = 0")))
            m_live.tickets.insert(r.integer(s("KOT_id")));
        for (const Row& r :
             m_db.select(s("SELECT Misc_exp_ID, ChannelId FROM Misc_exp WHERE activate_delete = 0")))
            m_live.miscOutlets.insert(r.integer(s("Misc_exp_ID")), r.integer(s("ChannelId")));
        for (const Row& r : m_db.select(s("SELECT recpt_pay_id, recpt_pay_char, ADVFinal, against_reser, "
                                          "reservation_ID FROM receipt_payment WHERE activate_delete = 0"))) {
            const qint64 id = r.integer(s("recpt_pay_id"));
            const qint64 stay = r.integer(s("reservation_ID"));
            const bool payment = r.value(s("recpt_pay_char")).toString() == kPaidOut;
            LiveReceipt receipt;
            // The batch's routing: a booking advance posts under its stay.
            if (r.flag(s("against_reser")) && stay > 0) {
                receipt = {s("advance %1 of stay %2").arg(id).arg(stay), kBookingVoucherKind,
                           QString::number(stay)};
                m_live.bookedStays.insert(stay);
            } else {
                const QString word = payment ? s("payment") : s("receipt");
                receipt = {(r.flag(s("ADVFinal")) ? s("final ") + word : word) + s(" %1").arg(id),
                           kVoucherLedgerKind, QString::number(id)};
            }
            m_live.receipts[id] = receipt;
        }
        for (const Row& r : m_db.select(s("SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0")))
            m_live.bills.insert(r.integer(s("hotelBill_ID")));
    }

    // The document a voucher kind and id name, as the lines say it; empty for a kind no posting writes.
    static QString documentName(const QString& kind, const QString& documentId)
    {
        bool numeric = false;
        asciiTrim(kind).toLongLong(&numeric);
        if (numeric)
            return s("misc bill ") + documentId;
        if (kind.compare(kKotVoucherKind, Qt::CaseInsensitive) == 0)
            return s("ticket ") + documentId;
        if (kind.compare(kVoucherLedgerKind, Qt::CaseInsensitive) == 0)
            return s("receipt or payment ") + documentId;
        if (kind.compare(kBookingVoucherKind, Qt::CaseInsensitive) == 0)
            return s("advance of stay ") + documentId;
        if (kind.compare(kBillVoucherKind, Qt::CaseInsensitive) == 0)
            return s("bill ") + documentId;
        if (kind.compare(kSeparateBillVoucherKind, Qt::CaseInsensitive) == 0)
            return s("separate bill ") + documentId;
        return {};
    }

    bool documentLive(const QString& kind, const QString& documentId) const
    {
        bool whole = false;
        const qint64 id = asciiTrim(documentId).toLongLong(&whole);
        if (!whole)
            return false;
        bool numeric = false;
        const qint64 outlet = asciiTrim(kind).toLongLong(&numeric);
        if (numeric)
            return m_live.miscOutlets.contains(id) && m_live.miscOutlets.value(id) == outlet;
        if (kind.compare(kKotVoucherKind, Qt::CaseInsensitive) == 0)
            return m_live.tickets.contains(id);
        if (kind.compare(kBookingVoucherKind, Qt::CaseInsensitive) == 0)
            return m_live.bookedStays.contains(id);
        if (kind.compare(kVoucherLedgerKind, Qt::CaseInsensitive) == 0) {
            const auto it = m_live.receipts.find(id);
            return it != m_live.receipts.end() && it->second.voucherKind == kVoucherLedgerKind;
        }
        return m_live.bills.contains(id);
    }

    // Balanced, under a header, naming a live document, one per document and kind.
    void vouchers()
    {
        struct Header
        {
            QString kind;
            QString documentId;
        };
        std::map<QString, Header> headers;
        std::map<std::pair<QString, QString>, QStringList> serialsOfDocument;
        for (const Row& h :
             m_db.select(s("SELECT VCSNO, billdet1, billdet2, pdate, v_id FROM gledger_details "
                           "ORDER BY Gledg_det_id"))) {
            const Header header{h.text(s("billdet1")), h.text(s("billdet2"))};
            const QString serial = h.text(s("VCSNO"));
            headers[serial] = header;
            serialsOfDocument[{header.kind.toUpper(), header.documentId}] << serial;
            m_images[serial] = QStringList{headerText(h)};
        }

        struct Sums
        {
            Money debit;
            Money credit;
        };
        std::map<QString, Sums> sums;
        for (const Row& l : m_db.select(
                 s("SELECT vcsno, cd, debit, credit, ordno, gcode, narration FROM GLEDGER ORDER BY GLID"))) {
            const QString serial = l.text(s("vcsno"));
            Sums& sum = sums[serial];
            sum.debit += l.money(s("debit")).roundedTo2();
            sum.credit += l.money(s("credit")).roundedTo2();
            if (const auto image = m_images.find(serial); image != m_images.end())
                image->second << lineText(l);
        }
        // The voucher a posting replaces first, by document.
        for (const auto& [key, serials] : serialsOfDocument)
            m_firstSerial[key] = serials.front();
        for (const auto& [serial, sum] : sums) {
            const auto header = headers.find(serial);
            if (header == headers.end()) {
                say(s("voucher %1: lines without a voucher header").arg(serial));
                continue;
            }
            if (sum.debit != sum.credit) {
                m_unbalanced.insert(serial);
                say(s("voucher %1 (%2 %3): debits %4 and credits %5 differ")
                        .arg(serial, header->second.kind, header->second.documentId, sum.debit.toString00(),
                             sum.credit.toString00()));
            }
        }
        for (const auto& [serial, header] : headers) {
            const QString name = documentName(header.kind, header.documentId);
            if (name.isEmpty())
                say(s("voucher %1 (%2 %3): names no kind of document that posts")
                        .arg(serial, header.kind, header.documentId));
            else if (!documentLive(header.kind, header.documentId))
                say(s("voucher %1 (%2 %3): names no live %4")
                        .arg(serial, header.kind, header.documentId, name));
        }
        for (const auto& [key, serials] : serialsOfDocument)
            if (serials.size() > 1)
                say(s("%1: %2 vouchers of kind %3 (%4)")
                        .arg(documentName(key.first, key.second).isEmpty()
                                 ? key.first + s(" ") + key.second
                                 : documentName(key.first, key.second))
                        .arg(serials.size())
                        .arg(key.first, serials.join(s(", "))));
    }

    static QString headerText(const Row& h)
    {
        return s("dated %1 type %2").arg(h.date(s("pdate")).toString(Qt::ISODate), h.text(s("v_id")));
    }

    static QString lineText(const Row& l)
    {
        const bool debit = l.text(s("cd")) == s("D");
        return s("%1 %2 %3/%4 \"%5\"")
            .arg(l.text(s("cd")), l.money(debit ? s("debit") : s("credit")).toString00(), l.text(s("ordno")),
                 l.text(s("gcode")), l.text(s("narration")));
    }

    // The stored voucher a posting replaces first, as read before the postings ran.
    std::optional<VoucherImage> storedVoucher(const QString& kind, const QString& documentId) const
    {
        const auto first = m_firstSerial.find({kind.toUpper(), documentId});
        if (first == m_firstSerial.end())
            return std::nullopt;
        return VoucherImage{first->second, m_images.at(first->second).join(s("; "))};
    }

    // The first voucher header the condition finds, with its lines, in one statement.
    std::optional<VoucherImage> postedVoucher(const QString& where, const SqlParams& params)
    {
        std::optional<VoucherImage> out;
        QStringList parts;
        for (const Row& r :
             m_db.select(s("SELECT h.VCSNO, h.pdate, h.v_id, l.cd, l.debit, l.credit, l.ordno, "
                           "l.gcode, l.narration FROM gledger_details h LEFT JOIN GLEDGER l ON "
                           "l.vcsno = h.VCSNO WHERE %1 ORDER BY h.Gledg_det_id, l.GLID")
                             .arg(where),
                         params)) {
            const QString serial = r.text(s("VCSNO"));
            if (!out) {
                out = VoucherImage{serial, {}};
                parts << headerText(r);
            } else if (serial != out->serial) {
                break;
            }
            if (!r.isNull(s("cd")))
                parts << lineText(r);
        }
        if (out)
            out->text = parts.join(s("; "));
        return out;
    }

    // The document's vouchers before and after its posting, which runs in a savepoint rolled back.
    void compare(RepostKind kind, const RepostItem& item, const QString& name,
                 const std::vector<std::pair<QString, QString>>& keys, const RepostContext& context)
    {
        std::vector<std::optional<VoucherImage>> before;
        for (const auto& [voucherKind, documentId] : keys)
            before.push_back(storedVoucher(voucherKind, documentId));
        std::vector<std::optional<VoucherImage>> after;
        Transaction step(m_db);
        try {
            const RepostOutcome outcome = RepostPasses::repost(m_db, kind, item, context);
            if (outcome.result == RepostOutcome::Result::Skipped ||
                outcome.result == RepostOutcome::Result::Failed) {
                say(s("%1: its posting is %2: %3")
                        .arg(name,
                             outcome.result == RepostOutcome::Result::Failed ? s("refused") : s("skipped"),
                             outcome.reason));
                return;
            }
            for (std::size_t i = 0; i < keys.size(); ++i)
                after.push_back(before[i] ? postedVoucher(s("h.VCSNO = ?"), {before[i]->serial})
                                          : postedVoucher(s("h.billdet1 = ? AND h.billdet2 = ?"),
                                                          {keys[i].first, keys[i].second}));
        } catch (const std::exception& error) {
            say(s("%1: its posting fails: %2").arg(name, QString::fromUtf8(error.what())));
            return;
        }
        step.rollback();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const QString& voucherKind = keys[i].first;
            // Named already as unbalanced.
            if (before[i] && m_unbalanced.contains(before[i]->serial))
                continue;
            if (!before[i] && after[i])
                say(s("%1: no %2 voucher, its posting gives one: %3").arg(name, voucherKind, after[i]->text));
            else if (before[i] && !after[i])
                say(s("%1: keeps %2 voucher %3, which its posting removes")
                        .arg(name, voucherKind, before[i]->serial));
            else if (before[i] && after[i] && before[i]->text != after[i]->text)
                say(s("%1: %2 voucher %3 differs from its posting: stored %4; posting gives %5")
                        .arg(name, voucherKind, before[i]->serial, before[i]->text, after[i]->text));
        }
    }

    // Every live document's voucher against what its own posting gives now.
    void postings()
    {
        const RepostContext context{LoadPostingSetupForUser(m_db, gLoginId), Clock::workstation().date()};
        if (leadingNumber(context.setup.value(s("v_id"))) <= 0) {
            say(s("postings not compared: the login has no point-of-sale voucher type"));
            return;
        }
        for (int k = 0; k < kRepostKindCount; ++k) {
            const RepostKind kind = RepostKind(k);
            for (const RepostItem& item : RepostPasses::live(m_db, kind)) {
                const QString id = QString::number(item.id);
                switch (kind) {
                case RepostKind::Tickets:
                    compare(kind, item, s("ticket ") + id, {{kKotVoucherKind, id}}, context);
                    break;
                case RepostKind::MiscBills:
                    compare(kind, item, s("misc bill ") + id,
                            {{QString::number(m_live.miscOutlets.value(item.id)), id}}, context);
                    break;
                case RepostKind::Vouchers: {
                    const LiveReceipt& receipt = m_live.receipts[item.id];
                    compare(kind, item, receipt.name, {{receipt.voucherKind, receipt.documentId}}, context);
                    break;
                }
                case RepostKind::Bills:
                    compare(kind, item, s("bill ") + id,
                            {{kBillVoucherKind, id}, {kSeparateBillVoucherKind, id}}, context);
                    break;
                }
            }
        }
    }

    // Each live bill's stays, and the charges and receipts of those stays, locked by it; its lines
    // carrying each charge once; no lock naming a bill that is not live.
    void locks()
    {
        struct Stay
        {
            bool live = false;
            qint64 lock = 0;
        };
        std::map<qint64, Stay> stays;
        for (const Row& r : m_db.select(s("SELECT reservation_ID, activate_delete, hotelbillno FROM "
                                          "RESERVATION_CHECKIN_WALKIN")))
            stays[r.integer(s("reservation_ID"))] = {!r.flag(s("activate_delete")),
                                                     r.integer(s("hotelbillno"))};

        // The stay each live bill bills (the chain's segments and its own stay).
        QHash<qint64, qint64> billOfStay;
        std::map<qint64, QList<qint64>> stayIdsOfBill;
        for (const Row& r : m_db.select(s("SELECT hotelBill_ID, reservation_ID, reservation_ID_all FROM "
                                          "HotelBILL WHERE activate_delete = 0 ORDER BY hotelBill_ID"))) {
            const qint64 bill = r.integer(s("hotelBill_ID"));
            const QList<qint64> ids =
                BillStays(r.text(s("reservation_ID_all")), r.integer(s("reservation_ID")));
            stayIdsOfBill[bill] = ids;
            for (qint64 stay : ids) {
                billOfStay.insert(stay, bill);
                const auto it = stays.find(stay);
                if (it == stays.end() || !it->second.live) {
                    say(s("bill %1: names deleted stay %2").arg(bill).arg(stay));
                    continue;
                }
                if (it->second.lock != bill)
                    say(s("stay %1 of bill %2: locked by %3")
                            .arg(stay)
                            .arg(bill)
                            .arg(lockName(it->second.lock)));
            }
        }
        for (const auto& [stay, row] : stays)
            if (row.lock > 0 && !m_live.bills.contains(row.lock))
                say(s("stay %1: locked by bill %2, which is not live").arg(stay).arg(row.lock));

        // How often each bill's lines carry each charge.
        struct Carried
        {
            QHash<qint64, int> tickets;
            QHash<qint64, int> miscs;
        };
        std::map<qint64, Carried> carried;
        for (const Row& r :
             m_db.select(s("SELECT d.hotelBill_ID, d.kot_ids, d.comp_kot_ids, d.sep_kot_ids, "
                           "d.misc_ids, d.comp_misc_ids, d.sep_misc_ids FROM hotelbilldetail d "
                           "INNER JOIN HotelBILL b ON b.hotelBill_ID = d.hotelBill_ID WHERE "
                           "b.activate_delete = 0 AND d.date_ofdet IS NOT NULL"))) {
            Carried& c = carried[r.integer(s("hotelBill_ID"))];
            for (const char* column : {"kot_ids", "comp_kot_ids", "sep_kot_ids"})
                for (qint64 id : ParseIdList(r.text(s(column))))
                    ++c.tickets[id];
            for (const char* column : {"misc_ids", "comp_misc_ids", "sep_misc_ids"})
                for (qint64 id : ParseIdList(r.text(s(column))))
                    ++c.miscs[id];
        }

        struct Judged
        {
            QHash<qint64, int> Carried::*lines = nullptr; // how the bills carry them
            bool nets = false;                            // receipts and payments: by what they net to
        };
        const auto charges = [&](const char* table, const char* key, const char* word, Judged onLines) {
            QHash<qint64, qint64> stayOf; // live charges only
            for (const Row& r : m_db.select(
                     s("SELECT %1 AS id, reservation_ID, hotelbillno, activate_delete FROM %2 ORDER BY %1")
                         .arg(s(key), s(table)))) {
                const qint64 id = r.integer(s("id"));
                const qint64 lock = r.integer(s("hotelbillno"));
                const QString name = s("%1 %2").arg(s(word)).arg(id);
                if (lock > 0 && !m_live.bills.contains(lock))
                    say(s("%1: locked by bill %2, which is not live").arg(name).arg(lock));
                if (r.flag(s("activate_delete")))
                    continue;
                const qint64 stay = r.integer(s("reservation_ID"));
                stayOf.insert(id, stay);
                // Unbilled on a deleted stay: no bill will ever carry it. A cancelled booking's money
                // paid back in full stays in its days: judged by what it nets to, below.
                if (const auto it = stays.find(stay);
                    !onLines.nets && lock <= 0 && it != stays.end() && !it->second.live)
                    say(s("%1: live on deleted stay %2").arg(name).arg(stay));
                const qint64 bill = billOfStay.value(stay);
                if (bill > 0 && lock != bill)
                    say(s("%1 of stay %2: locked by %3, not by bill %4 of its stay")
                            .arg(name)
                            .arg(stay)
                            .arg(lockName(lock))
                            .arg(bill));
                if (bill > 0 && lock == bill && onLines.lines) {
                    const int times = (carried[bill].*onLines.lines).value(id);
                    if (times != 1)
                        say(s("%1: carried %2 times on the lines of bill %3").arg(name).arg(times).arg(bill));
                }
            }
            if (!onLines.lines)
                return;
            // A charge of the bill's own stays is judged above, by its lock.
            for (auto& [bill, c] : carried) {
                QList<qint64> ids = (c.*onLines.lines).keys();
                std::sort(ids.begin(), ids.end());
                for (qint64 id : ids)
                    if (!stayOf.contains(id) || billOfStay.value(stayOf.value(id)) != bill)
                        say(s("bill %1: carries %2 %3, which is not a live charge of its stays")
                                .arg(bill)
                                .arg(s(word))
                                .arg(id));
            }
        };
        charges("KOT", "KOT_id", "ticket", {&Carried::tickets});
        charges("Misc_exp", "Misc_exp_ID", "misc bill", {&Carried::miscs});
        charges("receipt_payment", "recpt_pay_id", "receipt or payment", {nullptr, true});
        // A deleted stay keeps no money: its unbilled receipts and payments net to nothing.
        std::map<qint64, Money> standing;
        for (const Row& r : m_db.select(s("SELECT reservation_ID, recpt_pay_char, total_amt FROM "
                                          "receipt_payment WHERE activate_delete = 0 AND (hotelbillno IS "
                                          "NULL OR hotelbillno <= 0) AND reservation_ID > 0"))) {
            const qint64 stay = r.integer(s("reservation_ID"));
            if (const auto it = stays.find(stay); it == stays.end() || it->second.live)
                continue;
            const Money amount = r.money(s("total_amt")).roundedTo2();
            standing[stay] += r.text(s("recpt_pay_char")) == QString(VoucherKind::PaidOut) ? -amount : amount;
        }
        for (const auto& [stay, money] : standing)
            if (!money.isZero())
                say(s("deleted stay %1: its live receipts and payments stand at %2")
                        .arg(stay)
                        .arg(money.toString00()));
    }

    // Every posted call is a misc bill of the telephone outlet, with its voucher where the bill pays.
    void calls()
    {
        for (const Row& r : m_db.select(
                 s("SELECT p.PHdetID, p.Misc_exp_ID AS posted, m.Misc_exp_ID, m.ChannelId, m.mod_of_bill, "
                   "m.complement_item, m.activate_delete FROM PHONEdet p LEFT JOIN Misc_exp m ON "
                   "m.Misc_exp_ID = p.Misc_exp_ID WHERE p.Misc_exp_ID IS NOT NULL ORDER BY p.PHdetID"))) {
            const QString name = s("call %1").arg(r.integer(s("PHdetID")));
            const qint64 bill = r.integer(s("posted"));
            if (r.isNull(s("Misc_exp_ID"))) {
                say(s("%1: posted as misc bill %2, which is not on file").arg(name).arg(bill));
                continue;
            }
            const qint64 outlet = r.integer(s("ChannelId"));
            if (outlet != kTelephoneOutlet) {
                say(s("%1: posted as misc bill %2 of outlet %3, not of the telephone outlet")
                        .arg(name)
                        .arg(bill)
                        .arg(outlet));
                continue;
            }
            MiscVoucherFigures figures{.outletId = outlet,
                                       .complimentary = r.flag(s("complement_item")),
                                       .deleted = r.flag(s("activate_delete"))};
            if (!r.isNull(s("mod_of_bill")))
                figures.mode = r.integer(s("mod_of_bill"));
            if (figures.pays() && !m_firstSerial.contains({QString::number(outlet), QString::number(bill)}))
                say(s("%1: misc bill %2 has no voucher").arg(name).arg(bill));
        }
    }

    static QString lockName(qint64 lock) { return lock > 0 ? s("bill %1").arg(lock) : s("no bill"); }

    // Each live bill's stays as its last save left them: a stay whose version moved on since was saved
    // again without the bill, which then no longer shows it. The lines are not worked out again: a
    // day the cashier corrected by hand, or one worked out under earlier settings or tariffs, is the
    // bill's own.
    void billedStays()
    {
        QHash<qint64, qint64> versionNow;
        for (const Row& r :
             m_db.select(s("SELECT reservation_ID, row_version FROM RESERVATION_CHECKIN_WALKIN")))
            versionNow.insert(r.integer(s("reservation_ID")), r.integer(s("row_version")));
        for (const Row& r : m_db.select(s("SELECT hotelBill_ID, stay_versions FROM HotelBILL WHERE "
                                          "activate_delete = 0 ORDER BY hotelBill_ID"))) {
            const qint64 bill = r.integer(s("hotelBill_ID"));
            // A stay that is gone is named by the lock rule.
            for (const auto& [stay, left] : ParseStayVersions(r.text(s("stay_versions"))))
                if (versionNow.contains(stay) && versionNow.value(stay) != left)
                    say(s("bill %1: stay %2 saved since the bill (version %3, the bill left it at %4)")
                            .arg(bill)
                            .arg(stay)
                            .arg(versionNow.value(stay))
                            .arg(left));
        }
    }

    // A billed, checked-out stay is paid once: its live receipts less its payments, on both sides of its
    // bill, never exceed what the bill charged (the net payable with the advance it set off, and the
    // separate bill's total). More is money taken twice, as an advance received again as the final.
    // A guest group's rooms are billed together (New Group Billing, the consolidated bill), so money
    // taken on one room may settle another's bill: the group's billed stays are read as one, once no
    // guest of the group is still in the house.
    void paidOnce()
    {
        QHash<qint64, Money> netOfStay;
        QHash<qint64, QList<qint64>> vouchersOfStay;
        for (const Row& r :
             m_db.select(s("SELECT r.recpt_pay_id, r.reservation_ID, r.recpt_pay_char, d.amount_p FROM "
                           "receipt_payment r INNER JOIN receipt_payment_details d ON d.recpt_pay_id = "
                           "r.recpt_pay_id WHERE r.activate_delete = 0 AND r.reservation_ID IS NOT NULL "
                           "ORDER BY r.recpt_pay_id, d.sno"))) {
            const qint64 stay = r.integer(s("reservation_ID"));
            const qint64 id = r.integer(s("recpt_pay_id"));
            const Money amount = r.money(s("amount_p"));
            netOfStay[stay] += r.value(s("recpt_pay_char")).toString() == kPaidOut ? -amount : amount;
            QList<qint64>& ids = vouchersOfStay[stay];
            if (ids.isEmpty() || ids.last() != id)
                ids << id;
        }
        QHash<qint64, qint64> groupOfStay;
        QSet<qint64> groupsInHouse;
        for (const Row& r :
             m_db.select(s("SELECT reservation_ID, group_code_id, reservation_realCHECKOUT FROM "
                           "RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND group_code_id > 0 AND "
                           "reservation_realCHECKIN IS NOT NULL ORDER BY reservation_ID"))) {
            const qint64 group = r.integer(s("group_code_id"));
            groupOfStay.insert(r.integer(s("reservation_ID")), group);
            if (r.isNull(s("reservation_realCHECKOUT")))
                groupsInHouse.insert(group);
        }

        // The bills read as one: a bill alone, or a group's bills.
        struct Settled
        {
            qint64 group = 0;
            qint64 stay = 0; // the first bill's own
            QStringList bills;
            QList<qint64> stays;
            Money charged;
        };
        std::vector<Settled> settled;
        QHash<qint64, size_t> ofGroup;
        for (const Row& b : m_db.select(s(
                 "SELECT b.hotelBill_ID, b.reservation_ID, b.reservation_ID_all, b.netpayable, b.advancerecd "
                 "FROM HotelBILL b INNER JOIN RESERVATION_CHECKIN_WALKIN s ON s.reservation_ID = "
                 "b.reservation_ID WHERE b.activate_delete = 0 AND s.reservation_realCHECKOUT IS NOT NULL "
                 "ORDER BY b.hotelBill_ID"))) {
            const qint64 bill = b.integer(s("hotelBill_ID"));
            const qint64 group = groupOfStay.value(b.integer(s("reservation_ID")));
            if (group > 0 && groupsInHouse.contains(group))
                continue;
            if (group <= 0 || !ofGroup.contains(group)) {
                if (group > 0)
                    ofGroup.insert(group, settled.size());
                settled.push_back({.group = group, .stay = b.integer(s("reservation_ID"))});
            }
            Settled& one = group > 0 ? settled[ofGroup.value(group)] : settled.back();
            one.bills << QString::number(bill);
            for (qint64 stay : BillStays(b.text(s("reservation_ID_all")), b.integer(s("reservation_ID"))))
                if (!one.stays.contains(stay))
                    one.stays << stay;
            one.charged += b.money(s("netpayable")) + b.money(s("advancerecd")) +
                           SumChargeColumns(SavedBillLines(m_db, {bill})).separate;
        }
        for (const Settled& one : settled) {
            Money paid;
            QStringList vouchers;
            for (qint64 stay : one.stays) {
                paid += netOfStay.value(stay);
                for (qint64 id : vouchersOfStay.value(stay))
                    vouchers << m_live.receipts[id].name;
            }
            if (paid.roundedTo2() <= one.charged.roundedTo2())
                continue;
            const QString figures =
                s("receipts less payments %1 exceed the %2")
                    .arg(paid.roundedTo2().toString00(), one.charged.roundedTo2().toString00());
            if (one.bills.size() == 1)
                say(s("stay %1 of bill %2: %3 its bill charged (%4)")
                        .arg(one.stay)
                        .arg(one.bills.front(), figures, vouchers.join(s(", "))));
            else
                say(s("group %1, bills %2: %3 its bills charged (%4)")
                        .arg(one.group)
                        .arg(one.bills.join(s(", ")), figures, vouchers.join(s(", "))));
        }
    }

    // Whether every document that uses the number an upgrade found used twice already.
    bool leftByAnOlderVersion(const Duplicate& d) const
    {
        return std::all_of(d.keys.begin(), d.keys.end(), [&](const QString& key) {
            return m_older.contains({d.series, d.number, key});
        });
    }

    // Rows of a series, the scope's columns first, then the number and the key, in the order the keys are
    // listed: each number used twice or more within a scope, wherever its rows stand (a sort of a million
    // rows by their texts is the server's slowest work), said in the order of scopes and numbers. A row
    // that a union of two tables gives twice counts once.
    void duplicates(const QString& sql, const QStringList& scope,
                    const std::function<QString(const Row&)>& scopeName)
    {
        struct Group
        {
            QString scope;
            QString number;
            std::size_t first; // the row that names the scope
            QStringList keys;
        };
        // A number seen under one key keeps only its first row; a second key makes it a group.
        struct Seen
        {
            std::size_t first;
            qsizetype group = -1;
        };
        // Read by place, as a series may have a million rows.
        const int numberAt = int(scope.size());
        const int keyAt = numberAt + 1;
        const std::vector<Row> rows = m_db.select(sql);
        QHash<QString, Seen> seen; // by scope and number
        std::vector<Group> groups;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            QString place;
            for (int c = 0; c < numberAt; ++c) {
                if (c > 0)
                    place += QChar(0x1f);
                place += r.value(c).toString().toUpper();
            }
            place += QChar(0x1e);
            const qsizetype numberFrom = place.size();
            place += asciiTrim(r.value(numberAt).toString()).toUpper();
            if (const auto found = seen.find(place); found == seen.end()) {
                seen.insert(place, {i});
            } else if (const QString key = r.value(keyAt).toString(); found->group >= 0) {
                if (QStringList& keys = groups[std::size_t(found->group)].keys; !keys.contains(key))
                    keys << key;
            } else if (QString firstKey = rows[found->first].value(keyAt).toString(); key != firstKey) {
                found->group = qsizetype(groups.size());
                groups.push_back({place.left(numberFrom - 1), place.mid(numberFrom), found->first,
                                  QStringList{std::move(firstKey), key}});
            }
            if (m_recording && ++m_walked % kWalkedBetweenReports == 0)
                SchemaInstaller::stepProgress(kRecordingNumbers, m_walked, m_toWalk);
        }
        std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            return std::tie(a.scope, a.number) < std::tie(b.scope, b.number);
        });
        for (Group& g : groups) {
            Duplicate d{scopeName(rows[g.first]), g.number, std::move(g.keys)};
            if (m_recording)
                m_duplicates.push_back(std::move(d));
            else if (!leftByAnOlderVersion(d))
                say(s("%1: number %2 used %3 times (%4)")
                        .arg(d.series, d.number)
                        .arg(d.keys.size())
                        .arg(d.keys.join(s(", "))));
        }
    }

    void numbers()
    {
        if (!m_recording)
            for (const Row& r :
                 m_db.select(s("SELECT series, given_no, document FROM older_duplicate_numbers")))
                m_older.insert({r.text(s("series")), r.text(s("given_no")), r.text(s("document"))});
        duplicates(s("SELECT ChannelID, Kot_No, KOT_id FROM KOT WHERE Kot_No IS NOT NULL ORDER BY KOT_id"),
                   {s("ChannelID")},
                   [](const Row& r) { return s("tickets of outlet %1").arg(r.integer(s("ChannelID"))); });
        duplicates(s("SELECT Misc_exp_No, Misc_exp_ID FROM Misc_exp WHERE Misc_exp_No IS NOT NULL ORDER BY "
                     "Misc_exp_ID"),
                   {}, [](const Row&) { return s("misc bills"); });
        // A number a voucher took with it out of a series is still given there.
        duplicates(s("SELECT recpt_pay_char, ADVFinal, receipt_No, recpt_pay_id FROM receipt_payment WHERE "
                     "receipt_No IS NOT NULL UNION ALL SELECT recpt_pay_char, ADVFinal, receipt_No, "
                     "recpt_pay_id FROM receipt_numbers_left ORDER BY recpt_pay_id"),
                   {s("recpt_pay_char"), s("ADVFinal")}, [](const Row& r) {
                       const bool payment = r.value(s("recpt_pay_char")).toString() == kPaidOut;
                       return s("%1%2").arg(r.flag(s("ADVFinal")) ? s("final ") : s("advance "),
                                            payment ? s("payments") : s("receipts"));
                   });
        // Every bill's number, a deleted bill's and those a bill's copies bore too, is given once.
        duplicates(
            s("SELECT Bill_No, hotelBill_ID FROM HotelBILL WHERE Bill_No IS NOT NULL UNION ALL SELECT "
              "Bill_No, hotelBill_ID FROM HotelBILL_log WHERE Bill_No IS NOT NULL ORDER BY hotelBill_ID"),
            {}, [](const Row&) { return s("bills"); });
        duplicates(
            s("SELECT voucher, book, VoucherNo, VCSNO FROM gledger_details WHERE VoucherNo IS NOT NULL "
              "ORDER BY Gledg_det_id"),
            {s("voucher"), s("book")},
            [](const Row& r) { return s("vouchers of %1 %2").arg(r.text(s("voucher")), r.text(s("book"))); });
    }

    Database& m_db;
    LiveDocuments m_live;
    QSet<QString> m_unbalanced;              // serials
    std::map<QString, QStringList> m_images; // each stored voucher's header and lines, by serial
    std::map<std::pair<QString, QString>, QString> m_firstSerial; // by kind (upper-cased) and document
    QStringList m_lines;
    bool m_recording = false;
    qint64 m_walked = 0; // rows of the series walked while recording, of those there are
    qint64 m_toWalk = 0;
    std::vector<Duplicate> m_duplicates;
    std::set<std::tuple<QString, QString, QString>> m_older; // series, number, document
};

} // namespace

void RecordOlderDuplicateNumbers(Database& db)
{
    std::vector<SqlParams> rows;
    for (const Duplicate& d : Audit(db).duplicateNumbers())
        for (const QString& key : d.keys)
            rows.push_back({d.series, d.number, key});
    if (!rows.empty())
        db.insertRows(s("INSERT INTO older_duplicate_numbers (series, given_no, document)"), rows);
}

QStringList AuditLedger(Database& db)
{
    Transaction everything(db);
    const KeepPrepared kept(db);
    QStringList lines = Audit(db).run();
    everything.rollback();
    return lines;
}
