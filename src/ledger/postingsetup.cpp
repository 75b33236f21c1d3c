#include "postingsetup.h"

#include "ledgerposter.h"

#include "common/database.h"
#include "common/schema.h"
#include "common/values.h"

#include <QStringList>

namespace {

const QString kSettingTable = QStringLiteral("pointofSales_Sund_Details");

// The mode-ledger column of each PayModeCode 0 to 9.
constexpr std::array<int, 10> kLedgerOfCode = {0, 2, 1, 3, 8, 7, 9, 5, 6, 10};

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

QString PayModeName(int payModeCode)
{
    static const char* const names[] = {
        "Cash",       "Cheque",          "Credit Card",   "Draft",  "Money Transfer", "Travellers Cheque",
        "Debit Card", "Credit Vouchers", "Gift Vouchers", "Others", "G/L Accounts"};
    if (payModeCode < 0 || payModeCode > kGeneralLedgerMode)
        return QString();
    return QString::fromLatin1(names[payModeCode]);
}

ModeLedger LedgerOfMode(Database& db, const PostingSetup& setup, int payModeCode, const QString& ownAccount)
{
    if (payModeCode >= 0 && payModeCode < int(kLedgerOfCode.size()))
        return setup.modes[std::size_t(kLedgerOfCode[std::size_t(payModeCode)])];
    const QString account = asciiTrim(ownAccount);
    return {account, account.isEmpty() ? QString() : AccountGroup(db, account).value_or(QString())};
}
