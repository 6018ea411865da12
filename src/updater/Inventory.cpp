/*
 * Builds, reads and writes the list of installed files with their MD5 digests. scan walks the
 * installation, drops excluded files and symbolic links, sorts the rest and digests each; parse
 * reads the same line format back, and toText writes it. Exclusion checks three lists in turn,
 * each ignoring letter case: folder fragments anywhere in the path, whole relative paths, and bare
 * file names.
 */
#include "updater/Inventory.h"

#include "updater/FileDigest.h"
#include "updater/TUpdateError.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
// Folders of per-installation state, matched anywhere in the path. The
// updater's own download folder is left out as well: it only holds packages.
const QStringList ExcludedFragments = {
    QStringLiteral("Language/"),
    QStringLiteral("TempFolder/"),
    QStringLiteral("Resource/Layout/"),
    QStringLiteral("Resource/NavigatePictures/"),
    QStringLiteral("Resource/TilePictures/"),
    QStringLiteral("Assistant/Upgrade/Update/"),
    QStringLiteral("Assistant/Upgrade/Temp/"),
    QStringLiteral("Assistant/Upgrade/Archive/"),
};

// Compared with the whole relative path, so the same names elsewhere in the tree are not excluded.
const QStringList ExcludedPaths = {
    QStringLiteral("Resource/history.dat"),
    QStringLiteral("Resource/TileManage.ini"),
    QStringLiteral("Resource/SoftConfig.ini"),
    QStringLiteral("Assistant/OrlanCAD/DrawSystem/cadprobe.txt"),
    QStringLiteral("Assistant/OrlanCAD/DrawSystem/cadlink.ini"),
    QStringLiteral("Assistant/OrlanCAD/MarkSystem/cadlink.ini"),
    QStringLiteral("Assistant/Upgrade/Config/cliConfig.ini"),
    // The stamp the version check stored: state of this installation, like the files above.
    QStringLiteral("Assistant/Upgrade/Sync.dat"),
};

// Matched on the last path segment, so these names are excluded in any folder.
const QStringList ExcludedNames = {
    QStringLiteral("bugreport.txt"),
    QStringLiteral("Pelmora.drc"),
    QStringLiteral("Pelmora.map"),
};

// MD5 in hex is exactly 32 characters; either letter case passes.
bool isDigest(const QByteArray& text)
{
    if (text.size() != 32)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}
} // namespace

bool Inventory::isExcluded(const QString& relativePath)
{
    for (const QString& fragment : ExcludedFragments)
        if (relativePath.contains(fragment, Qt::CaseInsensitive))
            return true;
    for (const QString& path : ExcludedPaths)
        if (relativePath.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    // section(-1) gives the text after the last '/', or the whole path for a file at the top
    // level.
    const QString name = relativePath.section(QLatin1Char('/'), -1);
    for (const QString& excluded : ExcludedNames)
        if (name.compare(excluded, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Inventory Inventory::scan(const QString& installDir, const std::function<void(const QString&)>& onFile)
{
    Inventory inventory;
    // The root is made absolute so relativeFilePath yields paths such as Resource/x.ini however
    // installDir was written.
    const QDir root(QFileInfo(installDir).absoluteFilePath());
    QStringList paths;
    // QDir::Hidden lists hidden files too; directories themselves are never listed.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            continue;
        const QString relative = root.relativeFilePath(it.filePath());
        if (!isExcluded(relative))
            paths.append(relative);
    }
    // Sorting makes the order independent of how the file system enumerates, so two scans of the
    // same tree give the same text.
    paths.sort();
    for (const QString& relative : paths) {
        if (onFile)
            onFile(relative);
        auto md5 = FileDigest::ofFile(root.filePath(relative), FileDigest::Kind::Md5);
        // A failed digest adds no entry; its message goes to FUnreadable instead.
        if (md5)
            inventory.add(relative, md5.value());
        else
            inventory.FUnreadable.append(md5.message());
    }
    return inventory;
}

Result<Inventory> Inventory::parse(const QByteArray& text)
{
    Inventory inventory;
    const QList<QByteArray> lines = text.split('\n');
    // Splitting on LF and chopping a CR accepts both LF and CR LF text; skipping blank lines means
    // the final CR LF from toText causes no error.
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Paths may hold '='; the digest never does.
        const qsizetype eq = line.lastIndexOf('=');
        // The digest is upper-cased so lower-case input matches scanned digests; for a line
        // x=y.dll=<32 hex digits> the path is x=y.dll.
        const QByteArray md5 = eq < 0 ? QByteArray() : line.mid(eq + 1).toUpper();
        // eq <= 0 also rejects a line that starts with '=', which would give an empty path; one
        // bad line fails the whole parse.
        if (eq <= 0 || !isDigest(md5))
            return Result<Inventory>::failure(
                int(TUpdateError::BadInventory),
                QStringLiteral("malformed inventory line: %1").arg(QString::fromUtf8(line.left(200))));
        inventory.add(QString::fromUtf8(line.left(eq)), md5);
    }
    return inventory;
}

QByteArray Inventory::toText() const
{
    QByteArray text;
    for (const Entry& e : FEntries)
        text += e.Path.toUtf8() + '=' + e.Md5 + "\r\n";
    return text;
}
