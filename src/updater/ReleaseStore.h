#pragma once

#include "base/Result.h"
#include "updater/ReleaseManifest.h"

#include <QString>
#include <QStringList>

class Inventory;

// The update server's folder of releases:
//   current                the stamp of the release being served
//   <stamp>/manifest       the signed release manifest, manifest.sig its signature
//   <stamp>/files/...      the release's files
//   <stamp>/packages/*.7z  packages built for clients, reused for equal change sets
// A release is written under a temporary name and renamed into place, and
// "current" is replaced atomically, so a serving server never sees half of one.
class ReleaseStore
{
public:
    explicit ReleaseStore(QString root);

    // Makes `sourceDir` (an installation) the current release, signed with
    // `secretKey`; files of per-installation state are left out. When the
    // current release already has the same files, nothing is written.
    // Returns the stamp of the current release; `created` tells which case it was.
    Result<QString> publish(const QString& sourceDir, const QByteArray& secretKey, bool* created = nullptr);

    // The current stamp, empty when nothing was published yet.
    QString currentStamp() const;
    // The version the current release carries in its version file; empty without one.
    QString currentVersion() const;
    Result<ReleaseManifest> manifest(const QString& stamp) const;

    // Release files whose digest differs from the inventory's or that it
    // lacks; files the release does not list are ignored.
    static QStringList changedFiles(const ReleaseManifest& release, const Inventory& inventory);

    // The name of a package holding `paths` of the release (built on first use).
    Result<QString> package(const QString& stamp, const QStringList& paths);
    // The file of a package named by a client; fails for any other name.
    Result<QString> packagePath(const QString& name) const;

    // Releases kept after a publish: the new one and the one before it, whose
    // packages clients may still be downloading.
    static constexpr int KeptReleases = 2;

private:
    QString releaseDir(const QString& stamp) const;
    void pruneReleases() const;

    QString FRoot;
};
