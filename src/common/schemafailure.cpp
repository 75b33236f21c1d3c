/*
 * Turns a failed start-up preparation of the database into the text an administrator reads.
 * Control narrows step by step: a newer database is reported in its own words, then the text
 * type's failures are tried, then the error's own cause, and last a general list that ends in a
 * catch-all, so there is some advice for every error. Both advice functions work by finding
 * English fragments in the driver's text, case aside, so the order of their tests decides which
 * advice wins when several fragments fit.
 */
#include "schemafailure.h"

#include "database.h"
#include "schema.h"
#include "settings.h"

#include <QRegularExpression>

namespace {

// A name as an administrator types it into a statement.
QString quoted(const QString& name)
{
    // PostgreSQL folds a bare name to lower case, so a name stays bare only when it consists of
    // lower-case ASCII letters, digits and underscores. One other character quotes the whole name
    // and doubles the quotes inside: front_desk stays as it is, Desk"A becomes "Desk""A".
    for (const QChar c : name)
        if (c.unicode() > 127 || !(c.isLower() || c.isDigit() || c == u'_'))
            return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return name;
}

// What keeps the text type from being made or moved where every hotel finds it, and what gives the
// program's user the right it lacks; empty where the failure is not the text type's.
QString textTypeAdvice(const DbError& error, const ConnectionSettings& settings)
{
    const QString cause = error.driverText();
    auto has = [&](const char* text) { return cause.contains(QLatin1StringView(text), Qt::CaseInsensitive); };
    // The driver's text for a refused schema does not say what was being done there; the failed
    // statement tells the move apart from other work.
    const bool isMove =
        error.statement().contains(QLatin1StringView("ALTER EXTENSION citext"), Qt::CaseInsensitive);
    const QString user = QStringLiteral("the program's user \"%1\"").arg(settings.user);
    const QString moving =
        QStringLiteral(
            "the citext extension lies in a hotel's schema, which would take it along when dropped, "
            "so it moves to the schema public; ") +
        user;
    const QString move = QStringLiteral("ALTER EXTENSION citext SET SCHEMA public in the program's database");
    // This message names the extension and its ownership itself, so the statement need not be
    // looked at.
    if (has("must be owner of extension citext"))
        return moving +
               QStringLiteral(" is not the extension's owner, which the move needs: as its owner or a "
                              "superuser, run ") +
               move + u'.';
    // Has to come before the general schema test below, whose pattern also fits the schema public:
    // that one would advise USAGE, where the move needs CREATE.
    if (isMove && has("permission denied for schema public"))
        return moving +
               QStringLiteral(
                   " has no right to create in the schema public, which the move needs: give it that "
                   "right (GRANT CREATE ON SCHEMA public TO %1), or as the extension's owner or a "
                   "superuser run ")
                   .arg(quoted(settings.user)) +
               move + u'.';
    // The schema's name is taken from the driver's text. With "permission denied for schema
    // hotel_b" on a statement that mentions citext, and the user desk, the advice reads GRANT
    // USAGE ON SCHEMA hotel_b TO desk. A refusal on a statement without citext falls through.
    if (const QRegularExpressionMatch schema =
            QRegularExpression(QStringLiteral("permission denied for schema (\\S+)")).match(cause);
        schema.hasMatch() && error.statement().contains(QLatin1StringView("citext"), Qt::CaseInsensitive))
        return user + QStringLiteral(" has no right to use the schema %1, where the citext extension lies: "
                                     "give it that right (GRANT USAGE ON SCHEMA %1 TO %2).")
                          .arg(schema.captured(1), quoted(settings.user));
    if (has("permission denied to create extension \"citext\"")) {
        // The same refusal has two remedies: where the server asks for a superuser, a grant would
        // not help, so none is offered; otherwise the right to create in the database is enough.
        if (has("must be superuser"))
            return QStringLiteral(
                       "the citext extension is not installed, and on this server only a superuser "
                       "may create it, not ") +
                   user +
                   QStringLiteral(
                       ": run CREATE EXTENSION citext SCHEMA public as a superuser in the program's "
                       "database.");
        return QStringLiteral("the citext extension is not installed, and ") + user +
               QStringLiteral(
                   " has no right to create extensions, which is the right to create in the "
                   "database: give it that right (GRANT CREATE ON DATABASE %1 TO %2), or run CREATE "
                   "EXTENSION citext SCHEMA public as a superuser in the program's database.")
                   .arg(quoted(settings.database), quoted(settings.user));
    }
    // The broadest test stands last, since messages handled above contain the word citext too.
    if (has("citext"))
        return QStringLiteral(
            "the citext extension is not installed: run CREATE EXTENSION citext as a "
            "superuser in the program's database (the server's contrib package provides it).");
    return {};
}

// What any other failure of the preparation asks of the administrator.
QString generalAdvice(const QString& cause)
{
    // Reached only when neither the text type's advice nor the error's own cause settled the
    // matter. The first group that fits wins, and the closing sentence takes whatever is left.
    auto has = [&](const char* text) { return cause.contains(QLatin1StringView(text), Qt::CaseInsensitive); };
    if (has("unique index") || has("duplicate key") || has("UNIQUE constraint"))
        return QStringLiteral("a table holds entries that differ only in letter case where they must be "
                              "unique: correct or remove the duplicates, then start the program again.");
    if (has("readonly") || has("read-only") || has("permission denied") || has("unable to open"))
        return QStringLiteral("the database cannot be written: give the program's user the right to write "
                              "the database (or its file and folder).");
    if (has("locked") || has("deadlock") || has("timeout"))
        return QStringLiteral("another workstation held the database too long: start the program again.");
    return QStringLiteral("ask the administrator to check the database and the settings.");
}

} // namespace

QString schemaFailureMessage(const DbError& error, const ConnectionSettings& settings)
{
    // Said as it stands: the database is sound, only this program is too old for it.
    if (dynamic_cast<const NewerDatabaseError*>(&error))
        return error.driverText();
    // The program's own words already say what failed (which right is missing, that the disk is full);
    // the text type's advice says more than a right refused to it.
    using Cause = DbError::Cause;
    const Cause cause = error.cause();
    // A read-only database is not skipped here: it still gets the text type's advice if that fits,
    // and its own words only when none does.
    QString advice =
        cause == Cause::Refused || cause == Cause::DiskFull ? QString() : textTypeAdvice(error, settings);
    if (advice.isEmpty() && (cause == Cause::Refused || cause == Cause::ReadOnly || cause == Cause::DiskFull))
        return QStringLiteral("The database could not be prepared for the program, so it ends now.\n\n") +
               error.userText();
    if (advice.isEmpty())
        advice = generalAdvice(error.driverText());
    // The driver's text is added because the advice is drawn from fragments of it; the
    // administrator can then see what it rests on.
    return QStringLiteral("The database could not be prepared for the program, so it ends now: ") + advice +
           QStringLiteral("\n\nDetails: ") + error.driverText();
}
