#pragma once

#include <QtGlobal>

#include <optional>

class Database;
class QString;

// Whether the user may open a window a register row links to; a refusal is told to the user.
bool mayOpenLinked(const QString& window);

// The kind of the live bill of a stay's last segment; none when it has no live bill.
std::optional<int> LiveBillKindOfStay(Database& db, qint64 lastStayId);

// The registers' bill hand-over: the live bill of the stay's last segment in its kind's bill window,
// shown modally with gBillStayId, which is emptied afterwards. Nothing for an id not above 0, a stay
// without a live bill or a kind without a window; a user without the window's right is told so.
void OpenBillOfStay(qint64 stayId);
