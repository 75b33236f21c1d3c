#pragma once

#include "printdialogdescriptor.h"

#include "printing/reportfilter.h"

#include <QDate>
#include <QString>

#include <vector>

// What the user chose in a print dialog.
struct PrintChoices
{
    bool byNumbers = false;
    QString numbers;
    QDate from;
    QDate to;
    bool consolidated = false;
    bool payments = true;
    bool receipts = true;
    std::vector<int> modes; // positions of the chosen payment modes
    int column = 0;
    ReportFilter::Match match = ReportFilter::Match::StartWith;
    QString findText;
};

// The report, its typed filter and caption; or the message that refuses the print.
struct PrintRequest
{
    QString report;
    ReportFilter filter;
    QString caption;
    QString refusal;
};

PrintRequest buildPrintRequest(const PrintDialogDescriptor& d, const PrintChoices& c);
