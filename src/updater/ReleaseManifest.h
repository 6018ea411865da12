#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The signed description of one release: its stamp and, for every file, the
// path relative to the installation, size, SHA-256, MD5 and file mode. The
// server compares inventories against it; every package carries it with its
// signature so that the client can verify each entry before applying.
class ReleaseManifest
{
public:
    static constexpr int FormatVersion = 1;

    struct File
    {
        QString Path;
        qint64 Size = 0;
        QByteArray Sha256;
        QByteArray Md5;
        int Mode = 0644;
    };

    // Reserved package entries that carry the manifest and its signature.
    static QString manifestEntry() { return QStringLiteral("@TorvaneManifest"); }
    static QString signatureEntry() { return QStringLiteral("@TorvaneManifest.sig"); }

    // A relative path that stays inside its folder: not absolute, no empty,
    // "." or ".." segment, no back-slash or control character.
    static bool isSafeRelativePath(const QString& path);
    // Package entries are flat: '/' is stored as "‰".
    static QString toEntryName(const QString& path);
    static QString fromEntryName(const QString& entry);

    // The time a stamp begins with (UTC, "yyyyMMddHHmmsszzz"), which orders
    // releases by age; empty for a stamp that does not begin with one.
    static QString stampTime(const QString& stamp);

    static Result<ReleaseManifest> parse(const QByteArray& text);
    QByteArray toText() const;

    QString Stamp;
    QList<File> Files;

    // Lookup by path; call rebuildIndex() after changing Files.
    const File* find(const QString& path) const;
    void rebuildIndex();

private:
    QHash<QString, qsizetype> FIndex;
};
