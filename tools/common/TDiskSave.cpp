/*
 * Writes a byte array to a path in one of five ways chosen by TMode: a truncating rewrite, a
 * rename swap through a moved-aside old file, a QSaveFile commit, delete then create, or a rewrite
 * in paused chunks. ModeOf maps the command-line mode names to TMode, and Save dispatches to the
 * helper for that mode. On failure each path returns code 1 with a message naming the file and the
 * cause; success is a default Status.
 */
#include "TDiskSave.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace {
// slow-chunked splits the content into this many pieces and sleeps this many milliseconds before
// each piece after the first.
constexpr int Chunks = 4;
constexpr int ChunkPauseMs = 300;

Status failed(const QString& path, const QString& what)
{
    return Status::failure(1, QStringLiteral("Cannot save %1: %2").arg(path, what));
}

Status writeWhole(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A write that stores fewer bytes than the content fails just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return failed(path, file.errorString());
    return {};
}

Status officeRename(const QString& path, const QByteArray& content)
{
    const QFileInfo info(path);
    // For report.txt the new content goes to ~$report.txt.tmp and the old file is parked as
    // ~report.txt.old, both in the same directory.
    const QString fresh = info.dir().filePath(QStringLiteral("~$%1.tmp").arg(info.fileName()));
    const QString old = info.dir().filePath(QStringLiteral("~%1.old").arg(info.fileName()));
    if (Status s = writeWhole(fresh, content); !s)
        return s;
    // A leftover .old file is removed first so moving the old file aside does not meet it; the
    // move aside happens only when the target exists, so a first save skips it.
    QFile::remove(old);
    if (info.exists() && !QFile::rename(path, old))
        return failed(path, QStringLiteral("the old file cannot be moved aside"));
    if (!QFile::rename(fresh, path))
        return failed(path, QStringLiteral("the new file cannot be moved in"));
    QFile::remove(old);
    return {};
}

Status tempRename(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the target as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return failed(path, file.errorString());
    return {};
}

Status slowChunked(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed(path, file.errorString());
    // The chunk size rounds up so at most Chunks pieces cover the content: 10 bytes give chunk 3
    // and pieces of 3, 3, 3 and 1; empty content skips the loop and leaves an empty file.
    const qsizetype chunk = (content.size() + Chunks - 1) / Chunks;
    for (qsizetype at = 0; at < content.size(); at += chunk) {
        if (at > 0)
            QThread::msleep(ChunkPauseMs);
        const QByteArray part = content.mid(at, chunk);
        // Each piece is flushed so it reaches the file before the next pause.
        if (file.write(part) != part.size() || !file.flush())
            return failed(path, file.errorString());
    }
    return {};
}
} // namespace

std::optional<TDiskSave::TMode> TDiskSave::ModeOf(const QString& name)
{
    if (name == QLatin1String("in-place"))
        return TMode::InPlace;
    if (name == QLatin1String("office-rename"))
        return TMode::OfficeRename;
    if (name == QLatin1String("temp-rename"))
        return TMode::TempRename;
    if (name == QLatin1String("delete-recreate"))
        return TMode::DeleteRecreate;
    if (name == QLatin1String("slow-chunked"))
        return TMode::SlowChunked;
    return std::nullopt;
}

Status TDiskSave::Save(const QString& path, const QByteArray& content, TMode mode)
{
    switch (mode) {
    case TMode::InPlace:
        return writeWhole(path, content);
    case TMode::OfficeRename:
        return officeRename(path, content);
    case TMode::TempRename:
        return tempRename(path, content);
    case TMode::DeleteRecreate:
        // A missing file is not an error here; only a file that exists and cannot be removed
        // fails.
        if (QFile::exists(path) && !QFile::remove(path))
            return failed(path, QStringLiteral("the file cannot be deleted"));
        return writeWhole(path, content);
    case TMode::SlowChunked:
        return slowChunked(path, content);
    }
    // Reached only for a TMode value outside the listed enumerators.
    return failed(path, QStringLiteral("unknown save mode"));
}
