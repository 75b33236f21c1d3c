#pragma once

#include "miscbill.h"
#include "miscbillstore.h"

#include "common/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The rows a misc bill's save writes and what it reads with its keys, built alike for one bill and for
// a set of new ones.
namespace MiscRows {

inline const QString kAddRefused = QStringLiteral("User don't have permission of adding new records");
inline const QString kError = QStringLiteral("Error");

inline MiscSaveResult refused(const QString& text, const QString& title = QString())
{
    return {MiscSaveResult::Outcome::Refused, {text, title}};
}

// Whether the save names the bill's stay, and the guest it names (0: none): only room service does.
bool onStay(const MiscBill& bill, const MiscSaveOptions& options);
qint64 namedGuest(const MiscBill& bill, const MiscSaveOptions& options);
// A book number the save tests against the other live bills: a written one of digits only.
std::optional<QString> checkedBookNo(const MiscBill& bill, const MiscSaveOptions& options);
const QString& bookTakenSql(); // the number, then the bill's own id (0 for a new one)

// The header's columns and their values; a new bill's with its keys, maker and first version in front.
struct Header
{
    QStringList columns;
    SqlParams values;
};
Header header(const MiscBill& bill, const MiscSaveOptions& options);
Header newHeader(const MiscBill& bill, const MiscSaveOptions& options, qint64 id, qint64 number,
                 const QDateTime& now, qint64 version);
// The insert's head for those columns, for Database::insertRows.
QString headerInsert(const QStringList& columns);

// The rows of the bill's lines not removed, under the key of the bill or of its log copy.
std::vector<SqlParams> lines(qint64 key, const MiscBill& bill);
const QString& linesInsert();
const QString& logLinesInsert();

// The log copy's row, and the insert's head for it.
SqlParams log(const MiscBill& bill, qint64 logId, qint64 billId, qint64 number, bool withDateTime,
              bool withOutletAndMode);
const QString& logInsert(bool withOutletAndMode);

// What the bill's voucher is made of, as the window shows the bill.
MiscVoucherFigures voucherFigures(const MiscBill& bill, const QString& channelName);

} // namespace MiscRows
