#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "files/TDocumentOpenPolicy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Refusals of the new-file writes.
enum class TNewFileError
{
    NameTaken = 100, // a stored file already has the name
    SheetGone,       // the process sheet no longer exists
};

// The rows the "new file" commands write and the look-ups they decide on. Every write
// is one transaction on the context's data connection.
class TNewFileStore
{
public:
    explicit TNewFileStore(TDbContext db);

    // The pattern templates already chosen for a process sheet (CADTemplateSelect).
    [[nodiscard]] Result<QStringList> ChosenTemplates(const QString& sheetMid) const;

    // A new Tessel file `fileName` (with its ".vsf") holding `content`, owned by nobody,
    // made by the context's user; its key. Refused with NameTaken when any stored file
    // has that name: capture finds files by name. The check and the insert hold the
    // file-name lock, so two users cannot both take a name.
    [[nodiscard]] Result<QString> InsertTesselFile(const QString& fileName, const QByteArray& content) const;

    // The drawings of kind `kind` ("Spec", "WorkUp") of a process sheet.
    [[nodiscard]] Result<QStringList> DrawingsOf(const QString& sheetMid, const QString& kind) const;

    // A new drawing of `kind` for the sheet, named "<caption>_<sheet number>", with the
    // sheet's style picture as preview and thumbnail; its key. The drawings in `replaced`
    // are copied to the history and deleted in the same transaction.
    [[nodiscard]] Result<QString> CreateDrawing(const QString& sheetMid, const QString& kind, const QString& caption,
                                                const QStringList& replaced) const;

    // The Layout-category extensions the context's user has enabled, ordered.
    [[nodiscard]] Result<QStringList> EnabledLayoutTypes() const;
    // Whether the context's user has enabled the file type `extension`.
    [[nodiscard]] Result<bool> IsTypeEnabled(const QString& extension) const;

    // Every registered file type's extension, lower case.
    [[nodiscard]] Result<QStringList> RegisteredTypes() const;
    // Which local copies may go to the desktop's handler: documents and the registered
    // types (documents only when the registry cannot be read).
    TDocumentOpenPolicy DocumentOpenPolicy() const;

    // A new key in the system's form ("{…}", upper case).
    static QString NewKey();

private:
    [[nodiscard]] Status copySheetPicture(const QString& drawingMid, const QString& sheetMid) const;

    TDbContext FDb;
};
