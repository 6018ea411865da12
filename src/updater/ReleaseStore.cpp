/*
 * Keeps published releases under a root folder. Each release is a folder named by its stamp,
 * holding the release files under "files", the manifest text and its base64 signature, and a
 * "current" file names the latest one. publish describes a source folder and reuses the current
 * release when only the stamp would differ. Otherwise it builds the release in a ".partial"
 * folder, renames it into place, points "current" at it and prunes old releases. package builds
 * and caches a 7z archive of chosen files plus the signed manifest under the release's "packages"
 * folder, and packagePath maps such an archive name back to its file.
 */
#include "updater/ReleaseStore.h"

#include "base/AppPaths.h"

#include "updater/FileDigest.h"
#include "updater/Inventory.h"
#include "updater/PackageSignature.h"
#include "updater/SevenZip.h"
#include "updater/TUpdateError.h"
#include "updater/UpdateProtocol.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace {
const QString ManifestFile = QStringLiteral("manifest");
const QString SignatureFile = QStringLiteral("manifest.sig");

// One mutex shared by every ReleaseStore in the process serialises package building, so two
// requests for the same archive do not build it twice.
QMutex& packageMutex()
{
    static QMutex mutex;
    return mutex;
}

Status writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile replaces the target only on commit, so readers never see a half-written manifest,
    // signature or "current" file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(int(TUpdateError::FileError),
                               QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return {};
}

Result<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(int(TUpdateError::FileError),
                                           QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

int modeOf(const QFileInfo& fi)
{
    // Only the owner execute bit is recorded: such files get 0755, and every other file gets 0644
    // whatever its other bits.
    return fi.permission(QFile::ExeOwner) ? 0755 : 0644;
}

// The content of a release without its stamp, to see whether it changed.
QByteArray filesKey(const ReleaseManifest& m)
{
    // Works on a copy, so the caller's stamp is untouched. Two manifests with the same paths,
    // sizes, digests and modes give equal keys.
    ReleaseManifest copy = m;
    copy.Stamp.clear();
    return copy.toText();
}

Result<ReleaseManifest> describe(const QString& sourceDir)
{
    ReleaseManifest m;
    // Absolute, so that relative file paths come out right for a relative folder.
    const QDir root(QFileInfo(sourceDir).absoluteFilePath());
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext()) {
        it.next();
        const QString rel = root.relativeFilePath(it.filePath());
        // Symlinks and excluded paths are skipped silently, while an unsafe name fails the whole
        // publish.
        if (it.fileInfo().isSymLink() || Inventory::isExcluded(rel))
            continue;
        // A tab would split the manifest line, and a leading '@' could clash with the reserved
        // package entry names.
        if (!ReleaseManifest::isSafeRelativePath(rel) || rel.contains(QLatin1Char('\t')) ||
            rel.startsWith(QLatin1Char('@')))
            return Result<ReleaseManifest>::failure(int(TUpdateError::BadManifest),
                                                    QStringLiteral("file name not allowed in a release: %1").arg(rel));
        paths.append(rel);
    }
    // Sorting makes the manifest text, and so filesKey and the content hash, independent of
    // directory iteration order.
    paths.sort();
    for (const QString& rel : std::as_const(paths)) {
        const QString full = root.filePath(rel);
        auto sha = FileDigest::ofFile(full, FileDigest::Kind::Sha256);
        auto md5 = FileDigest::ofFile(full, FileDigest::Kind::Md5);
        // Reports whichever digest failed, with the SHA-256 error taking precedence.
        if (!sha || !md5)
            return Result<ReleaseManifest>::failure(int(TUpdateError::FileError), sha ? md5.message() : sha.message());
        const QFileInfo fi(full);
        m.Files.append({rel, fi.size(), sha.value(), md5.value(), modeOf(fi)});
    }
    m.rebuildIndex();
    return m;
}

// A hard link where the file system allows it, else a copy.
bool linkOrCopy(const QString& from, const QString& to)
{
    // A hard link shares the file's data without copying it. When link fails, for example across
    // file systems, a copy is tried instead.
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(from, to);
}
} // namespace

ReleaseStore::ReleaseStore(QString root) : FRoot(std::move(root)) {}

QString ReleaseStore::releaseDir(const QString& stamp) const
{
    return QDir(FRoot).filePath(stamp);
}

QString ReleaseStore::currentVersion() const
{
    const QString stamp = currentStamp();
    if (stamp.isEmpty())
        return QString();
    // Reads at most 64 bytes of the first line of the version file inside the current release's
    // "files" folder.
    QFile file(QDir(releaseDir(stamp)).filePath(QStringLiteral("files/") + InstallPath::VersionFile));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readLine(64)).trimmed();
}

