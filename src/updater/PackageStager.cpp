/*
 * Stages a downloaded 7z package in three passes. The archive listing is checked before
 * extraction. The extracted folder is then checked against that listing and against a manifest
 * whose signature verifies with the configured public key. Only when every file passes are the
 * files moved into the staging folder under their real relative paths. Entry names are flat and
 * are decoded back to relative paths for every check. The installed release stamp blocks packages
 * whose stamp time is older, and every failure is reported through refuse.
 */
#include "updater/PackageStager.h"

#include "updater/FileDigest.h"
#include "updater/Inventory.h"
#include "updater/PackageSignature.h"
#include "updater/ReleaseManifest.h"
#include "updater/SevenZip.h"
#include "updater/TUpdateError.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {
using R = Result<PackageStager::Staged>;

// Every failure in stage goes through here, so callers see BadPackage whatever failed underneath,
// including file errors and listing errors. Only the original message is kept.
R refuse(const QString& message)
{
    return R::failure(int(TUpdateError::BadPackage), message);
}

bool isManifestEntry(const QString& name)
{
    return name == ReleaseManifest::manifestEntry() || name == ReleaseManifest::signatureEntry();
}

// Converts a Unix mode to Qt permissions bit by bit, then forces owner read/write on. For example,
// 0555 becomes read/exec for owner, group and other, plus owner write and the matching User
// read/write/exec bits. ExeUser follows the owner execute bit.
QFile::Permissions permissionsOf(int mode)
{
    QFile::Permissions p;
    const std::pair<int, QFile::Permission> bits[] = {
        {0400, QFile::ReadOwner}, {0200, QFile::WriteOwner}, {0100, QFile::ExeOwner},
        {0040, QFile::ReadGroup}, {0020, QFile::WriteGroup}, {0010, QFile::ExeGroup},
        {0004, QFile::ReadOther}, {0002, QFile::WriteOther}, {0001, QFile::ExeOther},
    };
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            p |= permission;
    // The owner must be able to replace the file at the next update.
    return p | QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
           ((mode & 0100) ? QFile::ExeUser : QFile::Permissions());
}

// Checks the archive's own listing before anything is written.
Result<QSet<QString>> checkListing(const QString& package)
{
    using L = Result<QSet<QString>>;
    // The listing is read from the archive without extracting it. A listing failure keeps its code
    // here, but stage reports it as BadPackage.
    auto entries = SevenZip::list(package);
    if (!entries)
        return L::failure(entries.code(), entries.message());
    QSet<QString> names;
    for (const SevenZip::Entry& e : entries.value()) {
        if (e.IsLink)
            return L::failure(int(TUpdateError::BadPackage), QStringLiteral("package entry %1 is a link").arg(e.Path));
        // Package entries are flat, so a folder entry, or a real '/' or '\\' in a name, does not
        // match how packages are built and is refused.
        if (e.IsFolder || e.Path.contains(QLatin1Char('/')) || e.Path.contains(QLatin1Char('\\')))
            return L::failure(int(TUpdateError::BadPackage),
                              QStringLiteral("package entry %1 is not a plain file").arg(e.Path));
        // The two reserved manifest entries are exempt. Every other name is decoded, for example
        // "bin‰app" to "bin/app", and must stay inside the installation.
        if (!isManifestEntry(e.Path) && !ReleaseManifest::isSafeRelativePath(ReleaseManifest::fromEntryName(e.Path)))
            return L::failure(int(TUpdateError::BadPackage),
                              QStringLiteral("package entry %1 leaves the installation folder").arg(e.Path));
        names.insert(e.Path);
    }
    return names;
}

Result<ReleaseManifest> verifiedManifest(const QDir& unpacked, const QByteArray& publicKey)
{
    using M = Result<ReleaseManifest>;
    QFile text(unpacked.filePath(ReleaseManifest::manifestEntry()));
    QFile signature(unpacked.filePath(ReleaseManifest::signatureEntry()));
    // Both reserved entries must exist; a package missing either one is treated as unsigned.
    if (!text.open(QIODevice::ReadOnly) || !signature.open(QIODevice::ReadOnly))
        return M::failure(int(TUpdateError::BadPackage), QStringLiteral("package is not signed"));
    const QByteArray manifestText = text.readAll();
    // The signature covers the exact manifest bytes as read, so it is checked before parsing. Bad
    // base64 decodes to a wrong length, and verify then returns false.
    if (!PackageSignature::verify(manifestText, QByteArray::fromBase64(signature.readAll().trimmed()), publicKey))
        return M::failure(int(TUpdateError::BadPackage), QStringLiteral("package signature does not verify"));
    return ReleaseManifest::parse(manifestText);
}
} // namespace

