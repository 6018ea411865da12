#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

// Streaming digests of file contents (OpenSSL), as upper-case hexadecimal text.
namespace FileDigest {

enum class Kind
{
    Md5,
    Sha256
};

Result<QByteArray> ofFile(const QString& path, Kind kind);
QByteArray ofBytes(const QByteArray& bytes, Kind kind);

} // namespace FileDigest
