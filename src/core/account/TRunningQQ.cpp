/*
 * Lists messenger accounts through a helper shared library. List resolves the library's
 * GetRuningQQ export, copies the buffer it returns, and Split breaks that text at '#'.
 */
#include "core/account/TRunningQQ.h"

#include "base/AppPaths.h"

#include <QLibrary>

namespace {
using GetRuningQQFunction = const char* (*)(int*);
}

QString TRunningQQ::defaultLibrary()
{
    return AppPaths::path(QStringLiteral("Resource/libdeskprobe.so"));
}

QStringList TRunningQQ::Split(const QByteArray& text)
{
    if (text.isEmpty())
        return {};
    QStringList accounts;
    // Empty parts are dropped, so "a##b#" gives "a" and "b". The bytes are read as Latin-1.
    for (const QByteArray& part : text.split('#'))
        if (!part.isEmpty())
            accounts << QString::fromLatin1(part);
    return accounts;
}

QStringList TRunningQQ::List(const QString& libraryFile)
{
    // Loaded once and kept: the buffer belongs to the library and is copied at once.
    static QLibrary library;
    if (library.fileName() != libraryFile) {
        library.unload();
        library.setFileName(libraryFile);
    }
    // resolve() loads the library on demand. A missing file or export gives null, and so an empty
    // list.
    const auto probe = reinterpret_cast<GetRuningQQFunction>(library.resolve("GetRuningQQ"));
    if (!probe)
        return {};
    int length = 0;
    const char* buffer = probe(&length);
    // The length the probe reports bounds the copy, so the buffer does not need a NUL at its end.
    if (!buffer || length <= 0)
        return {};
    return Split(QByteArray(buffer, length));
}
