#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QString>

// The history of stored files (NAD_File_Slave). Every copy gets its own (MID, SerialNo);
// later changes to a copy are keyed by the serial that TakeCopy returned.
class FileHistoryRepository
{
public:
    // Writes on the context's data connection as the context's user.
    explicit FileHistoryRepository(TDbContext context);

    // Appends a copy of the file's current row of kind `kind` ("Version", "Modify",
    // "OutputPrint", "Grading", "ExceptionModify") and returns its serial.
    [[nodiscard]] Result<int> TakeCopy(const QString& fileMid, const QString& kind, const QString& note) const;
    // Sets the note of the copy (fileMid, serial).
    [[nodiscard]] Status AnnotateCopy(const QString& fileMid, int serial, const QString& note) const;
    // Writes a new content of a stored file: a history copy of the old state first, then
    // the content, its size and the modifier, all in one transaction. Returns the serial
    // of the history copy. A content equal to the stored one is written all the same.
    [[nodiscard]] Result<int> ReplaceContent(const QString& fileMid, const QByteArray& content, const QString& note,
                                             const QString& kind = QStringLiteral("Modify")) const;
    // Deletes a stored file after a history copy of its last state, and logs the deletion
    // for its owner, in one transaction.
    [[nodiscard]] Status DeleteFile(const QString& fileMid, const QString& note) const;

private:
    [[nodiscard]] Result<int> copyForRewrite(const QString& fileMid, const QString& kind, const QString& note) const;

    TDbContext FDb;
};
