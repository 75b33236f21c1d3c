#pragma once

#include "printing/reportdata.h"
#include "printing/reportservice.h"

class Database;

// The stored ticket as the KOTBILL1 layout reads it: one row per line, the ticket's own fields on
// every row (the layout groups by the ticket).
ReportData kotReportData(Database& db, qint64 kotId);

// Shows the stored ticket on the screen, or prints it, with the company lines as formulas.
ReportResult PrintKotReport(qint64 kotId, bool preview);

// The credit memo layout that no command prints: the same rows, chargeable and complimentary lines
// told apart.
inline const QString kCreditMemoLayout = QStringLiteral("PrintCreditMemo");
