/*
 * Admits administrators by the session's user level and shows anyone else the refusal.
 */
#include "administratorgate.h"

#include "loginservice.h"

#include "common/session.h"
#include "common/uiservice.h"

bool AdministratorGate::admits()
{
    if (LoginService::isAdministrator(gUserLevel))
        return true;
    ui().notice(refusal());
    return false;
}
