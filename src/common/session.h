#pragma once

#include <QString>

// The login-wide values: set by the login, read by every window.
inline qint64 gLoginId = 0;   // login.log_id of the logged-in user
inline QString gLoginName;    // the user id as typed at login
inline QString gUserLevel;    // login.level
inline QString gServerName;   // MASTER_SETTINGS.servername: whose clock is "now"

// Forgets the logged-in user (Log Out, and between tests).
void clearLoginValues();