PackageStager::PackageStager(QByteArray publicKey, QString installedStamp)
    : FPublicKey(std::move(publicKey)), FInstalledStamp(std::move(installedStamp))
{
}

Result<PackageStager::Staged> PackageStager::stage(const QString& package, const QString& unpackFolder,
                                                   const QString& stagingFolder, const Callbacks& callbacks) const
{
    // Without a key no package could verify, so this refuses before touching the disk.
    if (FPublicKey.isEmpty())
        return refuse(QStringLiteral("no public key to verify packages with"));
    auto listed = checkListing(package);
    if (!listed)
        return refuse(listed.message());

    QDir unpacked(unpackFolder);
    // Clears leftovers from an earlier run, so that only files from this archive are found when
    // the folder is scanned below.
    unpacked.removeRecursively();
    if (!QDir().mkpath(unpackFolder))
        return refuse(QStringLiteral("cannot create %1").arg(unpackFolder));
    if (Status s = SevenZip::extract(package, unpackFolder); !s)
        return refuse(s.message());

    auto manifest = verifiedManifest(unpacked, FPublicKey);
    if (!manifest)
        return refuse(manifest.message());
    // A replayed older release would bring back what a later one fixed. An
    // unreadable record of the installed release cannot block every update.
    const QString installedTime = ReleaseManifest::stampTime(FInstalledStamp);
    // Stamp times are 17-digit strings of equal length, so string order is time order. An
    // installed stamp with no readable time gives an empty string and skips this check. A package
    // stamp with no readable time gives an empty string, which sorts before any time and is
    // refused.
    if (!installedTime.isEmpty() && ReleaseManifest::stampTime(manifest->Stamp) < installedTime)
        return refuse(QStringLiteral("package release %1 is older than the installed release %2")
                          .arg(manifest->Stamp, FInstalledStamp));

    // Verify everything before the first file is staged.
    const QFileInfoList extracted =
        unpacked.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QList<std::pair<QString, const ReleaseManifest::File*>> files;
    for (const QFileInfo& fi : extracted) {
        const QString entry = fi.fileName();
        if (fi.isSymLink() || !fi.isFile())
            return refuse(QStringLiteral("package entry %1 is not a plain file").arg(entry));
        // Refuses any extracted name that differs from the names checked in the listing pass.
        if (!listed->contains(entry))
            return refuse(QStringLiteral("package entry %1 was not in the archive's listing").arg(entry));
        if (isManifestEntry(entry))
            continue;
        const QString path = ReleaseManifest::fromEntryName(entry);
        // The path is checked again on the extracted name, and also against Inventory::isExcluded,
        // which the listing pass does not apply.
        if (!ReleaseManifest::isSafeRelativePath(path) || Inventory::isExcluded(path))
            return refuse(QStringLiteral("package entry %1 may not be replaced by an update").arg(entry));
        // Each file on disk must be described by the signed manifest. Manifest files absent from
        // the package are allowed, since a package may carry only some of a release's files.
        const ReleaseManifest::File* expected = manifest->find(path);
        if (!expected)
            return refuse(QStringLiteral("package entry %1 is not listed in the signed manifest").arg(path));
        auto sha = FileDigest::ofFile(fi.filePath(), FileDigest::Kind::Sha256);
        if (!sha)
            return refuse(sha.message());
        // Size and SHA-256 must both match the manifest. The digest is compared byte for byte with
        // the manifest's value.
        if (fi.size() != expected->Size || sha.value() != expected->Sha256)
            return refuse(QStringLiteral("package entry %1 does not match its digest").arg(path));
        files.append({entry, expected});
    }

    // Runs once, only after every entry has passed; nothing has been staged yet at this point.
    if (callbacks.Verified)
        callbacks.Verified();
    QDir staging(stagingFolder);
    staging.removeRecursively();
    Staged staged;
    staged.Stamp = manifest->Stamp;
    int index = 0;
    // Files are moved, not copied, from the unpack folder to their nested path under staging. A
    // failure midway leaves the earlier files staged and returns a refusal.
    for (const auto& [entry, file] : files) {
        const QString target = staging.filePath(file->Path);
        if (callbacks.File)
            callbacks.File(++index, static_cast<int>(files.size()), entry, file->Path);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::rename(unpacked.filePath(entry), target))
            return refuse(QStringLiteral("cannot stage %1").arg(file->Path));
        // Permissions come from the mode in the signed manifest, not from the archive.
        QFile::setPermissions(target, permissionsOf(file->Mode));
        staged.Files.append({file->Path, file->Mode});
    }
    return staged;
}
