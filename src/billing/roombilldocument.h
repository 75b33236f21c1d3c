#pragma once

#include "billbuilder.h"
#include "billdayline.h"
#include "billtotals.h"

#include "cashier/bookingreceipts.h"
#include "common/money.h"
#include "stays/staychanges.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// What the room bill window shows and saves: its header boxes, totals, day lines, the advances it
// sets off and the final receipts held until the save.
struct RoomBillDocument
{
    qint64 loadedId = 0;       // lbl_hotelbill_id: above 0 for a saved bill
    qint64 loadedVersion = -1; // the saved bill's version as loaded (RowVersion)
    qint64 typedBillNo = 0;    // m_bill; above 0 is kept as the bill number
    qint64 loadedBillNo = 0;   // the number the saved bill bore when loaded
    QDateTime billDate;        // DTP_billdate
    qint64 stayId = 0;         // lbl_reserid: the chain's last segment
    QList<qint64> chainIds;    // the chain list, repeats kept
    QString chainList;         // lbl_reserv_id_all as the builder gave it
    qint64 guestNo = 0;        // txtGuestno
    bool stayCheckedOut = false;
    std::optional<PendingCheckOut> pendingCheckOut; // what the save waits for while stayCheckedOut is false

    QString billToName;
    QString billToAddress[3];
    bool billTo = false;
    QString guestName;
    QString guestAddress[3];
    QString grNo;
    QString description;
    std::optional<QDateTime> checkIn;
    std::optional<QDateTime> checkOut;

    double serviceRate = 0;
    double luxuryRate = 0;
    double salesRate = 0;
    double discountRate = 0;
    Money serviceCharge; // Txt_schargamt
    Money total;         // txt_ttl_amt
    Money luxuryTax;     // Txt_luxurytaxAmt
    Money salesTax;      // Txt_salestaxAmt
    Money discount;      // txt_disc_amt
    Money roomServices;  // txt_room_services
    Money advance;       // txt_advancerecd
    NetTotals net;       // grand total, round-off, net payable, amount due
    BillTotals totals;   // the column sums; separate is txt_ttl_Surc

    QList<BillDayLine> lines;
    QList<qint64> advanceIds; // the advance grid's vouchers, in grid order
    // The tickets and misc bills the lines were built from (BillSource::chargesImage); a saved bill
    // loaded again has none, its charges being locked by it.
    std::optional<ChargesImage> chargesBuiltFrom;
    // The chain's stays with the versions the lines were worked out from (or loaded with): the save
    // refuses when a stay was saved again since.
    StayVersions stayVersions;
    // The same stays as the lines were worked out from them (their rooms, check-outs and day rents
    // with extra beds); empty for a saved bill loaded again.
    std::vector<StayImage> builtStays;

    // What the receipt dialog handed back, held until the save: on each side one of each kind, each in
    // the place of the bill's own final of its side and kind (the save goes by each one's own kind).
    PendingReceipt mainReceipt;     // money received
    PendingReceipt mainPayment;     // money paid back
    PendingReceipt separateReceipt; // the same on the separate bill
    PendingReceipt separatePayment;

    // The chain's live final receipts as the bill was opened or loaded: all of a side (what a loaded
    // bill shows), those taken before it (at the voucher window, or by the bill itself on an earlier
    // day; a new bill shows them), and the bill's own of each kind of the day.
    Money mainFinals;     // txtrcpt
    Money separateFinals; // txtrcptsupp
    QString mainFinalsCaption;
    QString separateFinalsCaption;
    Money mainFinalsBefore;
    Money separateFinalsBefore;
    Money mainOwnReceived; // the bill's own money received and paid back, each as its vouchers' total
    Money mainOwnPaidOut;
    Money separateOwnReceived;
    Money separateOwnPaidOut;
    // The finals taken before the bill, of both sides: the bill deducts them and links them.
    QList<qint64> finalsBeforeIds;
    // The bill's own of the day, of both sides.
    QList<qint64> finalsOwnIds;
    // The day the finals were read for, the day the bill was opened or loaded, moved on to the day the
    // receipts are taken (MoveFinalsToDay): the bill's own finals of that day are its own, corrected in
    // place; its own of an earlier day are counted with those taken before it, each standing as taken
    // (money taken or paid back later is a voucher of its own day).
    QDate finalsDay;
    bool printSeparate = false; // ChKPRTSEPBILL
};
