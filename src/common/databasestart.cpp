#include "databasestart.h"

#include "apptitle.h"
#include "database.h"
#include "schemafailure.h"
#include "uiservice.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

QString upgradeNotice(const SchemaUpgrade& upgrade)
{
    if (!upgrade.changed || upgrade.created)
        return {};
    if (upgrade.from == upgrade.to)
        return QStringLiteral(
                   "This workstation brought the database up to date for this version of %1 (version "
                   "%2).")
            .arg(programTitle())
            .arg(upgrade.to);
    const QString from = upgrade.from > 0 ? QStringLiteral("version %1").arg(upgrade.from)
                                          : QStringLiteral("a version that kept no number");
    return QStringLiteral("This workstation brought the database up to date for this version of %1: from %2 "
                          "to version %3.")
        .arg(programTitle(), from)
        .arg(upgrade.to);
}

bool prepareDatabaseAtStart(Database& db, const SchemaCatalogue& catalogue)
{
    SchemaUpgrade upgrade;
    try {
        // Not modal: the start goes on by itself once the other workstation is done.
        std::unique_ptr<QMessageBox> waitNotice;
        upgrade = SchemaInstaller::install(db, catalogue, [&] {
            waitNotice = std::make_unique<QMessageBox>(QMessageBox::Information, programTitle(),
                                                       kUpgradeWaitNotice, QMessageBox::NoButton);
            waitNotice->setModal(false);
            waitNotice->show();
            QApplication::processEvents();
        });
    } catch (const DbError& e) {
        ui().plain(schemaFailureMessage(e, db.settings()));
        return false;
    }
    if (const QString said = upgradeNotice(upgrade); !said.isEmpty())
        ui().notice(said, kUpgradeNoticeTitle);
    return true;
}
