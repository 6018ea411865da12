#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

// Ed25519 signatures (libsodium) over release manifests, and the key files
// that hold them: one line of base64 each; the secret key file is mode 0600.
namespace PackageSignature {

struct KeyPair
{
    QByteArray PublicKey;
    QByteArray SecretKey;
};

KeyPair generate();
// Writes PREFIX.pub and PREFIX.sec.
Status writeKeyPair(const KeyPair& keys, const QString& prefix);
Result<QByteArray> readPublicKey(const QString& path);
Result<QByteArray> readSecretKey(const QString& path);

QByteArray sign(const QByteArray& message, const QByteArray& secretKey);
bool verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

} // namespace PackageSignature
