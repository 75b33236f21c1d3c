#include "common/apptitle.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/programapplication.h"
#include "common/schema.h"
#include "common/schemafailure.h"
#include "common/uiservice.h"
#include "programareas.h"
#include "shell/aboutwindow.h"
#include "shell/loginwindow.h"
#include "shell/mainformhotel.h"
#include "shell/standardmainmenus.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

int main(int argc, char* argv[])
{
    ProgramApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("HotelFrontOffice"));
    QApplication::setApplicationName(QStringLiteral("frontoffice"));
    QApplication::setApplicationDisplayName(programTitle());

    registerProgramAreas();
    MainFormHotel::setMenus(std::make_shared<StandardMainMenus>());
    Database* db = OpenDatabaseConnection(ConnectionSourceName());
    try {
        // Another workstation may be bringing the database up to date: this one waits, and says so.
        std::unique_ptr<QMessageBox> waitNotice;
        SchemaInstaller::install(*db, SchemaCatalogue::global(), [&] {
            if (waitNotice)
                return;
            waitNotice = std::make_unique<QMessageBox>(QMessageBox::Information, programTitle(),
                                                       kUpgradeWaitNotice, QMessageBox::NoButton);
            waitNotice->setModal(false);
            waitNotice->show();
            QApplication::processEvents();
        });
    } catch (const DbError& e) {
        ui().plain(schemaFailureMessage(e, db->settings()));
        setConnection(nullptr);
        return 1;
    }

    // The About box first; when it is done, the login, whose first success loads the main window.
    auto* about = new AboutWindow(AboutWindow::Kind::StartUp, [] { LoginWindow::showAtStartUp(); });
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();

    const int result = app.exec();
    delete MainFormHotel::instance();
    setConnection(nullptr);
    return result;
}
