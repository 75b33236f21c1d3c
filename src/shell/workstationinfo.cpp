#include "workstationinfo.h"

#include "common/session.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

void LoadWorkstationInfo()
{
    gComputerName = QSysInfo::machineHostName();
    gDomainName.clear(); // no LAN group or domain on this platform
    gWin9xUserName.clear();
    const passwd* user = getpwuid(geteuid());
    gNetUserName = user ? QString::fromLocal8Bit(user->pw_name) : qEnvironmentVariable("USER");
}
