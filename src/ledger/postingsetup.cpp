#include "postingsetup.h"

#include "ledgerposter.h"

#include "common/database.h"
#include "common/schema.h"
#include "common/values.h"

#include <QStringList>

namespace {

const QString kSettingTable = QStringLiteral("pointofSales_Sund_Details");

// The set-up's ledger of a mode with a point-of-sale ledger; none for the others.
const ModeLedger* ledgerOfCode(const PostingSetup& setup, int payModeCode)
{
    if (payModeCode < 0 || payModeCode >= kUnknownPayMode)
        return nullptr;
    const char* column = kPayModes[std::size_t(payModeCode)].ledgerColumn;
    if (!column)
        return nullptr;
    for (std::size_t i = 0; i < PostingSetup::kModeColumns.size(); ++i)
        if (qstrcmp(PostingSetup::kModeColumns[i], column) == 0)
            return &setup.modes[i];
    return nullptr;
}

QString settingQuery()
{
    QStringList columns;
    const TableDef* table = SchemaCatalogue::global().find(kSettingTable);
    for (const ColumnDef& column : table->columns())
        columns << Dialect::identifier(column.name);
    return QStringLiteral("SELECT %1 FROM %2 WHERE POSSunddet_id = ?")
        .arg(columns.join(u", "), kSettingTable);
}

PostingSetup::Sundry loadSundry(Database& db, const QString& sundryId)
{
    PostingSetup::Sundry sundry;
    if (sundryId.isEmpty())
        return sundry;
    const auto row = db.first(QStringLiteral("SELECT BS_Calc_BAT, BS_Type, BS_Adj_SA, BS_Ledg_Sales FROM "
                                             "BillSundry WHERE BS_ID = ?"),
                              {sundryId});
    if (!row)
        return sundry;
    sundry.calcBat = row->text(QStringLiteral("BS_Calc_BAT"));
    sundry.type = row->text(QStringLiteral("BS_Type"));
    sundry.adjSa = row->text(QStringLiteral("BS_Adj_SA"));
    sundry.salesLedger = row->text(QStringLiteral("BS_Ledg_Sales"));
    if (!sundry.salesLedger.isEmpty())
        sundry.salesGroup = AccountGroup(db, sundry.salesLedger).value_or(QString());
    return sundry;
}

} // namespace

PostingSetup LoadPostingSetup(Database& db, const QString& posSettingId)
{
    PostingSetup setup;
    if (asciiTrim(posSettingId).isEmpty())
        return setup;
    const auto row = db.first(settingQuery(), {asciiTrim(posSettingId)});
    if (!row)
        return setup;
    for (const ColumnDef& declared : SchemaCatalogue::global().find(kSettingTable)->columns())
        setup.row.insert(declared.name, row->text(declared.name));
    auto column = [&](const QString& name) { return setup.row.value(name); };
    for (int i = 0; i < 4; ++i)
        setup.sundries[i] = loadSundry(db, column(QStringLiteral("BS_ID%1").arg(i + 1)));
    for (std::size_t i = 0; i < setup.modes.size(); ++i) {
        const QString account = asciiTrim(column(QString::fromLatin1(PostingSetup::kModeColumns[i])));
        if (account.isEmpty())
            continue;
        if (const auto group = AccountGroup(db, account))
            setup.modes[i] = {account, *group};
    }
    return setup;
}

PostingSetup LoadPostingSetupForUser(Database& db, qint64 loginId)
{
    const auto row = db.first(QStringLiteral("SELECT POSSunddet_id FROM login WHERE log_id = ?"), {loginId});
    if (!row || row->isNull(QStringLiteral("POSSunddet_id")))
        return {};
    return LoadPostingSetup(db, row->text(QStringLiteral("POSSunddet_id")));
}

ModeLedger LedgerOfMode(Database& db, const PostingSetup& setup, int payModeCode, const QString& ownAccount)
{
    if (const ModeLedger* ledger = ledgerOfCode(setup, payModeCode))
        return *ledger;
    const QString account = asciiTrim(ownAccount);
    return {account, account.isEmpty() ? QString() : AccountGroup(db, account).value_or(QString())};
}
