/*
 * Answers questions about one extension from its file-type row in FilePathExt. GetFileTypeOfExt
 * reads the category code, and every other method builds on that one query. A database failure
 * passes through unchanged; otherwise the code goes to TFileTypeRules to be compared, captioned or
 * turned into a storage kind. Each call runs its own query, and nothing is cached between calls.
 */
#include "files/TFileTypeLookups.h"

#include "files/TFileTypeRules.h"

Result<QString> TFileTypeLookups::GetFileTypeOfExt(const QString& extension) const
{
    // iType 0 or NULL picks file-type rows, not the enablement rows (iType 4) in the same table.
    // LIMIT 1 takes a single row if a name is registered twice.
    const Result<QVariant> category = FData.scalar(
        QStringLiteral("SELECT cFileType FROM FilePathExt WHERE IFNULL(iType, 0) = 0 AND cName = ? LIMIT 1"),
        {extension});
    if (!category)
        return Result<QString>::failure(category.code(), category.message());
    return category.value().toString();
}

Result<bool> TFileTypeLookups::isCategory(const QString& extension, const QString& category) const
{
    const Result<QString> registered = GetFileTypeOfExt(extension);
    if (!registered)
        return Result<bool>::failure(registered.code(), registered.message());
    // An unregistered extension gives an empty code, which matches no category name, so the answer
    // is false rather than a failure.
    return registered.value().compare(category, Qt::CaseInsensitive) == 0;
}

Result<bool> TFileTypeLookups::IsPatternFileExt(const QString& extension) const
{
    return isCategory(extension, TFileTypeRules::Pattern);
}

Result<bool> TFileTypeLookups::IsLayoutFileExt(const QString& extension) const
{
    return isCategory(extension, TFileTypeRules::Layout);
}

Result<bool> TFileTypeLookups::IsDesignFileExt(const QString& extension) const
{
    return isCategory(extension, TFileTypeRules::Design);
}

Result<QString> TFileTypeLookups::GetFileCategoryCaption(const QString& extension) const
{
    const Result<QString> registered = GetFileTypeOfExt(extension);
    if (!registered)
        return registered;
    return TFileTypeRules::CategoryCaptionOfFileCategory(registered.value());
}

Result<QString> TFileTypeLookups::GetFileKindOfExt(const QString& extension) const
{
    const Result<QString> registered = GetFileTypeOfExt(extension);
    if (!registered)
        return registered;
    return TFileTypeRules::FileKind(extension, registered.value());
}
