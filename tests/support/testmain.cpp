#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never read or write the user's own settings.
    QTemporaryDir settingsDir;
    if (qEnvironmentVariableIsEmpty("FO_SETTINGS_FILE"))
        qputenv("FO_SETTINGS_FILE", settingsDir.filePath(QStringLiteral("frontoffice.ini")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("HotelFrontOfficeTests"));
    QApplication::setApplicationName(QStringLiteral("frontoffice-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
