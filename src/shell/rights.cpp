/*
 * Answers whether a user may open a window or add, modify, delete, view or print in it. The action
 * questions share actionLookup, which lets the admin level through before any query, then reads
 * one login_perm_hotel row and tests one flag of it. HasAllRightsOff runs a query of its own and
 * asks the narrower question of a row switched off on purpose. The CurrentUser functions feed in
 * gLoginId and gUserLevel at the moment of the call, so a change of login counts from the next
 * question on.
 */
#include "rights.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <optional>

namespace {

constexpr int kDenied = -1;
constexpr int kAllowed = 0;

// Should a user have two rows for one window, the order makes the one with the lowest log_per_ID
// decide.
const QString kRightsRow =
    QStringLiteral("SELECT per_add, per_mod, per_view, per_del, per_print FROM login_perm_hotel "
                   "WHERE log_id = ? AND form_name = ? ORDER BY log_per_ID");

// Expects a key that is already trimmed; actionLookup trims it before the call.
std::optional<Row> rightsRow(qint64 userId, const QString& key)
{
    return gConnection().first(kRightsRow, {userId, key});
}

// A right is granted by a true flag in a row that opens the window: no row, a row with every right off
// and a false or Null flag all refuse, as the menu reads them. `applies` is false where the action needs
// no flag of its own (the add right of a stored record, the print right of a new one).
int actionLookup(qint64 userId, const QString& key, const QString& level, const QString& column, bool applies)
{
    // Tested before the query, so an administrator needs no rows at all.
    if (PassesWithoutRights(level))
        return kAllowed;
    const auto row = rightsRow(userId, asciiTrim(key));
    if (!row || !RightsRowOpensWindow(*row))
        return kDenied;
    // With a row where per_view alone is true, adding a new record (id 0) gives -1 because per_add
    // is tested, while the same question for record 5 gives 0 because the flag is skipped.
    return applies && !row->flag(column) ? kDenied : kAllowed;
}

} // namespace

// The whole text is compared and nothing is trimmed: "ADMIN" passes, "administrator" does not.
bool PassesWithoutRights(const QString& level)
{
    return level.compare(QStringLiteral("admin"), Qt::CaseInsensitive) == 0;
}

// The percheckout column is not among the five, so a row with that right alone opens nothing.
bool RightsRowOpensWindow(const Row& row)
{
    for (const char* column : {"per_add", "per_mod", "per_view", "per_del", "per_print"})
        if (row.flag(QString::fromLatin1(column)))
            return true;
    return false;
}

int IsFormDenied(qint64 userId, const QString& key, qint64, const QString& level)
{
    // The empty column name is not looked up, because applies is false and ends the test first.
    return actionLookup(userId, key, level, QString(), false);
}

int IsAddDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level)
{
    return actionLookup(userId, key, level, QStringLiteral("per_add"), recordId <= 0);
}

int IsModifyDenied(qint64 userId, const QString& key, qint64, const QString& level)
{
    return actionLookup(userId, key, level, QStringLiteral("per_mod"), true);
}

int IsDeleteDenied(qint64, const QString& key, qint64, const QString& level)
{
    return actionLookup(gLoginId, key, level, QStringLiteral("per_del"), true);
}

int IsViewDenied(qint64, const QString& key, qint64, const QString& level)
{
    return actionLookup(gLoginId, key, level, QStringLiteral("per_view"), true);
}

int IsPrintDenied(qint64 userId, const QString& key, qint64 recordId, const QString& level)
{
    return actionLookup(userId, key, level, QStringLiteral("per_print"), recordId > 0);
}

// A user without a row gets 0 here but -1 from IsFormDenied, so the two cannot stand in for each
// other.
int HasAllRightsOff(qint64 userId, const QString& key, qint64, const QString& level)
{
    if (PassesWithoutRights(level))
        return kAllowed;
    const auto row = gConnection().first(
        QStringLiteral("SELECT log_per_ID FROM login_perm_hotel WHERE log_id = ? AND form_name = ? "
                       "AND per_add = 0 AND per_mod = 0 AND per_view = 0 AND per_del = 0 AND per_print = 0"),
        {userId, asciiTrim(key)});
    return row ? kDenied : kAllowed;
}

namespace CurrentUser {
bool mayOpen(const QString& key)
{
    return IsFormDenied(gLoginId, key, 0, gUserLevel) == 0;
}
bool mayAdd(const QString& key, qint64 id)
{
    return IsAddDenied(gLoginId, key, id, gUserLevel) == 0;
}
bool mayModify(const QString& key, qint64 id)
{
    return IsModifyDenied(gLoginId, key, id, gUserLevel) == 0;
}
bool mayDelete(const QString& key, qint64 id)
{
    return IsDeleteDenied(gLoginId, key, id, gUserLevel) == 0;
}
bool mayView(const QString& key, qint64 id)
{
    return IsViewDenied(gLoginId, key, id, gUserLevel) == 0;
}
bool mayPrint(const QString& key, qint64 id)
{
    return IsPrintDenied(gLoginId, key, id, gUserLevel) == 0;
}
bool allowsPrint(const QString& key, qint64 id)
{
    if (mayPrint(key, id))
        return true;
    ui().notice(QStringLiteral("User don't have permission of printing records"));
    return false;
}
} // namespace CurrentUser

// The common tables are registered first, then this one, whose index covers the two columns both
// look-ups filter on.
void registerRightsSchema()
{
    registerCommonSchema();
    // One row per user and protected window.
    SchemaCatalogue::global().add(TableDef(QStringLiteral("login_perm_hotel"))
                                      .integer(QStringLiteral("log_per_ID"))
                                      .integer(QStringLiteral("log_id"))
                                      .text(QStringLiteral("form_name"), 100)
                                      .flag(QStringLiteral("per_add"))
                                      .flag(QStringLiteral("per_mod"))
                                      .flag(QStringLiteral("per_view"))
                                      .flag(QStringLiteral("per_del"))
                                      .flag(QStringLiteral("per_print"))
                                      .flag(QStringLiteral("percheckout"))
                                      .primaryKey({QStringLiteral("log_per_ID")})
                                      .index({QStringLiteral("log_id"), QStringLiteral("form_name")}));
}
