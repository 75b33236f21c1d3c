#include "administratorgate.h"

#include "loginservice.h"

#include "common/session.h"
#include "common/uiservice.h"

bool AdministratorGate::admits()
{
    if (LoginService::isAdministrator(gUserLevel))
        return true;
    ui().notice(QStringLiteral("You are not Authorised to view this link"));
    return false;
}
