#include "schemafailure.h"

#include "database.h"

QString schemaFailureMessage(const DbError& error)
{
    const QString cause = error.driverText();
    auto has = [&](const char* text) { return cause.contains(QLatin1StringView(text), Qt::CaseInsensitive); };
    QString advice;
    if (has("must be owner of extension citext"))
        advice =
            QStringLiteral("the citext extension lies in a hotel's schema, which would take it along when "
                           "dropped: as its owner or a superuser, run ALTER EXTENSION citext SET SCHEMA "
                           "public in the program's database.");
    else if (has("citext"))
        advice =
            QStringLiteral("the citext extension is not installed: run CREATE EXTENSION citext as a "
                           "superuser in the program's database (the server's contrib package provides it).");
    else if (has("unique index") || has("duplicate key") || has("UNIQUE constraint"))
        advice = QStringLiteral("a table holds entries that differ only in letter case where they must be "
                                "unique: correct or remove the duplicates, then start the program again.");
    else if (has("readonly") || has("read-only") || has("permission denied") || has("unable to open"))
        advice = QStringLiteral("the database cannot be written: give the program's user the right to write "
                                "the database (or its file and folder).");
    else if (has("locked") || has("deadlock") || has("timeout"))
        advice = QStringLiteral("another workstation held the database too long: start the program again.");
    else
        advice = QStringLiteral("ask the administrator to check the database and the settings.");
    return QStringLiteral("The database could not be prepared for the program, so it ends now: ") + advice +
           QStringLiteral("\n\nDetails: ") + cause;
}
