/*
 * Builds the local names under which stored attachments are opened, and checks whether such a file
 * is held open. A stored name is cut to its last path part. LoadedName then inserts the record key
 * before the extension, and the stored type too when it differs.
 */
#include "sheets/AttachmentFiles.h"

#include "base/AppPaths.h"
#include "files/TLocalNames.h"
#include "platform/OpenFiles.h"

#include <QDir>
#include <QFileInfo>

namespace AttachmentFiles {
namespace {
// The extension with its dot, as the name's last part after a dot.
QString extensionOf(const QString& name)
{
    // Empty for a name without a dot-suffix, so withoutExtension then keeps the whole name.
    const QString suffix = QFileInfo(name).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString withoutExtension(const QString& name)
{
    return name.left(name.size() - extensionOf(name).size());
}
} // namespace

QString LoadedFolder()
{
    return AppPaths::path(QStringLiteral("TempLoadedAccessory"));
}

QString PlainName(const QString& fileName, const QString& fallback)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With no separator, lastIndexOf gives -1, so the whole trimmed name is kept; "C:\docs\a.txt"
    // ends as "a.txt".
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    return TLocalNames::IsPlainFileName(name) ? name : fallback;
}

Result<QString> LoadedName(const QString& fileName, const QString& fileType, const QString& mid)
{
    QString name = PlainName(fileName, mid);
    // A type that could reach another folder is no type.
    const bool usableType = TLocalNames::IsPlainFileName(fileType);
    if (usableType && fileType.compare(extensionOf(name), Qt::CaseInsensitive) != 0)
        name = withoutExtension(name) + QLatin1Char('$') + mid + QLatin1Char('$') + fileType;
    const QString extension = extensionOf(name);
    // Example: "plan.txt" with type ".pdf" and key K1 becomes "plan$K1$.pdf" above, then
    // "plan$K1$『K1』.pdf" here.
    name = withoutExtension(name) + QStringLiteral("『") + mid + QStringLiteral("』") + extension;
    if (!TLocalNames::IsPlainFileName(name))
        return Result<QString>::failure(1, QStringLiteral("not a plain file name: \"%1\"").arg(name));
    return name;
}

bool IsInUse(const QString& path)
{
    const QFileInfo file(path);
    if (file.dir().exists(QStringLiteral(".~lock.") + file.fileName() + QLatin1Char('#')))
        return true;
    return IsFileOpenElsewhere(path);
}

} // namespace AttachmentFiles
