#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QStringList>
#include <optional>

// Why a sheet may not be deleted, in the order the checks run. The values are far above
// the database's error codes, so a Result can carry either.
enum class TSheetDeletionRefusal : int
{
    Vanished = 92201,
    Locked,      // cAuditMan set
    OthersSheet, // another user's sheet, and the session may not delete those
    HasFiles,    // stored files (other than drawings) of a registered category belong to it
};

std::optional<TSheetDeletionRefusal> SheetDeletionRefusalOf(int code);

// What goes with the header row.
enum class TSheetDeletionScope
{
    WithSubTables, // the header dialog's delete: the sub-table rows too
    HeaderOnly,    // the process-sheet list's delete: sub-table rows stay, as orphans nobody shows
};

// Deletes a process sheet: its header row (and the rows of every sub-table that hangs under
// it, by scope), with a "DeleteTemplate" log row, in one transaction. Stored files and
// pictures are never deleted: a sheet that still has stored files is refused.
class SheetDeletion
{
public:
    // `deletesOthers`: the session may delete other users' sheets (function right 11 or a
    // manager session).
    SheetDeletion(TDbContext db, bool deletesOthers) : FDb(std::move(db)), FDeletesOthers(deletesOthers) {}

    // The sub-tables whose rows point to a sheet through LID.
    static const QStringList& SubTables();

    // The refusal the sheet meets now, if any (before asking the user).
    [[nodiscard]] Status Check(const QString& sheetMid) const;
    // Checks again under the row's lock, then deletes.
    [[nodiscard]] Status Delete(const QString& sheetMid,
                                TSheetDeletionScope scope = TSheetDeletionScope::WithSubTables) const;

private:
    [[nodiscard]] Status check(const QString& sheetMid, bool locking) const;

    TDbContext FDb;
    bool FDeletesOthers;
};
