#pragma once

#include "billbuilder.h"
#include "finalreceipts.h"
#include "roombilldocument.h"

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

class Database;

// One live advance of a stay's chain, as the bill's advance grid lists it.
struct AdvanceLine
{
    qint64 voucherId = 0; // recpt_pay_id
    qint64 stayId = 0;
    qint64 receiptNo = 0;
    QDate date;
    QTime time;
    Money amount;
    QString modes; // the voucher's modes of payment joined by " / "
    QString receivedBy;
    QString description;
    bool payment = false; // money paid out: subtracted and painted red
};

struct Advances
{
    QList<AdvanceLine> lines;
    Money net; // received less paid out, line by line, as the bill's voucher counts them
};

// LoadAdvances: the chain's live advances against the main bill by voucher id.
Advances LoadAdvances(Database& db, const QList<qint64>& chain);

// The guest's particulars of a stay, from the stay's own copy, when its guest row exists.
struct CustomerIntro
{
    qint64 guestNo = 0;
    QString name;
    QString address1;
    QString address2;
    QString phones;
};
std::optional<CustomerIntro> customerintro(Database& db, qint64 stayId);

// The stay's GR number, "" when there is none.
QString ReadStayGrNo(Database& db, qint64 stayId);

// What the bill window shows on opening a stay: the live bill of the chain's last segment, which
// the window loads; or the built day lines with the guest, GR number and advances.
struct StayBillOpening
{
    qint64 lastStayId = 0;
    qint64 savedBillId = 0; // above 0: load this bill instead
    std::optional<BillBuild> build;
    std::optional<CustomerIntro> customer;
    QString grNo;
    Advances advances;
    // The chain's final receipts taken before the bill, which it shows received.
    FinalReceiptSummary mainFinals;
    FinalReceiptSummary separateFinals;
    // The built chain's stays at the versions the lines were worked out from (RoomBillDocument).
    std::vector<StayImage> stays;
};
// The built bill's last stay, chain, moments and day lines into the document, as the bill window takes
// them on opening a stay.
void TakeBuiltBill(RoomBillDocument& doc, const BuiltBill& built);

StayBillOpening OpenStayBill(Database& db, qint64 stayId, const QDateTime& now,
                             const GraceSettings& grace = GraceSettings::current(),
                             const BillBuildOptions& options = {});
