#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// Unpacks a downloaded package and stages its files for the update. Nothing is
// staged unless the whole package verifies: the manifest's Ed25519 signature
// against the shipped public key, then every entry's size and SHA-256 against
// the manifest. Entries that are links, folders, or whose path would leave the
// installation or touch per-installation state are refused, and so is a
// package of a release older than the installed one.
class PackageStager
{
public:
    struct StagedFile
    {
        QString Path; // relative to the installation, '/' separators
        int Mode = 0644;
    };
    struct Staged
    {
        QString Stamp;
        QList<StagedFile> Files;
    };
    struct Callbacks
    {
        // The package is unpacked and verified; staging begins.
        std::function<void()> Verified;
        // index (from 1), count, entry name, relative path
        std::function<void(int, int, const QString&, const QString&)> File;
    };

    // `installedStamp`: the stamp of the release last installed by an update;
    // empty when the installation never had one.
    PackageStager(QByteArray publicKey, QString installedStamp);

    Result<Staged> stage(const QString& package, const QString& unpackFolder, const QString& stagingFolder,
                         const Callbacks& callbacks = {}) const;

private:
    QByteArray FPublicKey;
    QString FInstalledStamp;
};
