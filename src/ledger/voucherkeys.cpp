#include "voucherkeys.h"

#include "seriesrules.h"

#include "common/database.h"
#include "common/nextid.h"

#include <algorithm>
#include <stdexcept>

qint64 NextVoucherSerial(Database& db)
{
    db.lockTable(QStringLiteral("gledger_details")); // refuses outside the saving transaction
    const auto shadow = db.first(QStringLiteral("SELECT MAX(vcsno_num) AS largest FROM gledger_details"));
    qint64 largest = shadow ? shadow->integer(QStringLiteral("largest")) : 0;
    for (const Row& row :
         db.select(QStringLiteral("SELECT VCSNO FROM gledger_details WHERE vcsno_num IS NULL")))
        largest = std::max(largest, PlainNumberValue(row.text(QStringLiteral("VCSNO"))));
    return largest + 1;
}

qint64 NextVoucherHeaderId(Database& db)
{
    return NextTableId(db, QStringLiteral("gledger_details"), QStringLiteral("Gledg_det_id"));
}

qint64 NextVoucherLineId(Database& db)
{
    return NextTableId(db, QStringLiteral("GLEDGER"), QStringLiteral("GLID"));
}
