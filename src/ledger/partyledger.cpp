#include "partyledger.h"

#include "sqltext.h"

#include "common/database.h"
#include "common/nextid.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QStringList>

#include <stdexcept>

namespace {

// One kind of party: where its ledger's tag lives and where its details come from. A detail made of
// several columns joins them with one blank.
struct PartyKind
{
    QChar letter;
    QString tagPrefix;
    QString tagColumn;
    QString nameWord; // the title of a ledger made for a party without a name, before the code
    QString masterTable;
    QString keyColumn;
    bool numericKey; // found by the code's leading number
    QStringList address1, address2, address3;
    QString phone, fax, salesTaxNo, centralSalesTaxNo;
};

const std::vector<PartyKind>& partyKinds()
{
    static const std::vector<PartyKind> kinds = {
        {u'c',
         QStringLiteral("CUS::"),
         QStringLiteral("PARCS"),
         QStringLiteral("Customer"),
         QStringLiteral("Customers"),
         QStringLiteral("c_code"),
         false,
         {QStringLiteral("addr1")},
         {QStringLiteral("addr2")},
         {QStringLiteral("addr3")},
         QStringLiteral("phone"),
         QStringLiteral("fax"),
         QStringLiteral("stno"),
         QStringLiteral("cstno")},
        {u's',
         QStringLiteral("SUP::"),
         QStringLiteral("PARS"),
         QStringLiteral("Supplier"),
         QStringLiteral("Suppliers"),
         QStringLiteral("s_code"),
         false,
         {QStringLiteral("s_addr1")},
         {QStringLiteral("s_addr2")},
         {QStringLiteral("s_addr3")},
         QStringLiteral("s_phone"),
         QStringLiteral("s_fax"),
         QStringLiteral("lst_no"),
         QStringLiteral("cst_no")},
        {u'g',
         QStringLiteral("GUE::"),
         QStringLiteral("PARGH"),
         QStringLiteral("Guest"),
         QStringLiteral("Mast_guest"),
         QStringLiteral("GUEST_NUM"),
         true,
         {QStringLiteral("G_Street"), QStringLiteral("G_ADDRESS2")},
         {QStringLiteral("G_CITY"), QStringLiteral("G_STATE"), QStringLiteral("G_ZIP")},
         {QStringLiteral("G_COUNTRY")},
         QStringLiteral("G_PHONE1"),
         QStringLiteral("G_PHONE2"),
         QString(),
         QString()},
        {u'v',
         QStringLiteral("VEN::"),
         QStringLiteral("PARVH"),
         QStringLiteral("Vendor"),
         QStringLiteral("Vendor"),
         QStringLiteral("V_Id"),
         true,
         {QStringLiteral("V_Address")},
         {QStringLiteral("V_City"), QStringLiteral("V_state")},
         {QStringLiteral("V_country")},
         QStringLiteral("V_Phone"),
         QStringLiteral("V_Fax"),
         QString(),
         QString()},
    };
    return kinds;
}

const PartyKind& partyKind(const QString& kind)
{
    const QString letter = TrimLower(kind);
    for (const PartyKind& k : partyKinds())
        if (letter.size() == 1 && letter[0] == k.letter)
            return k;
    throw std::invalid_argument(("not a party kind: " + kind).toStdString());
}

struct PartyDetails
{
    QString address1, address2, address3, phone, fax, salesTaxNo, centralSalesTaxNo;
};

QString joined(const Row& row, const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << row.text(c);
    return parts.join(u' ');
}

QString field(const Row& row, const QString& column)
{
    return column.isEmpty() ? QString() : row.text(column);
}

PartyDetails readParty(Database& db, const PartyKind& kind, const QString& partyCode)
{
    const SqlValue key =
        kind.numericKey ? SqlValue(leadingNumber(partyCode)) : SqlValue(TrimLower(partyCode));
    const auto row = db.first(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(kind.masterTable, kind.keyColumn), {key});
    if (!row)
        throw std::runtime_error(
            ("no " + kind.masterTable + " row for the party code " + partyCode).toStdString());
    return PartyDetails{joined(*row, kind.address1),
                        joined(*row, kind.address2),
                        joined(*row, kind.address3),
                        field(*row, kind.phone),
                        field(*row, kind.fax),
                        field(*row, kind.salesTaxNo),
                        field(*row, kind.centralSalesTaxNo)};
}

bool titleTaken(Database& db, const QString& title)
{
    return db
        .first(QStringLiteral("SELECT ORDID FROM \"order\" WHERE PARNAM = ? LIMIT 1"), {TrimLower(title)})
        .has_value();
}

// The party's name when free; otherwise what the user types, until a free title or a blank answer
// (which takes name and code run together).
QString chooseTitle(Database& db, const PartyKind& kind, const QString& partyCode, const QString& partyName)
{
    if (!titleTaken(db, partyName))
        return asciiTrim(partyName).isEmpty() ? kind.nameWord + partyCode : partyName;
    const QString proposed = partyName + partyCode;
    for (;;) {
        const auto answer =
            ui().prompt(QStringLiteral("Ledger Title"),
                        QStringLiteral("Enter new ledger Title Or blank for auto generated name"), proposed);
        if (!answer || asciiTrim(*answer).isEmpty())
            return proposed;
        if (!titleTaken(db, *answer))
            return *answer;
        ui().plain(QStringLiteral("Ledger Title ") + *answer + QStringLiteral(" exist. Enter Another title"));
    }
}

std::optional<Row> findLedger(Database& db, const PartyKind& party, const QString& tag)
{
    return db.first(QStringLiteral("SELECT ORDNO, GCODE FROM \"order\" WHERE %1 = ? ORDER BY ORDID LIMIT 1")
                        .arg(party.tagColumn),
                    {asciiTrim(tag)});
}

QString found(const Row& ledger)
{
    gPostingOrdNo = ledger.text(QStringLiteral("ORDNO"));
    gPostingGCode = ledger.text(QStringLiteral("GCODE"));
    return QStringLiteral("1");
}

const QString kInsertAccount = QStringLiteral("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM, %1, "
                                              "PARADD, PARADD1, PARADD2, MAILNAM, PHONE1, FAX1, %2) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %3)");

const QString kFlagColumns = QStringLiteral("PAYCR, PAYDR, RECDR, RECCR, SALDR, SALCR, PURCR, PURDR, CON");

// The key of a new ledger, drawn under the chart's lock, and its code "#" and the key. A code another
// account already bears (one a hotel or an older database set by hand) is passed over with its key, so
// two accounts never share a code.
std::pair<qint64, QString> drawLedgerKey(Database& db)
{
    qint64 key = NextTableId(db, QStringLiteral("order"), QStringLiteral("ORDID"));
    while (db.first(QStringLiteral("SELECT ORDID FROM \"order\" WHERE ORDNO = ?"),
                    {QStringLiteral("#%1").arg(key)}))
        ++key;
    return {key, QStringLiteral("#%1").arg(key)};
}

} // namespace

