#pragma once

#include "printing/reportdata.h"
#include "printing/reportservice.h"

class Database;

// The stored bill as the MiscBill layout reads it: one row per line, with the bill's own fields on
// every row (the layout groups by the bill).
ReportData miscBillReportData(Database& db, qint64 billId);

// Prints or previews the stored bill with the company lines as formulas.
ReportResult PrintMiscBillReport(qint64 billId, bool preview);
