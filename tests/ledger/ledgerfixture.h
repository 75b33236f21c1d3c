#pragma once

#include "ledger/ledgerschema.h"
#include "support/dbtest.h"

#include <QDate>
#include <QStringList>

#include <optional>

// A fresh database with the ledger tables, and small writers for the rows the tests need.
class LedgerTest : public DbTest
{
protected:
    void registerTables() override { registerLedgerSchema(); }

    static QDate may(int day) { return QDate(2024, 5, day); }

    struct TypeSetup
    {
        qint64 id = 10;
        QString name = QStringLiteral("Own Receipts");
        qint64 voucher = 1;
        QString book = QStringLiteral("RECEIPT");
        QString method = QStringLiteral("Automatic");
        bool allTypes = false;
        std::optional<qint64> start = std::nullopt;
        qint64 width = 0;
        bool zeroFill = false;
    };
    // The numbering columns are set alike for vouchers, invoices and challans.
    void addType(const TypeSetup& t);
    // A dated prefix ('p'), suffix ('s') or restart ('r') row; set "" (vouchers), "Invoice_" or "Challan_".
    void addDated(char which, qint64 typeId, const QDate& from, const QString& particulars,
                  const QString& set = QString());

    // A voucher: its header and two lines, every one bearing the number.
    void post(qint64 serial, const QString& number, const QDate& date, qint64 voucher = 1,
              const QString& book = QStringLiteral("RECEIPT"), const QString& billdet1 = QStringLiteral("x"),
              const QString& billdet2 = QStringLiteral("0"));
    // Header numbers in serial order.
    QStringList headerNumbers();
    // Lines whose number differs from their header's, as "serial:line number".
    QStringList strayLines();

    // A document of one of the accounting tables.
    void addDocument(const QString& table, const QString& keyColumn, qint64 key, const QString& number,
                     const QDate& date, qint64 typeId, const QString& transType = QStringLiteral("SALE"));
    QStringList documentNumbers(const QString& table, const QString& keyColumn);
};

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