QString CreatePartyLedger(Database& db, const QString& partyCode, const QString& partyName,
                          const QString& kind, const QString& groupCode, bool useGroup, bool create)
{
    gPostingOrdNo.clear();
    gPostingGCode.clear();
    const PartyKind& party = partyKind(kind);
    const QString tag = party.tagPrefix + partyCode;

    if (const auto existing = findLedger(db, party, tag))
        return found(*existing);
    if (!create)
        return QString();

    // The title may ask the user, so it is chosen before the lock is taken.
    const QString title = chooseTitle(db, party, partyCode, partyName);
    const PartyDetails details = readParty(db, party, partyCode);
    std::optional<Row> group;
    if (useGroup && !asciiTrim(groupCode).isEmpty())
        group = db.first(QStringLiteral("SELECT GCODE FROM ACGROUP WHERE GCODE = ?"), {TrimLower(groupCode)});

    Transaction tx(db);
    db.lockTable(QStringLiteral("order"));
    // Another workstation may have made the party's ledger meanwhile: look again under the lock.
    if (const auto made = findLedger(db, party, tag)) {
        tx.commit();
        return found(*made);
    }
    const auto [key, code] = drawLedgerKey(db);
    SqlParams params{key,
                     code,
                     group ? TrimLower(group->text(QStringLiteral("GCODE"))) : QStringLiteral("d31"),
                     TrimLower(title),
                     TrimLower(tag),
                     TextOrNull(details.address1),
                     TextOrNull(details.address2),
                     TextOrNull(details.address3),
                     TextOrNull(partyName),
                     TextOrNull(details.phone),
                     TextOrNull(details.fax)};
    if (group) {
        params.push_back(TextOrNull(details.centralSalesTaxNo));
        params.push_back(TextOrNull(details.salesTaxNo));
        db.exec(kInsertAccount.arg(party.tagColumn, QStringLiteral("CSTNO, STNO"), QStringLiteral("?, ?")),
                params);
    } else {
        for (const char* flag : {"Y", "Y", "Y", "Y", "Y", "N", "N", "Y", "N"})
            params.push_back(QString::fromLatin1(flag));
        db.exec(
            kInsertAccount.arg(party.tagColumn, kFlagColumns, QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?")),
            params);
    }
    tx.commit();

    gPostingOrdNo = code;
    gPostingGCode = group ? group->text(QStringLiteral("GCODE")) : QStringLiteral("D31");
    return QStringLiteral("1");
}

bool InsertLedgerUnderGroup(Database& db, const QString& ledgerName, const QString& groupName)
{
    const auto group =
        db.first(QStringLiteral("SELECT GCODE, %1 FROM ACGROUP WHERE PARNAM = ? ORDER BY GCODE LIMIT 1")
                     .arg(kFlagColumns),
                 {TrimLower(groupName)});
    if (!group)
        return false;

    Transaction tx(db);
    const auto [key, code] = drawLedgerKey(db);
    SqlParams params{key,
                     code,
                     group->text(QStringLiteral("GCODE")),
                     asciiTrim(ledgerName),
                     SqlNull,
                     SqlNull,
                     SqlNull,
                     SqlNull,
                     TextOrNull(ledgerName),
                     SqlNull,
                     SqlNull};
    for (const QString& flag : kFlagColumns.split(QStringLiteral(", ")))
        params.push_back(TextOrNull(group->text(flag)));
    db.exec(kInsertAccount.arg(QStringLiteral("PARCS"), kFlagColumns,
                               QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?")),
            params);
    tx.commit();
    return true;
}
