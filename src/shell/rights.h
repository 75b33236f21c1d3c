#pragma once

#include <QString>

class Row;

// Rights look-ups over login_perm_hotel: -1 refuses, 0 allows. The level "admin" in any letter case
// passes every look-up. Any other user needs a row for the window (keys trimmed, compared without regard
// to letter case; the first row counts) with at least one right true, as the menu reads it, and for an
// action that action's right true: no row refuses the window and every action in it, wherever the
// window was opened from. The record id is the record being edited, 0 for a new one.

// May the user open the window? No row refuses; a row with every right false or Null refuses.
int IsFormDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level);
// Only new records (record id 0 or less) need the add right.
int IsAddDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level);
int IsModifyDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level);
// These two judge the logged-in user (gLoginId), whatever user id they are given.
int IsDeleteDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level);
int IsViewDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level);
// Only stored records (record id above 0) need the print right.
int IsPrintDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level);
// -1 when the user has a row for the window with all five rights 0 (a Null right does not count).
int HasAllRightsOff(qint64 userId, const QString& key, qint64 recordId, const QString& level);

// The administrator's level, "admin" in any letter case: the one reading of the menus, the look-ups and
// the day windows.
bool PassesWithoutRights(const QString& level);
// A rights row opens its window when any of its five rights is true (a Null right counts as false).
bool RightsRowOpensWindow(const Row& row);

// Views and registers print stored records: their print right is asked with a stored record's id,
// since a new record (0) needs no print right.
inline constexpr qint64 kStoredRecordsId = 1;

// The same questions for the logged-in user.
namespace CurrentUser {
bool mayOpen(const QString& key);
bool mayAdd(const QString& key, qint64 recordId);
bool mayModify(const QString& key, qint64 recordId);
bool mayDelete(const QString& key, qint64 recordId);
bool mayView(const QString& key, qint64 recordId);
bool mayPrint(const QString& key, qint64 recordId);
// Asked as a print runs: a refusal says "User don't have permission of printing records".
bool allowsPrint(const QString& key, qint64 recordId);
} // namespace CurrentUser

void registerRightsSchema();