QString ReleaseStore::currentStamp() const
{
    auto text = readFile(QDir(FRoot).filePath(QStringLiteral("current")));
    return text ? QString::fromUtf8(text.value().trimmed()) : QString();
}

Result<ReleaseManifest> ReleaseStore::manifest(const QString& stamp) const
{
    // The stamp must pass UpdateProtocol::isPlainFileName before it is joined to the root folder.
    if (!UpdateProtocol::isPlainFileName(stamp))
        return Result<ReleaseManifest>::failure(int(TUpdateError::NoRelease), QStringLiteral("invalid release stamp"));
    auto text = readFile(QDir(releaseDir(stamp)).filePath(ManifestFile));
    if (!text)
        return Result<ReleaseManifest>::failure(text.code(), text.message());
    return ReleaseManifest::parse(text.value());
}

Result<QString> ReleaseStore::publish(const QString& sourceDir, const QByteArray& secretKey, bool* created)
{
    using R = Result<QString>;
    // Reset first, so that every early return reports false.
    if (created)
        *created = false;
    if (!QFileInfo(sourceDir).isDir())
        return R::failure(int(TUpdateError::FileError), QStringLiteral("%1 is not a folder").arg(sourceDir));
    auto described = describe(sourceDir);
    if (!described)
        return R::failure(described.code(), described.message());
    ReleaseManifest release = described.value();

    const QString current = currentStamp();
    if (!current.isEmpty()) {
        // An unreadable current manifest is not an error; a new release is simply published.
        auto old = manifest(current);
        // When the content is unchanged, the existing stamp is returned with *created left false,
        // so publishing the same folder again creates nothing.
        if (old && filesKey(old.value()) == filesKey(release))
            return current;
    }

    // The stamp is the UTC time as 17 digits, a '-', and the first 8 hex digits of the SHA-256 of
    // the stamp-less manifest text. This makes stamps sort by time and lets stampTime accept them.
    const QByteArray contentHash = QCryptographicHash::hash(filesKey(release), QCryptographicHash::Sha256).toHex();
    release.Stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('-') +
                    QString::fromLatin1(contentHash.left(8));
    const QString finalDir = releaseDir(release.Stamp);
    const QString workDir = finalDir + QStringLiteral(".partial");
    // Removes a leftover from an interrupted publish under the same stamp.
    QDir(workDir).removeRecursively();
    const QDir files(QDir(workDir).filePath(QStringLiteral("files")));
    for (const ReleaseManifest::File& f : std::as_const(release.Files)) {
        const QString target = files.filePath(f.Path);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(QDir(sourceDir).filePath(f.Path), target))
            return R::failure(int(TUpdateError::FileError),
                              QStringLiteral("cannot copy %1 into the release").arg(f.Path));
    }
    const QByteArray text = release.toText();
    if (Status s = writeFile(QDir(workDir).filePath(ManifestFile), text); !s)
        return R::failure(s.code(), s.message());
    // The signature covers exactly the manifest bytes written above; clients verify those bytes
    // before parsing them.
    const QByteArray signature = PackageSignature::sign(text, secretKey).toBase64() + '\n';
    if (Status s = writeFile(QDir(workDir).filePath(SignatureFile), signature); !s)
        return R::failure(s.code(), s.message());
    // The release appears under its final name only once its files, manifest and signature are all
    // in place.
    if (!QDir().rename(workDir, finalDir))
        return R::failure(int(TUpdateError::FileError),
                          QStringLiteral("cannot move the release into %1").arg(finalDir));
    // "current" is switched only after the rename, so it never names an incomplete release.
    if (Status s = writeFile(QDir(FRoot).filePath(QStringLiteral("current")), release.Stamp.toUtf8() + '\n'); !s)
        return R::failure(s.code(), s.message());
    if (created)
        *created = true;
    pruneReleases();
    return release.Stamp;
}

