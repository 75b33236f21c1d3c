#include "session.h"

void clearLoginValues()
{
    gLoginId = 0;
    gLoginName.clear();
    gUserLevel.clear();
}
