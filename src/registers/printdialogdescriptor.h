#pragma once

#include "shell/windowcatalogue.h"

#include <QString>

#include <vector>

// One print dialog: a period, a number list or a find text turned into a typed filter for its report.
struct PrintDialogDescriptor
{
    enum class Kind
    {
        Numbers, // a period or a list of numbers
        Find,    // a column, a criterion and a find text
        Period,  // a period, detailed or consolidated
    };
    // The receipt and payment boxes, in the order the dialog shows them.
    enum class VoucherBoxes
    {
        None,
        PaymentFirst,
        ReceiptFirst,
    };
    struct FindColumn
    {
        QString caption;
        QString column;
    };

    QString name; // objectName and rights key
    QString caption;
    Kind kind = Kind::Numbers;
    QString report;             // the detailed one of a period dialog
    QString consolidatedReport; // empty: no choice of detail
    QString rightsLabel;

    // Periods and numbers.
    QString dateColumn;
    QString numberColumn;
    QString numberOption;
    QString numberLabel;
    QString numberHint;
    QString periodCaption;  // before the from date
    QString numbersCaption; // before the list of numbers
    QString periodMessage;
    VoucherBoxes boxes = VoucherBoxes::None;
    bool modes = false; // the instrument-wise mode list

    // Find lists.
    QString selectCaption = QStringLiteral("Select");
    std::vector<FindColumn> columns;
    QString listCaption;
    QString printCaption = QStringLiteral("&Print preview");
};

const std::vector<PrintDialogDescriptor>& printDialogs();
const PrintDialogDescriptor& printDialogDescriptor(const QString& name);
