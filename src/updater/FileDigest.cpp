/*
 * Computes MD5 or SHA-256 digests through OpenSSL's EVP interface and returns them as upper-case
 * hex text. ofFile feeds the file in 1 MiB chunks, so a large file is never held whole in memory;
 * ofBytes hashes a buffer in one update.
 */
#include "updater/FileDigest.h"

#include "updater/TUpdateError.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {
struct Hasher
{
    // The context is freed by EVP_MD_CTX_free when the Hasher goes out of scope, on every return
    // path.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> Ctx{EVP_MD_CTX_new(), &EVP_MD_CTX_free};

    explicit Hasher(FileDigest::Kind kind)
    {
        EVP_DigestInit_ex(Ctx.get(), kind == FileDigest::Kind::Md5 ? EVP_md5() : EVP_sha256(), nullptr);
    }
    void add(const char* data, qsizetype size) { EVP_DigestUpdate(Ctx.get(), data, static_cast<size_t>(size)); }
    QByteArray hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(Ctx.get(), digest, &length);
        // length is the digest's byte count, 16 for MD5 or 32 for SHA-256, so the hex text is 32
        // or 64 characters.
        return QByteArray(reinterpret_cast<const char*>(digest), length).toHex().toUpper();
    }
};
} // namespace

Result<QByteArray> FileDigest::ofFile(const QString& path, Kind kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(int(TUpdateError::FileError),
                                           QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    Hasher hasher(kind);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        // A read error partway through fails the whole digest instead of returning a hash of
        // partial content.
        if (n < 0)
            return Result<QByteArray>::failure(int(TUpdateError::FileError),
                                               QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        // Zero means end of file; an empty file yields the digest of no input.
        if (n == 0)
            break;
        hasher.add(buffer.constData(), n);
    }
    return hasher.hex();
}

QByteArray FileDigest::ofBytes(const QByteArray& bytes, Kind kind)
{
    Hasher hasher(kind);
    hasher.add(bytes.constData(), bytes.size());
    return hasher.hex();
}
