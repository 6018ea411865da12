#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QString>

// The Orlan programs' reading and writing of stored files. A save of an existing file
// goes through the file history (copy first, then the new content); a new file becomes
// a row of its own on its first save.
struct TOrlanFile
{
    QString Mid;
    QString Name;
    QString Extension;
    QByteArray Content;
};

// What a new file is: its owner and kind, as the command that made it says.
struct TOrlanNewFile
{
    QString OwnerMid;  // the process sheet ("New"), the pattern template ("NewTemplate"), or empty
    QString Extension; // ".enc" or ".men"
    QString FileType;  // cFileType: "Template" for a template file, else empty
    QString Category;  // cFileType_: "Pattern" or "Layout"
};

class TOrlanStore
{
public:
    explicit TOrlanStore(TDbContext context);

    [[nodiscard]] Result<TOrlanFile> Load(const QString& fileMid) const;
    // The sheet number of a process sheet, for naming its new file; empty when unknown.
    QString SheetNumber(const QString& sheetMid) const;
    [[nodiscard]] Result<TOrlanFile> Create(const TOrlanNewFile& newFile, const QString& baseName,
                                            const QByteArray& content) const;
    [[nodiscard]] Status Save(const QString& fileMid, const QByteArray& content) const;

private:
    TDbContext FDb;
};
