#pragma once

#include "base/Result.h"
#include "db/FileRefusal.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// A new state of a stored file for FileHistoryRepository::ReplaceContent. Parts left
// empty keep their stored value.
struct TContentChange
{
    QString FileMid;
    std::optional<QByteArray> Content;   // iFile, with iFileSize
    std::optional<QByteArray> Preview;   // iImage
    std::optional<QByteArray> Thumbnail; // iMinPicture
    // tLastAccessTime: a saved local file's last-write time; invalid: the server's time.
    QDateTime LastAccessTime;
    // History kind of the copy of the replaced state: "Modify" (with the remark) when the
    // user is not the file's owner and last modifier; empty: a silent copy no list shows.
    QString Kind;
    QString Remark;
};

// Serials after a content change: the copy of the replaced state, and the file's, which
// is above every copy.
struct TContentReplaced
{
    int CopySerial = 0;
    int FileSerial = 0;
};

// The history of stored files (NAD_File_Slave). Every copy gets its own (MID, SerialNo);
// later changes to a copy are keyed by its serial. A copy shares its file's serial only
// while it holds the file's current content.
class FileHistoryRepository
{
public:
    // Writes on the context's data connection as the context's user.
    explicit FileHistoryRepository(TDbContext context);

    // Appends a copy of the file's current content of kind `kind` ("Version", "Modify",
    // "OutputPrint", "Grading", "ExceptionModify"), under the file's serial or, when a copy
    // holds that, under the next one, which the file takes too. Returns the copy's serial.
    [[nodiscard]] Result<int> TakeCopy(const QString& fileMid, const QString& kind, const QString& note) const;
    // Sets the note of the copy (fileMid, serial).
    [[nodiscard]] Status AnnotateCopy(const QString& fileMid, int serial, const QString& note) const;

    // The one way a stored file's content, preview or thumbnail changes: the row is locked,
    // refused when gone (TFileRefusal::Vanished) or audited (TFileRefusal::Audited); the
    // replaced state is copied to the history first, then the file gets a serial above
    // every copy, the user as modifier, the times and the new parts. All or nothing; a
    // transaction the server refused runs again. A content equal to the stored one is
    // written all the same.
    [[nodiscard]] Result<TContentReplaced> ReplaceContent(const TContentChange& change) const;
    // A new content with a copy of kind `kind` and `note`; returns the copy's serial.
    [[nodiscard]] Result<int> ReplaceContent(const QString& fileMid, const QByteArray& content, const QString& note,
                                             const QString& kind = QStringLiteral("Modify")) const;

    // Deletes a stored file: flags it deleted, keeps that state as a silent copy, removes
    // the row, resets or removes its owner record (a pattern file's process sheet goes
    // back to no pattern; a design file's style is deleted) and logs the deletion for the
    // owner with `note`. Joins the caller's transaction, else runs in its own.
    [[nodiscard]] Status DeleteFile(const QString& fileMid, const QString& note) const;

private:
    TDbContext FDb;
};