void ReleaseStore::pruneReleases() const
{
    // Stamps begin with their UTC time, so names sort by age.
    QStringList stamps = QDir(FRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    const QString current = currentStamp();
    // Leftover ".partial" folders are neither counted nor removed.
    stamps.removeIf([](const QString& s) { return s.endsWith(QLatin1String(".partial")); });
    // Takes stamps from the oldest end until KeptReleases remain in the list, deleting each one
    // unless it is the current release. With KeptReleases + 2 folders, the two oldest are taken.
    while (stamps.size() > KeptReleases) {
        const QString oldest = stamps.takeFirst();
        if (oldest != current)
            QDir(releaseDir(oldest)).removeRecursively();
    }
}

QStringList ReleaseStore::changedFiles(const ReleaseManifest& release, const Inventory& inventory)
{
    QHash<QString, QByteArray> installed;
    for (const Inventory::Entry& e : inventory.entries())
        installed.insert(e.Path, e.Md5);
    QStringList changed;
    for (const ReleaseManifest::File& f : release.Files) {
        const auto it = installed.constFind(f.Path);
        // A file counts as changed when the inventory lacks it or its MD5 differs, compared
        // without regard to case. Installed files that are absent from the release are not listed.
        if (it == installed.constEnd() || it->compare(f.Md5, Qt::CaseInsensitive) != 0)
            changed.append(f.Path);
    }
    return changed;
}

Result<QString> ReleaseStore::package(const QString& stamp, const QStringList& paths)
{
    using R = Result<QString>;
    // Sorting makes the archive name independent of request order: the same set of paths gives the
    // same 16-hex-digit hash, and so the same cached archive.
    QStringList sorted = paths;
    sorted.sort();
    const QByteArray setHash =
        QCryptographicHash::hash(sorted.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
    const QString name = stamp + QLatin1Char('_') + QString::fromLatin1(setHash.left(16)) + QStringLiteral(".7z");
    const QDir release(releaseDir(stamp));
    const QString packages = release.filePath(QStringLiteral("packages"));
    const QString archive = QDir(packages).filePath(name);

    // Held until return, across both the existence check and the build, so a concurrent call for
    // the same name waits and then finds the finished archive.
    QMutexLocker lock(&packageMutex());
    if (QFileInfo::exists(archive))
        return name;
    QDir().mkpath(packages);
    // Entries are flat: the package holds each file under its path with
    // "‰" for '/', plus the signed manifest.
    QTemporaryDir flat(QDir(packages).filePath(QStringLiteral("build-XXXXXX")));
    if (!flat.isValid())
        return R::failure(int(TUpdateError::FileError),
                          QStringLiteral("cannot create a build folder in %1").arg(packages));
    QStringList entries;
    const QDir files(release.filePath(QStringLiteral("files")));
    for (const QString& path : std::as_const(sorted)) {
        const QString entry = ReleaseManifest::toEntryName(path);
        // Each file is placed under its flat entry name, so "bin/tool" becomes "bin‰tool".
        if (!linkOrCopy(files.filePath(path), QDir(flat.path()).filePath(entry)))
            return R::failure(int(TUpdateError::FileError), QStringLiteral("release file %1 is missing").arg(path));
        entries.append(entry);
    }
    for (const QString& f : {ManifestFile, SignatureFile}) {
        const QString entry = f == ManifestFile ? ReleaseManifest::manifestEntry() : ReleaseManifest::signatureEntry();
        if (!linkOrCopy(release.filePath(f), QDir(flat.path()).filePath(entry)))
            return R::failure(int(TUpdateError::BadManifest),
                              QStringLiteral("release %1 has no signed manifest").arg(stamp));
        entries.append(entry);
    }
    // The archive is built inside the temporary folder and renamed afterwards, so the final name
    // only ever refers to a complete package.
    const QString partial = QDir(flat.path()).filePath(QStringLiteral("package.7z"));
    if (Status s = SevenZip::create(partial, flat.path(), entries); !s)
        return R::failure(s.code(), s.message());
    if (!QFile::rename(partial, archive))
        return R::failure(int(TUpdateError::FileError), QStringLiteral("cannot store package %1").arg(name));
    return name;
}

Result<QString> ReleaseStore::packagePath(const QString& name) const
{
    using R = Result<QString>;
    // Splits at the last '_', so the stamp is everything before it. "<stamp>_<hash>.7z" maps to
    // the same name inside the packages folder of releaseDir(<stamp>).
    const qsizetype sep = name.lastIndexOf(QLatin1Char('_'));
    // The name must be a plain file name, end in ".7z", and have a non-empty part before its last
    // '_'.
    if (!UpdateProtocol::isPlainFileName(name) || !name.endsWith(QLatin1String(".7z")) || sep <= 0)
        return R::failure(int(TUpdateError::NoRelease), QStringLiteral("no such package: %1").arg(name));
    const QString path = QDir(releaseDir(name.left(sep))).filePath(QStringLiteral("packages/") + name);
    if (!QFileInfo(path).isFile())
        return R::failure(int(TUpdateError::NoRelease), QStringLiteral("no such package: %1").arg(name));
    return path;
}
