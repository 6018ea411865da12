/*
 * Holds the fixed table lists and the checks that turn a run-time name into SQL text: dataTable
 * maps a name onto the listed spelling of a main-database table, pictureTable prefixes a listed
 * picture table with a database name, and quoted back-quotes a name only after isPlainIdentifier
 * accepts it. The lists are function-local statics, built on the first call and returned by
 * reference, so all callers share one copy.
 */
#include "db/SqlIdentifiers.h"

#include "db/DbErrorMessage.h"

#include <QRegularExpression>

bool SqlIdentifiers::isPlainIdentifier(const QString& name)
{
    // Compiled once and reused. It accepts 1 to 64 ASCII letters, digits or underscores, so the
    // empty string fails, as do a dotted name such as "t.cName" and any name with a back-quote or
    // a space.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return plain.match(name).hasMatch();
}

const QStringList& SqlIdentifiers::dataTables()
{
    // The lookups scan this list in order and ignore case, so "KMSIZE" yields "kmSize" as spelled
    // here.
    static const QStringList tables = {
        QStringLiteral("KmBasicStyle"),
        QStringLiteral("KmBasicStyle_Slave"),
        QStringLiteral("KmTemplete"),
        QStringLiteral("KmTemplete_Slave"),
        QStringLiteral("KmStyleSize"),
        QStringLiteral("KmStyleColor"),
        QStringLiteral("kmSize"),
        QStringLiteral("KmSizeTemp"),
        QStringLiteral("KmMeasure"),
        QStringLiteral("KmMeasureTemp"),
        QStringLiteral("KmNeedMaterial"),
        QStringLiteral("WorkupGuide"),
        QStringLiteral("SewingProject"),
        QStringLiteral("SubTemplate"),
        QStringLiteral("TemplateCuttingTable"),
        QStringLiteral("KmTempletPic"),
        QStringLiteral("KmTempletePrice"),
        QStringLiteral("kmMaterialFee"),
        QStringLiteral("KmProcedureCost"),
        QStringLiteral("KmOutProcedure"),
        QStringLiteral("KmOther"),
        QStringLiteral("DesignBOM"),
        QStringLiteral("CADTemplateType"),
        QStringLiteral("CADTemplate"),
        QStringLiteral("CADTemplateSelect"),
        QStringLiteral("DesignTemplate"),
        QStringLiteral("NAD_File"),
        QStringLiteral("NAD_File_Slave"),
        QStringLiteral("FilePathExt"),
        QStringLiteral("NAD_MarkFileList"),
        QStringLiteral("NAD_CuttingTable"),
        QStringLiteral("KmNormalType"),
        QStringLiteral("KmBasicColor"),
        QStringLiteral("KmBasicSize"),
        QStringLiteral("KmBasicUnit"),
        QStringLiteral("KmMaterial"),
        QStringLiteral("KmMaterialType"),
        QStringLiteral("Customers"),
        QStringLiteral("ImportantFile"),
        QStringLiteral("KmSizeTemplete"),
        QStringLiteral("SysUserDef"),
        QStringLiteral("KmEmployee"),
        QStringLiteral("KmBranchdef"),
        QStringLiteral("KmReport"),
        QStringLiteral("KmReportType"),
        QStringLiteral("Summary"),
        QStringLiteral("OperationLogFile"),
        QStringLiteral("TorvaneLogManager"),
        QStringLiteral("KmLockRow"),
    };
    return tables;
}

const QStringList& SqlIdentifiers::pictureTables()
{
    static const QStringList tables = {QStringLiteral("KmPicture"), QStringLiteral("KmFileStorage")};
    return tables;
}

const QStringList& SqlIdentifiers::webTables()
{
    static const QStringList tables = {QStringLiteral("Entry"), QStringLiteral("Entry_Slave"),
                                       QStringLiteral("Download"), QStringLiteral("DownloadURL")};
    return tables;
}

Result<QString> SqlIdentifiers::dataTable(const QString& name)
{
    // Surrounding whitespace is dropped before comparing, so " kmbasicstyle " returns
    // "KmBasicStyle". The failure message still quotes the name as it was given.
    const QString wanted = name.trimmed();
    for (const QString& t : dataTables()) {
        if (t.compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    }
    return Result<QString>::failure(TDbError::BadIdentifier, QStringLiteral("Unknown table: %1").arg(name));
}

QString SqlIdentifiers::pictureTable(const QString& pictureDatabase, const QString& table)
{
    // The table must match a listed picture table, ignoring case, and the listed spelling is used:
    // ("P", "kmpicture") gives "P.KmPicture". The database name is joined exactly as given.
    for (const QString& known : pictureTables()) {
        if (known.compare(table, Qt::CaseInsensitive) == 0)
            return pictureDatabase + QLatin1Char('.') + known;
    }
    return QString();
}

Result<QString> SqlIdentifiers::quoted(const QString& name)
{
    // Because the check comes first, the returned name cannot contain a back-quote, so the quoting
    // closes where it is added.
    if (!isPlainIdentifier(name))
        return Result<QString>::failure(TDbError::BadIdentifier, QStringLiteral("Not a plain name: %1").arg(name));
    return QLatin1Char('`') + name + QLatin1Char('`');
}
