#pragma once

#include "kotmiscdocuments.h"
#include "kotmiscrows.h"
#include "statuswindowdescriptor.h"

#include "printing/reporttable.h"

#include <QChar>
#include <QDate>

#include <memory>
#include <optional>
#include <vector>

class Database;
class QWidget;

// The store entries of one kind (receipts or returns) line by line over a period.
namespace PurchaseRegister {

// "All" with key -1, then every raw material's code by code.
std::vector<StatusOutlet> materials(Database& db);

// The kind's lines from..to (both days), by entry and line; only the given materials when set.
// Nine cells: entry number, date, time, code, quantity, rate, amount, material key, entry key.
std::vector<StatusRow> rows(Database& db, QChar kind, const QDate& from, const QDate& to,
                            const std::optional<std::vector<qint64>>& materials);

// sno, tempc_1 entry number, tempd_1 date, tempd_2 time, tempc_2 code, tempF_1 to tempF_3 the figures.
ReportTable printTable(const std::vector<StatusRow>& rows);

// The caption of the register's print for the kind and period.
QString printCaption(QChar kind, const QDate& from, const QDate& to);

// Brings forward an open register of the kind, if there is one.
QWidget* raiseOpen(QChar kind);

} // namespace PurchaseRegister

std::unique_ptr<StatusMember> makePurchaseMember();
