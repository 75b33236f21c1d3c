#include "vouchernumbering.h"

#include "voucherkeys.h"

#include "common/database.h"
#include "common/values.h"

namespace {

const SeriesTable kVoucherHeaders{
    QStringLiteral("gledger_details"),
    QStringLiteral("Gledg_det_id"),
    QStringLiteral("VoucherNo"),
    QStringLiteral("pdate"),
    {QStringLiteral("voucher"), QStringLiteral("book")},
    QStringLiteral("VCSNO"),
};

// The number of a line's header. The largest of an expression, not of the column: the column's own
// index would let a server without statistics of the table find it by walking every number from the top,
// reading thousands of other vouchers per line; the expression leaves it only the serial's index.
const QString kHeaderNumber =
    QStringLiteral("(SELECT MAX(h.VoucherNo || '') FROM gledger_details h WHERE h.VCSNO = GLEDGER.vcsno)");

// The lines of the headers selected by the condition (a WHERE clause over gledger_details).
QString linesOf(const QString& headerWhere)
{
    return QStringLiteral(" WHERE vcsno IN (SELECT VCSNO FROM gledger_details%1)").arg(headerWhere);
}

// Of those, the lines bearing another number than their header's.
QString linesApartOf(const QString& headerWhere)
{
    return linesOf(headerWhere) +
           QStringLiteral(" AND (VoucherNo IS NULL OR VoucherNo <> %1)").arg(kHeaderNumber);
}

// A condition on a column that matches a Null value as Null.
QString equalOrNull(const QString& column, const QVariant& value, SqlParams& params)
{
    if (value.isNull())
        return column + QStringLiteral(" IS NULL");
    params.push_back(SqlValue(value));
    return column + QStringLiteral(" = ?");
}

// The lines of the rules' series: their kind and book, either of them Null as Null.
QStringList scope(const SeriesRules& rules, SqlParams& params)
{
    return {equalOrNull(QStringLiteral("voucher"), rules.voucherKind, params),
            equalOrNull(QStringLiteral("book"), rules.book, params)};
}

class LedgerVouchers : public SeriesMember
{
public:
    explicit LedgerVouchers(const VoucherNumberRequest& request) : m_request(request) {}

    SeriesSetup setup() const override { return SeriesSetup::Ledger; }
    const SeriesTable& table() const override { return kVoucherHeaders; }

    SqlParams ownScope(const SeriesRules& rules) const override
    {
        return {SqlValue(rules.voucherKind), SqlValue(rules.book)};
    }

    // No type to number by: a handed-in number is only tested against every voucher.
    NumberingResult withoutType(Database& db, const SeriesCall& call) const override
    {
        if (asciiTrim(call.number).isEmpty())
            return {};
        if (db.first(QStringLiteral("SELECT GLID FROM GLEDGER WHERE VoucherNo = ? LIMIT 1"),
                     {TrimLower(call.number)}))
            return {2, std::nullopt};
        return {0, call.number};
    }

    bool numberTaken(Database& db, const SeriesRules& rules, const QString& number) const override
    {
        const SeriesRead taken = takenRead(rules, number);
        return db.first(taken.sql, taken.params).has_value();
    }

    // The first line that bears the number, if any.
    SeriesRead takenRead(const SeriesRules& rules, const QString& number) const
    {
        SqlParams params;
        QStringList conditions;
        if (!rules.allTypes) {
            conditions << scope(rules, params);
        }
        conditions << QStringLiteral("VoucherNo = ?");
        params.push_back(TrimLower(number));
        // The document's own lines do not count against it.
        if (!rules.allTypes && TrimLower(m_request.documentKind) != u"a0a" && m_request.documentId > 0) {
            // Lines without a document still count.
            conditions << QStringLiteral(
                "NOT (billdet1 IS NOT NULL AND billdet1 = ? AND billdet2 IS NOT NULL AND "
                "billdet2 = ?)");
            params.push_back(TrimLower(m_request.documentKind));
            params.push_back(QString::number(m_request.documentId));
        }
        return {QStringLiteral("SELECT GLID FROM GLEDGER WHERE ") + conditions.join(QStringLiteral(" AND ")) +
                    QStringLiteral(" LIMIT 1"),
                params};
    }

