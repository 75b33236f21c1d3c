#pragma once

#include "statuswindowdescriptor.h"

#include <QChar>

#include <memory>

// The members of the voucher, stay and call registers.
std::unique_ptr<StatusMember> makeVoucherRegisterMember(QChar kind, const QString& reportTitle);
std::unique_ptr<StatusMember> makeForm2Member();
std::unique_ptr<StatusMember> makeGuestRegisterMember();
std::unique_ptr<StatusMember> makeTelephoneMember();
