/*
 * Generates Ed25519 key pairs with libsodium, stores each key as one base64 line in its own file,
 * and makes and checks detached signatures over arbitrary bytes. The functions that call into
 * libsodium first run a one-time initialisation. Reading a key file checks only that the decoded
 * bytes have the length of the expected key kind, so a public key file given where a secret key is
 * wanted is refused.
 */
#include "updater/PackageSignature.h"

#include "updater/TUpdateError.h"

#include <QFile>
#include <QSaveFile>
#include <sodium.h>

namespace {
void ensureSodium()
{
    // The function-local static makes sodium_init run once per process, on the first call; every
    // later call does nothing.
    static const bool ready = sodium_init() >= 0;
    Q_UNUSED(ready);
}

Status writeKeyFile(const QString& path, const QByteArray& key, QFile::Permissions permissions)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier key file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(int(TUpdateError::FileError),
                               QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // Restrict before any key byte is written.
    file.setPermissions(permissions);
    file.write(key.toBase64() + '\n');
    // commit also fails when the write above failed, because QSaveFile remembers write errors
    // until then.
    if (!file.commit())
        return Status::failure(int(TUpdateError::FileError),
                               QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return {};
}

Result<QByteArray> readKeyFile(const QString& path, qsizetype expectedSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(int(TUpdateError::FileError),
                                           QStringLiteral("cannot read key %1: %2").arg(path, file.errorString()));
    // Reads at most 4096 bytes and trims surrounding whitespace, such as the trailing newline,
    // before decoding. An Ed25519 key is 32 (public) or 64 (secret) bytes, so its base64 line is
    // far shorter than that limit.
    const QByteArray key = QByteArray::fromBase64(file.read(4096).trimmed());
    // Bad base64 or a key of the other kind decodes to the wrong length and is refused as BadKey.
    // For example, a .pub file (32 bytes) passed to readSecretKey (which expects 64) fails here.
    if (key.size() != expectedSize)
        return Result<QByteArray>::failure(int(TUpdateError::BadKey),
                                           QStringLiteral("%1 is not an Ed25519 key file").arg(path));
    return key;
}
} // namespace

PackageSignature::KeyPair PackageSignature::generate()
{
    ensureSodium();
    KeyPair keys;
    keys.PublicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.SecretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.PublicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.SecretKey.data()));
    return keys;
}

Status PackageSignature::writeKeyPair(const KeyPair& keys, const QString& prefix)
{
    // The secret key is written first and readable by its owner only; if that write fails, no .pub
    // file is written. The public key file is also readable by group and others.
    const Status s =
        writeKeyFile(prefix + QStringLiteral(".sec"), keys.SecretKey, QFile::ReadOwner | QFile::WriteOwner);
    if (!s)
        return s;
    return writeKeyFile(prefix + QStringLiteral(".pub"), keys.PublicKey,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

Result<QByteArray> PackageSignature::readPublicKey(const QString& path)
{
    return readKeyFile(path, crypto_sign_PUBLICKEYBYTES);
}

Result<QByteArray> PackageSignature::readSecretKey(const QString& path)
{
    return readKeyFile(path, crypto_sign_SECRETKEYBYTES);
}

QByteArray PackageSignature::sign(const QByteArray& message, const QByteArray& secretKey)
{
    ensureSodium();
    // Preallocated to crypto_sign_BYTES (64), because crypto_sign_detached writes the signature
    // into this buffer. The null length pointer skips reporting the signature's size.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

bool PackageSignature::verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    ensureSodium();
    // Wrong lengths are rejected before libsodium reads fixed-size buffers from these pointers. A
    // signature whose base64 failed to decode upstream therefore just yields false.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // crypto_sign_verify_detached returns 0 only when the signature matches the message and key.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}
