#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QSqlRecord>
#include <QStringList>

// The two lists of a file's history.
enum class THistoryList
{
    Versions, // "版本管理": "Version" copies
    Backups   // "更改管理": "Modify", "OutputPrint", "Grading", "ExceptionModify" copies
};

// How a change-management copy is restored.
enum class TRestoreMode
{
    Version,          // a "Version" copy swaps places with the file (SP_ExChange_Version)
    ReplaceAndDelete, // the copy becomes the file and goes (SP_ChangeAndDelete)
    Swap              // the copy and the file change places (SP_ExChange)
};

// One history copy as its list row identifies it.
struct THistoryKey
{
    QString Mid;
    int SerialNo = 0;
    int FileVersion = 0;
    QString Kind;
};

// A file's history copies and the commands of their lists. A command's checks run
// before its question (Check…) and again inside its transaction with the rows locked,
// where the file must still carry the serial the check saw (else TFileRefusal::Stale).
class TFileHistory
{
public:
    explicit TFileHistory(TDbContext db) : FDb(std::move(db)) {}

    // The list's copies, newest first, without blob columns; the columns are those of
    // ListColumns().
    [[nodiscard]] Result<QList<QSqlRecord>> List(const QString& fileMid, THistoryList list) const;
    static QStringList ListColumns();
    // The thumbnail (iMinPicture) of one copy; empty when it has none.
    [[nodiscard]] Result<QByteArray> Thumbnail(const QString& fileMid, int serialNo) const;

    // The restore checks in their order; the file's current serial when they pass.
    [[nodiscard]] Result<int> CheckRestore(const THistoryKey& copy, TRestoreMode mode) const;
    // Restores `copy` as `mode`; `seenSerial` is what CheckRestore returned.
    [[nodiscard]] Status Restore(const THistoryKey& copy, TRestoreMode mode, int seenSerial) const;

    // The delete checks of a change-management copy: the user's own, not the pattern
    // copy kept when grading started.
    [[nodiscard]] Status CheckDelete(const THistoryKey& copy) const;
    [[nodiscard]] Status DeleteCopy(const THistoryKey& copy) const;

    // Sets the remark (cBakMemo) of the one copy.
    [[nodiscard]] Status SetRemark(const THistoryKey& copy, const QString& remark) const;
    // The user's ten most recent distinct non-empty history remarks, newest first.
    [[nodiscard]] Result<QStringList> RecentRemarks() const;

private:
    [[nodiscard]] Result<int> checkRestore(const THistoryKey& copy, TRestoreMode mode, bool lock) const;
    [[nodiscard]] Status checkDelete(const THistoryKey& copy, bool lock) const;

    TDbContext FDb;
};
