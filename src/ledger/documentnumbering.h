#pragma once

#include "numberseries.h"

#include <QDate>
#include <QString>

class Database;

// A numbering or gap-closing call for a document of the accounting tables.
struct DocumentNumberRequest
{
    QString number = {}; // the typed number; empty asks for the next one (gap closers: the number given up)
    qint64 ownKey = 0;   // the key of the document being edited; 0 or less for a new one
    QString transType = {}; // compared with trans_type
    QString typeKey = {};   // a Voucher_Type v_id (keyIsId) or v_name
    QDate date = {};
    bool keyIsId = true;
    bool forceAutomatic = false;
    bool skip = false;
};

// The number of a new sales invoice, material document, sales order or delivery challan in its
// type's series, one algorithm for all four. Inside the caller's transaction, under a lock on the
// document table. Results: 0 with the number (or skipped: no number); 1 when another document of
// the same transaction type and voucher type bears the number; 2 for a manual series without a
// number, or a type named by a v_name that does not exist; 3 (kNumberOutOfRange) when the typed or
// next number lies beyond the series' range, and the save stops. A type key that names no type by id
// numbers as an automatic plain series of that id. A back-dated document takes the place of the
// first later-dated one, which moves up by one with every number above it; undone on a refusal.
NumberingResult NextInvoiceNumber(Database& db, const DocumentNumberRequest& request);
NumberingResult NextMaterialNumber(Database& db, const DocumentNumberRequest& request);
NumberingResult NextSalesOrderNumber(Database& db, const DocumentNumberRequest& request);
NumberingResult NextChallanNumber(Database& db, const DocumentNumberRequest& request);

// Lower by one every number of the series above the number given up. 0 when done or nothing to do;
// 2 for a manual series (invoices and material documents whatever the number, sales orders and
// challans only without one).
int CloseInvoiceNumberGap(Database& db, const DocumentNumberRequest& request);
int CloseMaterialNumberGap(Database& db, const DocumentNumberRequest& request);
int CloseSalesOrderNumberGap(Database& db, const DocumentNumberRequest& request);
int CloseChallanNumberGap(Database& db, const DocumentNumberRequest& request);
