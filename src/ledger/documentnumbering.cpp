/*
 * Numbers four kinds of document through one shared series algorithm. Each public function picks
 * its DocumentKind, and draw() or closeGap() wraps it with the request in a Documents object for
 * DrawSeriesNumber or CloseSeriesGap. The overrides of Documents supply what belongs to these
 * documents: table, scope, duplicate test and result codes. No transaction is opened and no lock
 * taken here; both are up to the caller.
 */
#include "documentnumbering.h"

#include "common/database.h"
#include "common/values.h"

namespace {

// One kind of document: its table, key and numbering set-up.
struct DocumentKind
{
    SeriesTable table;
    SeriesSetup setup;
    // True makes manualGapCode() answer 2 even when a number is given; false leaves the answer to
    // SeriesMember.
    bool manualGapAlwaysRefused;
};

DocumentKind kind(const char* table, const char* key, SeriesSetup setup, bool manualGapAlwaysRefused)
{
    return DocumentKind{SeriesTable{QString::fromLatin1(table),
                                    QString::fromLatin1(key),
                                    QStringLiteral("challanno"),
                                    QStringLiteral("sdate"),
                                    {QStringLiteral("trans_type"), QStringLiteral("v_id")},
                                    QString()},
                        setup, manualGapAlwaysRefused};
}

const DocumentKind& invoices()
{
    // Static because Documents keeps only a reference to its kind; it is built on the first call
    // and then shared.
    static const DocumentKind k = kind("Sales", "inv_no", SeriesSetup::Invoice, true);
    return k;
}
const DocumentKind& materials()
{
    static const DocumentKind k = kind("Material_INOUT", "inv_no", SeriesSetup::Invoice, true);
    return k;
}
const DocumentKind& salesOrders()
{
    static const DocumentKind k = kind("Sales_order", "salord_no", SeriesSetup::Invoice, false);
    return k;
}
const DocumentKind& challans()
{
    static const DocumentKind k = kind("challan_sales", "Chinv_no", SeriesSetup::Challan, false);
    return k;
}

class Documents : public SeriesMember
{
public:
    Documents(const DocumentKind& kind, const DocumentNumberRequest& request)
        : m_kind(kind), m_request(request)
    {
    }

    SeriesSetup setup() const override { return m_kind.setup; }
    const SeriesTable& table() const override { return m_kind.table; }

    SqlParams ownScope(const SeriesRules& rules) const override
    {
        // The values follow the order of the scope columns in kind(): trans_type first, then v_id.
        return {asciiTrim(m_request.transType), rules.typeId};
    }

    // A missing type named by its id numbers as an automatic plain series of that id; by a name there
    // is no id to number under.
    NumberingResult withoutType(Database& db, const SeriesCall& call) const override
    {
        if (!call.keyIsId)
            return {2, std::nullopt};
        // Only the set-up and the id are filled in; the other rules keep their defaults.
        SeriesRules rules;
        rules.setup = m_kind.setup;
        rules.typeId = PlainNumberValue(call.typeKey);
        return DrawSeriesNumber(db, *this, call, rules);
    }

    // The test always runs per transaction type and voucher type, the edited document left out.
    bool numberTaken(Database& db, const SeriesRules& rules, const QString& number) const override
    {
        const SeriesTable& t = m_kind.table;
        // Table and key names cannot be bound as parameters, so they are put into the text; they
        // come from the constants above, while the request's values are bound. Editing invoice 7
        // gives "SELECT inv_no FROM Sales WHERE trans_type = ? AND v_id = ? AND challanno = ? AND
        // inv_no <> ? LIMIT 1", with 7 bound last.
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE trans_type = ? AND v_id = ? AND challanno = ?")
                          .arg(t.keyColumn, t.table);
        SqlParams params{asciiTrim(m_request.transType), rules.typeId, TrimLower(number)};
        // Without this exclusion, an edited document that keeps its number would be found as its
        // own duplicate. A new document has no key to leave out, so all rows of the scope count.
        if (m_request.ownKey > 0) {
            sql += QStringLiteral(" AND %1 <> ?").arg(t.keyColumn);
            params.push_back(m_request.ownKey);
        }
        return db.first(sql + QStringLiteral(" LIMIT 1"), params).has_value();
    }

    int takenCode() const override { return 1; }

    int manualGapCode(const QString& number) const override
    {
        return m_kind.manualGapAlwaysRefused ? 2 : SeriesMember::manualGapCode(number);
    }

private:
    const DocumentKind& m_kind;
    const DocumentNumberRequest& m_request;
};

SeriesCall seriesCall(const DocumentNumberRequest& request)
{
    // Filled by position, so the order must match the fields of SeriesCall; keyIsId,
    // forceAutomatic and skip are all bool, and swapping them would still compile.
    return SeriesCall{request.number,  request.typeKey,        request.date,
                      request.keyIsId, request.forceAutomatic, request.skip};
}

NumberingResult draw(Database& db, const DocumentKind& kind, const DocumentNumberRequest& request)
{
    // Documents holds references to kind and request; the temporary lasts until DrawSeriesNumber
    // returns, so both outlive it.
    return DrawSeriesNumber(db, Documents(kind, request), seriesCall(request));
}

int closeGap(Database& db, const DocumentKind& kind, const DocumentNumberRequest& request)
{
    // Uses the same scope as draw(), so closing a gap concerns the transaction type and voucher
    // type the request names.
    return CloseSeriesGap(db, Documents(kind, request), seriesCall(request));
}

} // namespace

NumberingResult NextInvoiceNumber(Database& db, const DocumentNumberRequest& r)
{
    return draw(db, invoices(), r);
}
NumberingResult NextMaterialNumber(Database& db, const DocumentNumberRequest& r)
{
    return draw(db, materials(), r);
}
NumberingResult NextSalesOrderNumber(Database& db, const DocumentNumberRequest& r)
{
    return draw(db, salesOrders(), r);
}
NumberingResult NextChallanNumber(Database& db, const DocumentNumberRequest& r)
{
    return draw(db, challans(), r);
}

int CloseInvoiceNumberGap(Database& db, const DocumentNumberRequest& r)
{
    return closeGap(db, invoices(), r);
}
int CloseMaterialNumberGap(Database& db, const DocumentNumberRequest& r)
{
    return closeGap(db, materials(), r);
}
int CloseSalesOrderNumberGap(Database& db, const DocumentNumberRequest& r)
{
    return closeGap(db, salesOrders(), r);
}
int CloseChallanNumberGap(Database& db, const DocumentNumberRequest& r)
{
    return closeGap(db, challans(), r);
}
