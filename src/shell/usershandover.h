#pragma once

#include "common/handover.h"

#include <QString>

// Values the user windows hand to each other (the caller sets them, shows the window modally and
// reads back what it left).

// The log_id of the account picked in the login search, as text; empty when nothing was picked.
inline QString gPickedLoginId;

// The user whose day windows the additional-rights window edits: log_id (-1 when none) and login id.
inline qint64 gRightsUserId = -1;
inline QString gRightsUserName;

inline void clearUsersHandOver()
{
    gPickedLoginId.clear();
    gRightsUserId = -1;
    gRightsUserName.clear();
}
inline const bool kUsersHandOverClears = HandOver::onClear(clearUsersHandOver);
