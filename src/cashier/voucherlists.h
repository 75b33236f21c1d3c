#pragma once

#include "voucherparty.h"

#include "common/database.h"
#include "common/pickdialog.h"

#include <QChar>
#include <QDate>

#include <vector>

class Database;

// The voucher picker's rows: live vouchers of one kind and party, as listed (room or vendor code, name,
// check-in or address, check-out or phone, number, date and time, amount, received by), keyed by
// recpt_pay_id. Guest vouchers need a live stay with a room, vendor vouchers an existing vendor.
class VoucherListStore
{
public:
    explicit VoucherListStore(Database& db) : m_db(db) {}

    // Dated from..to, both days included, by date and time.
    std::vector<PickRow> inPeriod(QChar kind, VoucherPartyKind party, const QDate& from, const QDate& to);
    // By voucher number.
    std::vector<PickRow> byNumber(QChar kind, VoucherPartyKind party, qint64 receiptNo);

private:
    std::vector<PickRow> list(QChar kind, VoucherPartyKind party, const QString& condition,
                              const SqlParams& params);

    Database& m_db;
};
