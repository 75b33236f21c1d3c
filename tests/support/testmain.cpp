#include "common/database.h"
#include "common/handover.h"
#include "common/lockorder.h"
#include "common/programapplication.h"
#include "common/session.h"
#include "screens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Every case starts with no login and no hand-over value left by an earlier one, whatever the order
// the cases run in.
class ProgramValuesReset : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        resetSessionValues();
        HandOver::clearAll();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Tests never read or write the user's own settings.
    QTemporaryDir settingsDir;
    // Headless, on the desk's screen and a small one beside it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreenWithTestScreens(settingsDir.path()));
    if (qEnvironmentVariableIsEmpty("FO_SETTINGS_FILE"))
        qputenv("FO_SETTINGS_FILE", settingsDir.filePath(QStringLiteral("frontoffice.ini")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    ProgramApplication app(argc, argv); // the program's own event loop guard

    QApplication::setOrganizationName(QStringLiteral("HotelFrontOfficeTests"));
    QApplication::setApplicationName(QStringLiteral("frontoffice-tests"));
    // A save that breaks the lock order fails its test instead of only being logged.
    LockOrder::setStrict(true);
    // A write whose amounts the database layer cannot read fails its test instead of only being logged.
    setUnreadWritesRefused(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramValuesReset);
    return RUN_ALL_TESTS();
}
