#include "common/apptitle.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/schema.h"
#include "codes/codes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("HotelFrontOffice"));
    QApplication::setApplicationName(QStringLiteral("frontoffice"));
    QApplication::setApplicationDisplayName(programTitle());

    registerCommonSchema();
    registerCodesSchema();
    registerCodesWindows();
    Database* db = OpenDatabaseConnection(ConnectionSourceName());
    SchemaInstaller::install(*db);

    QMainWindow window;
    window.setWindowTitle(programTitle());
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 700);
    window.show();
    const int result = app.exec();
    setConnection(nullptr);
    return result;
}
