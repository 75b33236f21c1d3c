#pragma once

#include "common/money.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <vector>

// What differs between a store receipt (character 160) and a store return (161).
struct StoreEntryKindInfo
{
    QChar kind;
    QString caption;
    QString numberLabel;
    QString dateLabel;
    QString timeLabel;
    QString rightsKey;
    QString searchFrom; // the label before the search's first date
    QString searchHeadings;
};

// The kind's row; anything but a return is a receipt.
const StoreEntryKindInfo& storeEntryKind(QChar kind);

// One line of a store entry, with its figures as the grid shows them (two decimals).
struct StoreLine
{
    int serial = 0; // the grid's row number; stored as serialrecord
    QString rawCode;
    QString unit;
    double quantity = 0;
    Money price;
    Money amount;
    bool removed = false; // removed lines are not saved
};

// A store receipt or return (Store_Receipt with its lines).
struct StoreEntry
{
    qint64 id = 0; // Receipt_Voucher_iD; 0 for a new entry
    QChar kind;
    qint64 entryNo = 0; // drawn for a new entry; a stored one keeps what the "Entry Number" box holds
    QString number;     // the receipt (return) number typed
    QDate date;
    QTime time;
    qint64 vendorId = 0;
    Money total;
    QString poNumber;
    QDate poDate;
    qint64 loadedVersion = -1; // as loaded (RowVersion)
    std::vector<StoreLine> lines;
};
