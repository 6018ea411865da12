/*
 * Hashes and verifies passwords with libsodium's crypto_pwhash string functions at interactive
 * limits, initialising the library on first use.
 */
#include "TPasswordHash.h"

#include <sodium.h>

namespace {
bool sodiumReady()
{
    // The function-local static runs sodium_init once; a failure is remembered, and every later
    // call then returns empty or false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString TPasswordHash::hash(const QString& password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    // out receives NUL-terminated ASCII text, so Latin-1 carries it unchanged to and from verify.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool TPasswordHash::verify(const QString& storedHash, const QString& password)
{
    if (!sodiumReady() || storedHash.isEmpty())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}
