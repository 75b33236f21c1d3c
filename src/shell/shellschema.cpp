#include "shellschema.h"

#include "companyfields.h"
#include "dayareas.h"
#include "rights.h"

#include "common/database.h"
#include "common/schema.h"

namespace {

TableDef loginTable()
{
    // User accounts. The password column holds an Argon2id hash string, never the password itself;
    // login ids compare without regard to letter case, so two accounts never share one. The
    // point-of-sale options are read by the posting windows; no window writes them.
    return TableDef(QStringLiteral("login"))
        .integer(QStringLiteral("log_id"))
        .text(QStringLiteral("loginID"), kLoginIdLength)
        .text(QStringLiteral("name"), 30)
        .text(QStringLiteral("password"), 255)
        .text(QStringLiteral("level"), 20)
        .integer(QStringLiteral("POSSunddet_id"))
        .flag(QStringLiteral("use_def_count"))
        .integer(QStringLiteral("POSCid"))
        .flag(QStringLiteral("use_def_accgrp"))
        .flag(QStringLiteral("perm_to_alt_rate"))
        .flag(QStringLiteral("perm_to_changedate"))
        .flag(QStringLiteral("perm_to_changeRPV"))
        .flag(QStringLiteral("perm_to_changeVchno"))
        .flag(QStringLiteral("perm_to_changeInvno"))
        .money(QStringLiteral("invoice_amt_lmt"))
        .flag(QStringLiteral("req_admn_perm_inaccessamt"))
        .primaryKey({QStringLiteral("log_id")})
        .unique({QStringLiteral("loginID")});
}

// The numbers of deleted accounts: a number once given is never given again, so what an account
// stamped (id, id1, UID_ADD) never names a later user.
TableDef deletedLoginsTable()
{
    return TableDef(QStringLiteral("login_deleted"))
        .integer(QStringLiteral("log_id"))
        .primaryKey({QStringLiteral("log_id")});
}

TableDef dayWindowTable()
{
    // At most one row per user: how far from today the user's dated entries may lie, per area.
    TableDef table(QStringLiteral("login_perm_Hotel_extra"));
    table.identity(QStringLiteral("logextra_per_ID")).integer(QStringLiteral("log_id"));
    for (const DayAreaInfo& info : kDayAreas) {
        const DayAreaColumns c = dayAreaColumns(info);
        table.flag(c.allow)
            .flag(c.allDays)
            .flag(c.limitedDays)
            .integer(c.laterDays)
            .integer(c.previousDays)
            .flag(c.boundPrevious)
            .flag(c.boundLater);
    }
    // The venue bookings' limits: no window writes them, so a user's first row must allow.
    return table.flag(QStringLiteral("AllowCONFERENVmod_day"))
        .defaultsTo(1)
        .flag(QStringLiteral("CONFERENVmod_all_days"))
        .defaultsTo(1)
        .integer(QStringLiteral("CONFERENVno_of_days"))
        .defaultsTo(0)
        .unique({QStringLiteral("log_id")});
}

TableDef companyTable()
{
    // The hotel's own record; every reader takes the row with the lowest code.
    TableDef table(QStringLiteral("company_details"));
    table.text(QStringLiteral("comp_id"), 20);
    declareColumns(table, companyFields());
    return table.text(QStringLiteral("data_add"), 30)
        .integer(QStringLiteral("Stk_val_meth"))
        .primaryKey({QStringLiteral("comp_id")});
}

TableDef olderUserListTable()
{
    // The older user list: names with a privilege, apart from the login accounts. The password
    // column holds an Argon2id hash string.
    return TableDef(QStringLiteral("password"))
        .integer(QStringLiteral("id"))
        .text(QStringLiteral("username"), 10)
        .text(QStringLiteral("password"), 255)
        .text(QStringLiteral("previledge"), 10)
        .primaryKey({QStringLiteral("id")});
}

// Stay and bill settings, one row that no window creates; the main window reads it at start.
TableDef stayBillSettingsTable()
{
    return TableDef(QStringLiteral("RESERBILLSETTINGS"))
        .integer(QStringLiteral("settid"))
        .dateTime(QStringLiteral("fromdate"))
        .dateTime(QStringLiteral("todate"))
        .flag(QStringLiteral("checkinwobill"))
        .dateTime(QStringLiteral("FHleaverage"))
        .dateTime(QStringLiteral("SHLeaverage"))
        .flag(QStringLiteral("FHleaverageA"))
        .flag(QStringLiteral("SHLeaverageA"))
        .flag(QStringLiteral("shiftroomverif"))
        .primaryKey({QStringLiteral("settid")})
        .seed([](Database& db) {
            db.exec(QStringLiteral("INSERT INTO RESERBILLSETTINGS (settid, checkinwobill, "
                                   "FHleaverageA, SHLeaverageA, shiftroomverif) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {1, 0, 0, 0, 0});
        });
}

// An older version kept passwords as text in columns too narrow for a hash: they take any length
// before a login replaces a text by its hash. It also counted failed logins under whatever was typed
// as the id, a password typed in the wrong box too: only the counts of ids that name an account stay.
void keepNoSecretsAside(Database& db)
{
    for (const QString& table : {QStringLiteral("login_failures"), QStringLiteral("login_turns")})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM login WHERE login.loginID = "
                               "%1.loginID)")
                    .arg(table));
    const Dialect& dialect = db.dialect();
    if (dialect.boundedTextColumnQuery().isEmpty())
        return;
    for (const QString& table : {QStringLiteral("login"), QStringLiteral("password")})
        if (db.first(dialect.boundedTextColumnQuery(),
                     {dialect.storedTableName(table), QStringLiteral("password")}))
            db.exec(dialect.unboundTextColumnStatement(table, QStringLiteral("password")));
}

} // namespace

// Consecutive failed logins per login id of an account, shared by every workstation; last_failed is the
// turn of the latest attempt refused. What names no account is never kept here.
TableDef loginFailuresTable()
{
    return TableDef(QStringLiteral("login_failures"))
        .text(QStringLiteral("loginID"))
        .integer(QStringLiteral("failures"))
        .dateTime(QStringLiteral("last_failed"))
        .unique({QStringLiteral("loginID")});
}

// The logins waiting for their turn, one row each, until the password is checked or the wait given up.
TableDef loginTurnsTable()
{
    return TableDef(QStringLiteral("login_turns"))
        .identity(QStringLiteral("turn_id"))
        .text(QStringLiteral("loginID"))
        .dateTime(QStringLiteral("turn"))
        .index({QStringLiteral("loginID")});
}

void registerShellSchema()
{
    registerRightsSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(loginTable());
    catalogue.add(deletedLoginsTable());
    catalogue.add(dayWindowTable());
    catalogue.add(companyTable());
    catalogue.add(olderUserListTable());
    catalogue.add(stayBillSettingsTable());
    catalogue.add(loginFailuresTable());
    catalogue.add(loginTurnsTable());
    catalogue.step(
        54,
        QStringLiteral("let the password columns hold a hash, and drop the failed logins' counts of "
                       "ids that name no account"),
        keepNoSecretsAside);
}
