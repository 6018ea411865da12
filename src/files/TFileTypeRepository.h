#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A file type as the settings form lists it, with "使用" for the user who looks.
struct TFileTypeRow
{
    QString Mid;
    QString Name;     // the extension, ".prj"
    QString FileType; // the category code
    QString Memo;
    bool HasIcon = false;
    bool Used = false; // the user has an enablement row for it
};

// The file-type rows of FilePathExt (iType 0 or NULL) and the users' enablement rows
// (iType 4). "使用" is computed from the asking user's own rows every time, so two users
// never see each other's choice; the shared bCheck column is left alone.
class TFileTypeRepository
{
public:
    enum TError : int
    {
        TypeVanished = 94101, // the file type was deleted meanwhile
    };

    explicit TFileTypeRepository(SqlExecutor data) : FData(std::move(data)) {}

    // Every file type (only `extension` when given), ordered by category and name.
    [[nodiscard]] Result<QList<TFileTypeRow>> Rows(const QString& userCode, const QString& extension = {}) const;
    [[nodiscard]] Result<QByteArray> Icon(const QString& mid) const;
    // Whether `userCode` enabled the type of `extension` (no case).
    [[nodiscard]] Result<bool> IsEnabled(const QString& extension, const QString& userCode) const;
    // Whether `userCode` enabled any type at all.
    [[nodiscard]] Result<bool> HasEnabledTypes(const QString& userCode) const;
    // Replaces the user's enablement rows of the type by one new row (enabled) or none,
    // in one transaction.
    [[nodiscard]] Status SetEnabled(const QString& mid, const QString& userCode, bool enabled) const;
    // Gives a type without icon the JPEG `icon`; a type with one keeps it.
    [[nodiscard]] Status SetIcon(const QString& mid, const QByteArray& icon) const;

private:
    SqlExecutor FData;
};
