/*
 * Keeps the session's file-type list as strings of the form
 * "<ext>=<CATEGORY>;<caption>;<small>;<large>", plus two image lists whose positions those indexes
 * point into. Build resets everything, queries the types the user enabled, scales each icon to 16
 * and 24 pixels and writes icon files to the picture folder. The readers parse the strings again
 * on every call, and EntryOf returns the first entry whose extension matches without regard to
 * case.
 */
#include "files/TSysFileType.h"

#include "base/AppPaths.h"
#include "db/SqlExecutor.h"
#include "files/TFileTypeRules.h"
#include "files/TLocalNames.h"
#include "lang/Texts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSqlRecord>

QString TFileTypeEntry::Text() const
{
    // Example: ".prj", "PATTERN", caption "cap", indexes 0 and 0 give ".prj=PATTERN;cap;0;0".
    return QStringLiteral("%1=%2;%3;%4;%5").arg(Extension, Category, Caption).arg(SmallIndex).arg(LargeIndex);
}

std::optional<TFileTypeEntry> TFileTypeEntry::Parse(const QString& text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    // Splits at the first "=", so everything after it, including the caption, goes to the ";"
    // split.
    const QStringList parts = text.mid(equals + 1).split(QLatin1Char(';'));
    if (parts.size() < 4)
        return std::nullopt;
    TFileTypeEntry entry;
    entry.Extension = text.left(equals);
    entry.Category = parts.at(0);
    // A caption may itself hold ";": the indexes are the last two fields.
    entry.Caption = parts.mid(1, parts.size() - 3).join(QLatin1Char(';'));
    // A field that is not a number reads as 0, which is a valid image index, not -1.
    entry.SmallIndex = parts.at(parts.size() - 2).toInt();
    entry.LargeIndex = parts.at(parts.size() - 1).toInt();
    return entry;
}

TSysFileType& TSysFileType::Shared()
{
    // A function-local static: it is created on the first call and shared for the rest of the
    // process.
    static TSysFileType shared;
    return shared;
}

QString TSysFileType::DefaultPictureFolder()
{
    return AppPaths::path(InstallPath::FileTypePictures);
}

void TSysFileType::clear()
{
    FFileTypeLst.clear();
    FSmallImages.clear();
    FLargeImages.clear();
    FBuilt = false;
}

Status TSysFileType::Build(const SqlExecutor& data, const QString& userCode, const QString& pictureFolder)
{
    // Clears first, so a build that fails later leaves an empty list with IsBuilt false, not the
    // previous list.
    clear();
    FPicPath = pictureFolder;
    if (const Status made = TLocalNames::EnsurePrivateFolder(FPicPath); !made)
        return made;
    // Only the types the user enabled; a type enabled twice still comes once.
    const Result<QList<QSqlRecord>> rows = data.select(
        QStringLiteral("SELECT cName, cFileType, iIcon FROM FilePathExt WHERE IFNULL(iType, 0) = 0 AND MID IN "
                       "(SELECT LID FROM FilePathExt WHERE IFNULL(iType, 0) = 4 AND cLogUser = ?) "
                       "ORDER BY cFileType, cName"),
        {userCode});
    if (!rows)
        return Status::from(rows);
    for (const QSqlRecord& row : rows.value()) {
        TFileTypeEntry entry;
        entry.Extension = row.value(0).toString();
        const QString category = row.value(1).toString();
        // Only the stored category is upper-cased; the caption comes from the category as stored.
        entry.Category = category.toUpper();
        entry.Caption = TFileTypeRules::CategoryCaption(category);
        // One entry per extension and category: a second row would only repeat menu items.
        if (const auto known = EntryOf(entry.Extension); known && known->Category == entry.Category)
            continue;
        const QByteArray jpeg = row.value(2).toByteArray();
        QImage icon;
        // An empty or unreadable icon leaves both indexes at -1 and writes no icon files.
        if (!jpeg.isEmpty() && icon.loadFromData(jpeg)) {
            const QImage small = icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QImage large = icon.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The indexes are taken before appending, so each equals the image's position in its
            // list.
            entry.SmallIndex = int(FSmallImages.size());
            entry.LargeIndex = int(FLargeImages.size());
            FSmallImages.append(small);
            FLargeImages.append(large);
            writeIconFiles(entry.Extension, icon, jpeg);
        }
        const QString text = entry.Text();
        if (!FFileTypeLst.contains(text))
            FFileTypeLst.append(text);
    }
    // Set only after every row has been handled, so a query failure above leaves the list unbuilt.
    FBuilt = true;
    return {};
}

