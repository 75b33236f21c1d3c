/*
 * Talks to the modal picker through globals: the filter goes in, gActiveChannelId comes out.
 */
#include "workingoutlet.h"

#include "shell/commandhandover.h"
#include "shell/windowregistry.h"

bool openForWorkingOutlet(int kotMis, const QString& window)
{
    WindowRegistry& windows = WindowRegistry::instance();
    // Without this, a cancelled picker would leave an earlier outlet to pass the test below.
    clearActiveChannel();
    gChannelFilterOn = -1;
    gChannelKotMis = kotMis;
    windows.open(QString::fromLatin1(kOutletPicker), WindowRegistry::OpenMode::Modal);
    gChannelFilterOn = 0;
    if (gActiveChannelId <= 0)
        return false;
    windows.open(window, WindowRegistry::OpenMode::Modal);
    return true;
}
