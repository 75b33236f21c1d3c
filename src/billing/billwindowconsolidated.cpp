#include "billwindow.h"

#include "consolidatedbill.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/values.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

// The bills as saved, with the group's address and the clearing time on the pickers; the foot's
// corrections are lost at every load.
void BillWindow::loadConsolidated()
{
    clearBill();
    const auto bill = guardedCall([&] { return LoadConsolidatedBill(gConnection(), m_handedIds); });
    if (!bill || !bill->loaded())
        return;
    RoomBillDocument doc = bill->doc;
    doc.billDate = m_billDate->dateTime();
    doc.checkIn = m_checkIn->dateTime();
    doc.checkOut = m_checkOut->dateTime();
    // Nothing reads the rates here; they keep the period's rate under the bills' own.
    doc.serviceRate += leadingNumber(m_serviceRate->text());
    doc.luxuryRate += leadingNumber(m_luxuryRate->text());
    doc.salesRate += leadingNumber(m_salesRate->text());
    doc.discountRate += leadingNumber(m_discountRate->text());
    showDocument(doc);
    m_billId->setText(bill->billIds);
    m_stayId->setText(bill->stayIds);
    m_billNo->setText(bill->billNos);
}

// The consolidated bill prints its foot as the cashier corrected it.
void BillWindow::takeTypedFoot(RoomBillDocument& doc) const
{
    doc.total = EntryIdioms::typedAmount(m_total);
    doc.advance = EntryIdioms::typedAmount(m_advance);
    doc.net = {EntryIdioms::typedAmount(m_grandTotal), EntryIdioms::typedAmount(m_roundOff),
               EntryIdioms::typedAmount(m_netPayable), EntryIdioms::typedAmount(m_balance)};
}