void TSysFileType::writeIconFiles(const QString& extension, const QImage& icon, const QByteArray& jpeg) const
{
    // Best effort: the list works from the images in memory, the files only give the
    // record lists' "new" buttons their glyphs.
    const auto write = [this](const QString& name, const QByteArray& content) {
        const Result<QString> path = TLocalNames::PathInFolder(FPicPath, name);
        if (path)
            (void)TLocalNames::WritePrivateFile(path.value(), content);
    };
    const auto bmp = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    // "", ".." and the like are plain names only with a suffix: the name itself must be one.
    if (!TLocalNames::IsPlainFileName(extension) || !TLocalNames::IsPlainFileName(extension + QStringLiteral("-24.bmp")))
        return;
    write(extension + QStringLiteral(".jpg"), jpeg);
    write(extension + QStringLiteral(".bmp"), bmp(icon));
    write(extension + QStringLiteral("-16.bmp"), bmp(icon.scaled(16, 16)));
    write(extension + QStringLiteral("-24.bmp"), bmp(icon.scaled(24, 24)));
}

QList<TFileTypeEntry> TSysFileType::Entries() const
{
    QList<TFileTypeEntry> entries;
    // Strings that do not parse are skipped, not returned as empty entries.
    for (const QString& text : FFileTypeLst)
        if (const auto entry = TFileTypeEntry::Parse(text))
            entries.append(*entry);
    return entries;
}

std::optional<TFileTypeEntry> TSysFileType::EntryOf(const QString& extension) const
{
    for (const QString& text : FFileTypeLst)
        if (const auto entry = TFileTypeEntry::Parse(text))
            if (entry->Extension.compare(extension, Qt::CaseInsensitive) == 0)
                return entry;
    return std::nullopt;
}

QString TSysFileType::GlyphFile(const QString& extension) const
{
    const auto entry = EntryOf(extension);
    // The result is empty both for an entry without an icon and when the .bmp file is not on disk.
    if (!entry || entry->SmallIndex < 0)
        return {};
    const Result<QString> path = TLocalNames::PathInFolder(FPicPath, entry->Extension + QStringLiteral(".bmp"));
    return path && QFileInfo::exists(path.value()) ? path.value() : QString();
}

QList<TFileTypeItem> TSysFileType::FillFileTypeItems() const
{
    QList<TFileTypeItem> items;
    for (const TFileTypeEntry& entry : Entries())
        items.append({entry.Extension, entry.Caption, entry.LargeIndex});
    return items;
}

QList<TFileTypeItem> TSysFileType::FillFileTypeItemsOf(const QString& categories) const
{
    // The codes are compared case-sensitively against the upper-cased categories, so "pattern"
    // matches nothing.
    const QStringList wanted = categories.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QList<TFileTypeItem> items;
    for (const TFileTypeEntry& entry : Entries())
        if (wanted.contains(entry.Category))
            items.append({entry.Extension, entry.Caption, entry.LargeIndex});
    return items;
}

TLayoutMenuItem TSysFileType::SetupLayoutFileMenuItem(const QString& sourceExtension) const
{
    TLayoutMenuItem item;
    const QString target = TFileTypeRules::LayoutCompanionExt(sourceExtension);
    // A source with no companion extension gets the default item, which is hidden and has image
    // index -1.
    if (target.isEmpty())
        return item;
    item.Visible = true;
    item.Hint = target;
    // mid(1) drops the leading dot: ".pla" shows as "pla" in the caption.
    item.Caption = Txt(TTextId::NewLayoutFileFrom).replace(QLatin1String("%s"), target.mid(1));
    const auto entry = EntryOf(target);
    // The index is -1 when the user has not enabled the target type or its entry has no icon.
    item.ImageIndex = entry ? entry->SmallIndex : -1;
    return item;
}
