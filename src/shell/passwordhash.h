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
    // False for a password an older database stored as text.
    static bool isHash(const QString& stored);
    // Verifies the typed password against a fixed hash and returns false: an unknown login id costs
    // what a known one does, so the time of a refusal does not tell which ids exist.
    static bool refuseAtFullCost(const QString& typed);
    // How many verifications ran in this process (tests see that the dummy one runs).
    static int verifications();
};
