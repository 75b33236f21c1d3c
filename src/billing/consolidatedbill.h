#pragma once

#include "billwindowkind.h"
#include "roombilldocument.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The saved bills of several stays shown as one: their lines merged by day, their sums, and the
// joined lists the window shows in its header. Nothing is written.
struct ConsolidatedBill
{
    // loadedId and stayId: the first bill's; chainIds: every bill's chain; chainList, grNo and
    // description: the joined lists; lines: one per day.
    RoomBillDocument doc;
    QString billIds; // lbl_hotelbill_id
    QString stayIds; // lbl_reserid
    QString billNos; // m_bill
    bool loaded() const { return doc.loadedId > 0; }
};

// "12 , 15 ": each value followed by " , ", the last two characters cut.
QString JoinedList(const QStringList& values);

// LoadConsolidatedBill: the live bills of the stays by id; nothing loaded when none has one.
ConsolidatedBill LoadConsolidatedBill(Database& db, const QList<qint64>& stayIds);

// The day's line added to the merged row of its day: room number and " / ", amounts, persons, ids.
void MergeDayLine(BillDayLine& into, const BillDayLine& line);

// mobela_frm_bill_Print: the in-house bill's layout showing a consolidated bill, read-only but for
// the foot.
const BillWindowKind& consolidatedBillWindowKind();
