#pragma once

#include "base/Result.h"
#include "core/users/TUserRights.h"
#include "db/TDbContext.h"

#include <QDateTime>
#include <QString>
#include <optional>

class IStoredFileOpener;

// Which row ViewStoredFile shows.
enum class TViewWhich
{
    Version = 0, // a "Version" copy (MID, SerialNo)
    Backup = 1,  // a change-management copy (MID, SerialNo)
    Current = 2  // the stored file (MID)
};

// What ConfirmForeignEdit found: whom to ask about, or nobody.
struct TForeignEdit
{
    bool Ask = false;
    QString Owner; // the file's owner (cMaker), named in the question
};

// The pattern file of a process sheet as the sheet commands show it.
struct TSheetPatternFile
{
    QString FileMid;
    QString FileName;
    QString Description; // four lines, two more when locked by audit
    bool Locked = false;
};

// The operations on stored files (NAD_File) outside their history lists. Every write is
// one transaction that reads its row again under a lock and refuses (TFileRefusal) what
// no longer holds; a refusal changes nothing.
class TFileStore
{
public:
    TFileStore(TDbContext db, TRights rights);

    // Shows a read-only copy: a document goes to TempFolder/ViewFiles (folder 0700, file
    // 0400) under its stored name and to the opener; an Orlan file goes to the Orlan CAD,
    // a history copy of one through a temporary store row (one per user). Viewing the
    // current file is logged.
    [[nodiscard]] Status ViewStoredFile(TViewWhich which, const QString& fileMid, int serialNo,
                                        IStoredFileOpener& opener) const;
    // The read-only local copy ViewStoredFile hands to the opener; its path.
    [[nodiscard]] Result<QString> MaterializeViewCopy(TViewWhich which, const QString& fileMid, int serialNo) const;

    // A history copy of the current content with `remark` and `kind`; the caller raised
    // the serial first. Returns the copy's serial.
    [[nodiscard]] Result<int> BackupFile(const QString& fileMid, const QString& remark, const QString& kind) const;
    // A silent copy of the current content; returns its serial.
    [[nodiscard]] Result<int> CopyToHistory(const QString& fileMid) const;
    // Puts `remark` on the copy (fileMid, serialNo) and makes it a change-management backup.
    [[nodiscard]] Status SetHistoryRemark(int serialNo, const QString& fileMid, const QString& remark) const;

    // Whether changing the file needs the question naming its owner: not when the user is
    // its owner and its last modifier (nobody but the owner modified a file without one).
    [[nodiscard]] Result<TForeignEdit> ConfirmForeignEdit(const QString& fileMid) const;
    // The remark of a foreign change: operation, user and server time on three lines.
    [[nodiscard]] Result<QString> ForeignEditRemark(const QString& operationCaption) const;

    // The first pattern or grading file of a process sheet; none when it has none.
    [[nodiscard]] Result<std::optional<TSheetPatternFile>> GetSheetPatternFile(const QString& sheetMid) const;

    // The checks of a deletion before the question: the file exists, is not audited, and
    // is the user's own or the user may delete others' files (design mode: design rights).
    [[nodiscard]] Status CheckDelete(const QString& fileMid, bool designMode) const;
    // Checks again under the lock, then deletes the file with its history copy, owner
    // record follow-up and log entry, all or nothing.
    [[nodiscard]] Status DeleteStoredFile(const QString& fileMid, bool designMode) const;

    // Whether the file has a preview picture.
    [[nodiscard]] Result<bool> HasPreview(const QString& fileMid) const;
    // A new preview and thumbnail (each only when not empty) as a change of the file, with
    // `remark` making the copy a "Modify" backup; logged.
    [[nodiscard]] Status ReplacePreview(const QString& fileMid, const QByteArray& preview, const QByteArray& thumbnail,
                                        const QString& remark) const;

    // Renames the file to `baseName` + its extension, and its history copies with it. The
    // name must be plain and unique among stored files of the same storage kind and
    // extension, whoever owns them: capture finds stored files by name.
    [[nodiscard]] Status RenameStoredFile(const QString& fileMid, const QString& baseName) const;

    // A file-movement log entry (TorvaneLogManager); for a local file the times are its
    // creation and last-write times, otherwise the server's time.
    [[nodiscard]] Status WriteFileLog(const QString& nameOrPath, int moveType, const QString& caption, bool localFile,
                                      const QString& fileMid, const QString& owner) const;

private:
    [[nodiscard]] Status checkDelete(const QString& fileMid, bool designMode, bool lock) const;
    [[nodiscard]] Result<QString> viewTemporaryRow(const QString& fileMid, int serialNo) const;

    TDbContext FDb;
    TRights FRights;
};
