/*
 * Makes and verifies password hashes with libsodium. Both ways prepare the typed text alike,
 * through TrimLower and UTF-8; a change to one side alone would lock users out.
 */
#include "passwordhash.h"

#include "common/values.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void ensureSodium()
{
    // sodium_init gives 1 when the library is already set up, so only a negative result is a
    // failure.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

int& verificationCounter()
{
    static int count = 0;
    return count;
}

} // namespace

QString PasswordHash::make(const QString& typed)
{
    ensureSodium();
    const QByteArray plain = TrimLower(typed).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool PasswordHash::matches(const QString& storedHash, const QString& typed)
{
    ensureSodium();
    const QByteArray hash = storedHash.toLatin1();
    // The constant counts the closing zero, so a string of that length or more cannot be such a
    // hash; it is refused without being counted as a verification.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = TrimLower(typed).toUtf8();
    ++verificationCounter();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0;
}

bool PasswordHash::isHash(const QString& stored)
{
    return stored.startsWith(QLatin1StringView("$argon2"));
}

bool PasswordHash::refuseAtFullCost(const QString& typed)
{
    // Made once by make itself, so it carries the same cost limits as new hashes.
    static const QString dummy = make(QStringLiteral("no account has this password"));
    matches(dummy, typed);
    return false;
}

int PasswordHash::verifications()
{
    return verificationCounter();
}
