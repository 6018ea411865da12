#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The list of installed files with their MD5 digests that the client sends
// with every check ("FileList_Cli.dat"): one "relative path=MD5" line per file,
// CR LF ended, paths relative to the installation with '/' separators. Files
// holding per-installation state are left out, so an update never replaces them.
class Inventory
{
public:
    struct Entry
    {
        QString Path;
        QByteArray Md5;
    };

    // True for relative paths that never take part in an update.
    static bool isExcluded(const QString& relativePath);

    // Lists every regular file below installDir, recursively; `onFile` sees
    // each relative path before it is digested. A file that cannot be read is
    // left out and named in unreadable(): the server then counts it as changed
    // and the update replaces it.
    static Inventory scan(const QString& installDir, const std::function<void(const QString&)>& onFile = {});
    // Reads the wire text; lines that are not "path=digest" are an error.
    static Result<Inventory> parse(const QByteArray& text);

    QByteArray toText() const;
    const QList<Entry>& entries() const { return FEntries; }
    // Files scan() could not read, each with the reason.
    const QStringList& unreadable() const { return FUnreadable; }
    bool isEmpty() const { return FEntries.isEmpty(); }
    void add(const QString& path, const QByteArray& md5) { FEntries.append({path, md5}); }

private:
    QList<Entry> FEntries;
    QStringList FUnreadable;
};
