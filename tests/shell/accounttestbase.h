/*
 * Writes accounts straight into the login tables, password already hashed, so a test can start
 * from known ids, levels and rights.
 */
#pragma once

#include "common/database.h"
#include "shell/passwordhash.h"
#include "shell/shellschema.h"
#include "support/dbtest.h"

// A database with the shell's tables and a way to write accounts as the account window would.
class AccountTestBase : public DbTest
{
protected:
    void registerTables() override { registerShellSchema(); }

    void addUser(qint64 logId, const QString& loginId, const QString& password, const QString& level,
                 bool withRightsRow = true)
    {
        db().exec(QStringLiteral(
                      "INSERT INTO login (log_id, loginID, name, password, level) VALUES (?, ?, ?, ?, ?)"),
                  {logId, loginId, loginId, PasswordHash::make(password), level});
        // The rights row reuses logId as its own key. Passing false leaves the account without
        // rights, the state in which a non-admin login brings a warning.
        if (withRightsRow)
            db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_view) "
                                     "VALUES (?, ?, ?, ?)"),
                      {logId, logId, QStringLiteral("frm_teno_AirportMaster"), 1});
    }
};
