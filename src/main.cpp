/*
 * Starts the program: it registers areas and menus, opens and prepares the database, then lets the
 * event loop carry the user from the About box through the login to the main window.
 */
#include "common/apptitle.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/databasestart.h"
#include "common/programapplication.h"
#include "programareas.h"
#include "shell/aboutwindow.h"
#include "shell/loginwindow.h"
#include "shell/mainformhotel.h"
#include "shell/standardmainmenus.h"

#include <QApplication>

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
    if (!prepareDatabaseAtStart(*db)) {
        // Preparation failed, so the process ends with exit code 1 before a window is shown.
        setConnection(nullptr);
        return 1;
    }

    // The About box first; when it is done, the login, whose first success loads the main window.
    auto* about = new AboutWindow(AboutWindow::Kind::StartUp, [] { LoginWindow::showAtStartUp(); });
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();

    const int result = app.exec();
    // Goes first, while the connection is still set and app still exists, since widgets must not
    // outlive the QApplication.
    delete MainFormHotel::instance();
    setConnection(nullptr);
    return result;
}