    // A test of many numbers, where it means the same as one of each: a document's own lines are
    // told apart one number at a time.
    std::optional<QSet<QString>> numbersTaken(Database& db, const SeriesRules& rules,
                                              const QStringList& numbers) const override
    {
        if (rules.allTypes || numbers.isEmpty() ||
            (TrimLower(m_request.documentKind) != u"a0a" && m_request.documentId > 0))
            return std::nullopt;
        return numbersBorne(db, rules, numbers, {}, {});
    }

    // A line of the scope bearing the number whose header stays where it is, or that has none.
    std::optional<bool> numberTakenBesides(Database& db, const SeriesRules& rules, const QString& number,
                                           const QString& movingWhere, const SqlParams& moving) const override
    {
        if (rules.allTypes)
            return std::nullopt;
        SqlParams params;
        QStringList conditions = scope(rules, params);
        conditions << QStringLiteral("VoucherNo = ?") << besides(movingWhere);
        params.push_back(TrimLower(number));
        params.insert(params.end(), moving.begin(), moving.end());
        return db
            .first(QStringLiteral("SELECT GLID FROM GLEDGER WHERE ") +
                       conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1"),
                   params)
            .has_value();
    }

    std::optional<QSet<QString>> numbersTakenBesides(Database& db, const SeriesRules& rules,
                                                     const QStringList& numbers, const QString& movingWhere,
                                                     const SqlParams& moving) const override
    {
        if (rules.allTypes || numbers.isEmpty())
            return std::nullopt;
        return numbersBorne(db, rules, numbers, besides(movingWhere), moving);
    }

    // A patterned number is the header's on every line; a plain line moves apart where it bears
    // another number than its header. Counted, not the first one looked for: asked for one row, the
    // server walks every line of the ledger for it rather than the few of the headers selected.
    std::optional<bool> movesLinkedApart(Database& db, const SeriesRules& rules, const QString& headerWhere,
                                         const SqlParams& params) const override
    {
        if (rules.patterned())
            return false;
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER") + linesApartOf(headerWhere), params)
                   .toLongLong() > 0;
    }

    int takenCode() const override { return 2; }

    // A plain number moves line by line by its own value; a patterned one takes the header's number.
    void renumberLinked(Database& db, const Row& header, const QString& newNumber, qint64 delta,
                        bool plain) const override
    {
        const QString serial = header.text(QStringLiteral("VCSNO"));
        if (!plain) {
            db.exec(QStringLiteral("UPDATE GLEDGER SET VoucherNo = ? WHERE vcsno = ?"), {newNumber, serial});
            return;
        }
        for (const Row& line : db.select(QStringLiteral("SELECT GLID, VoucherNo FROM GLEDGER WHERE vcsno = ? "
                                                        "ORDER BY GLID"),
                                         {serial})) {
            const QString own = line.isNull(QStringLiteral("VoucherNo"))
                                    ? QStringLiteral("0")
                                    : line.text(QStringLiteral("VoucherNo"));
            db.exec(QStringLiteral("UPDATE GLEDGER SET VoucherNo = ? WHERE GLID = ?"),
                    {PlainNumberPlus(own, delta), line.integer(QStringLiteral("GLID"))});
        }
    }

    // The lines of the moved headers in a few statements: a patterned number is the header's; a
    // plain line bearing its header's number takes the header's new one, any other moves by its text.
    void moveLinked(Database& db, const SeriesRules& rules, const QString& headerWhere,
                    const SqlParams& params, const SeriesShift& shift, bool whole) const override
    {
        const QString moved = linesOf(headerWhere);
        SqlParams all;
        QString newNumber;
        if (rules.patterned()) {
            all = {rules.affixes()[0]};
            newNumber = QStringLiteral("? || CAST(h.VoucherNo_num + %1 AS TEXT) || ?")
                            .arg(shift.sql(QStringLiteral("h.VoucherNo_num"), all));
            all.push_back(rules.affixes()[1]);
        } else {
            newNumber = QStringLiteral("CAST(h.VoucherNo_num + %1 AS TEXT)")
                            .arg(shift.sql(QStringLiteral("h.VoucherNo_num"), all));
        }
        all.insert(all.end(), params.begin(), params.end());
        const QString update =
            QStringLiteral("UPDATE GLEDGER SET VoucherNo = (SELECT MAX(%1) FROM gledger_details h "
                           "WHERE h.VCSNO = GLEDGER.vcsno)")
                .arg(newNumber) +
            moved;
        if (rules.patterned() || whole) {
            db.exec(update, all);
            return;
        }
        const auto others = db.select(
            QStringLiteral("SELECT GLID, VoucherNo, (SELECT MAX(h.VoucherNo_num + 0) FROM gledger_details h "
                           "WHERE h.VCSNO = GLEDGER.vcsno) AS header_num FROM GLEDGER") +
                linesApartOf(headerWhere),
            params);
        db.exec(update + QStringLiteral(" AND VoucherNo = %1").arg(kHeaderNumber), all);
        for (const Row& line : others) {
            const QString own = line.isNull(QStringLiteral("VoucherNo"))
                                    ? QStringLiteral("0")
                                    : line.text(QStringLiteral("VoucherNo"));
            db.exec(QStringLiteral("UPDATE GLEDGER SET VoucherNo = ? WHERE GLID = ?"),
                    {PlainNumberPlus(own, shift.of(line.integer(QStringLiteral("header_num")))),
                     line.integer(QStringLiteral("GLID"))});
        }
    }

private:
    // Of a line, that its header is none of those the condition selects (a WHERE clause over the headers).
    static QString besides(const QString& headerWhere)
    {
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM gledger_details") + headerWhere +
               QStringLiteral(" AND VCSNO = GLEDGER.vcsno)");
    }

