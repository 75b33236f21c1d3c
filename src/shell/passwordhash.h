#pragma once

#include <QString>

// Passwords are kept as libsodium Argon2id hash strings of the trimmed, lower-cased password, so the
// users who got in with any letter case or surrounding blanks still get in, and no password is stored.
class PasswordHash
{
public:
    static QString make(const QString& typed);
    // True when the typed password is the one the stored hash was made from.
    static bool matches(const QString& storedHash, const QString& typed);
};
