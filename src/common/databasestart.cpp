/*
 * Brings the database up to the catalogue when the program starts and words what the user is told
 * about it. prepareDatabaseAtStart hands the installer callbacks that drive one progress display,
 * then closes it and shows either a notice of the upgrade or, on a DbError, the failure message,
 * and returns false for the latter.
 */
#include "databasestart.h"

#include "apptitle.h"
#include "database.h"
#include "schemafailure.h"
#include "uiservice.h"

namespace {

// ": from version 38 to version 42", or " (version 42)" where a database of this version lacked part of it.
QString fromTo(int from, int to)
{
    if (from == to)
        return QStringLiteral(" (version %1)").arg(to);
    // A number of 0 or less is not shown: 0 to 42 reads "from a version that kept no number to
    // version 42".
    const QString older =
        from > 0 ? QStringLiteral("version %1").arg(from) : QStringLiteral("a version that kept no number");
    return QStringLiteral(": from %1 to version %2").arg(older).arg(to);
}

} // namespace

QString upgradeNotice(const SchemaUpgrade& upgrade)
{
    if (!upgrade.changed || upgrade.created)
        return {};
    return QStringLiteral("This workstation brought the database up to date for this version of %1")
               .arg(programTitle()) +
           fromTo(upgrade.from, upgrade.to) + QStringLiteral(".");
}

QString upgradingNotice(int from, int to)
{
    return QStringLiteral("This workstation is bringing the database up to date for this version of %1")
               .arg(programTitle()) +
           fromTo(from, to) + QStringLiteral(". It starts once it is done.");
}

bool prepareDatabaseAtStart(Database& db, const SchemaCatalogue& catalogue)
{
    SchemaUpgrade upgrade;
    // Shown at once and kept up to date; the start goes on by itself once the work is done.
    QString upgrading;
    UpgradeWatch watch;
    watch.waiting = [] { ui().progress({.title = programTitle(), .text = kUpgradeWaitNotice}); };
    // The sentence is kept outside the callback because working repeats it above each count. Both
    // callbacks refer to locals of this method, so the watch must not outlive it.
    watch.upgrading = [&](int from, int to) {
        upgrading = upgradingNotice(from, to);
        ui().progress({.title = kUpgradeNoticeTitle, .text = upgrading});
    };
    watch.working = [&](const QString& what, qint64 done, qint64 total) {
        ui().progress({.title = kUpgradeNoticeTitle,
                       .text = upgrading + QStringLiteral("\n\n%1: %2 of %3")
                                               .arg(what, QString::number(done), QString::number(total)),
                       .done = done,
                       .total = total});
    };
    try {
        upgrade = SchemaInstaller::install(db, catalogue, watch);
    } catch (const DbError& e) {
        // The progress is closed before the message on either way out.
        ui().progressDone();
        ui().plain(schemaFailureMessage(e, db.settings()));
        return false;
    }
    ui().progressDone();
    if (const QString said = upgradeNotice(upgrade); !said.isEmpty())
        ui().notice(said, kUpgradeNoticeTitle);
    return true;
}