    // The numbers some line of the scope bears, case folded, under the further condition where given.
    QSet<QString> numbersBorne(Database& db, const SeriesRules& rules, const QStringList& numbers,
                               const QString& condition, const SqlParams& conditionParams) const
    {
        SqlParams params;
        QStringList conditions = scope(rules, params);
        for (const QString& number : numbers)
            params.push_back(TrimLower(number));
        conditions << QStringLiteral("VoucherNo IN (") +
                          QStringList(numbers.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                          QStringLiteral(")");
        if (!condition.isEmpty()) {
            conditions << condition;
            params.insert(params.end(), conditionParams.begin(), conditionParams.end());
        }
        QSet<QString> taken;
        for (const Row& row : db.select(QStringLiteral("SELECT DISTINCT VoucherNo FROM GLEDGER WHERE ") +
                                            conditions.join(QStringLiteral(" AND ")),
                                        params))
            taken.insert(row.text(QStringLiteral("VoucherNo")).toCaseFolded());
        return taken;
    }

    const VoucherNumberRequest& m_request;
};

SeriesCall seriesCall(const VoucherNumberRequest& request)
{
    return SeriesCall{request.number,  request.typeKey,        request.date,
                      request.keyIsId, request.forceAutomatic, request.skip};
}

} // namespace

NumberingResult NextVoucherNumber(Database& db, const VoucherNumberRequest& request)
{
    return DrawSeriesNumber(db, LedgerVouchers(request), seriesCall(request));
}

NumberingResult NextVoucherNumber(Database& db, const VoucherNumberRequest& request, const SeriesRules& rules,
                                  const SeriesState* known)
{
    if (request.skip)
        return {};
    if (VoucherKeyRun* run = VoucherKeyRun::of(db)) {
        SeriesCount& count = run->seriesCount(rules);
        const NumberingResult result =
            DrawSeriesNumber(db, LedgerVouchers(request), seriesCall(request), rules, count);
        // Drawn from the ledger, the series may have moved other documents' numbers.
        if (count.mark < 0)
            run->forgetSeries();
        return result;
    }
    return DrawSeriesNumber(db, LedgerVouchers(request), seriesCall(request), rules, known);
}

std::array<SeriesRead, 3> VoucherSeriesStateReads(const SeriesRules& rules)
{
    return SeriesStateReads(LedgerVouchers(VoucherNumberRequest{}), rules);
}

SeriesRead VoucherNumberTakenRead(const SeriesRules& rules, const QString& number)
{
    const VoucherNumberRequest request{.documentId = -1, .documentKind = QString()};
    return LedgerVouchers(request).takenRead(rules, number);
}

void SendVoucherPlaces(Database& db, const SeriesRules& rules, const std::vector<qint64>& places,
                       qint64 highest)
{
    const VoucherNumberRequest request;
    SendSeriesPlaces(db, LedgerVouchers(request), rules, places, highest);
}

int CloseVoucherNumberGap(Database& db, const VoucherNumberRequest& request)
{
    return CloseSeriesGap(db, LedgerVouchers(request), seriesCall(request));
}

QString DateToYmd(const QDate& date)
{
    return formatC(date, QStringLiteral("yyyyMMdd"));
}
