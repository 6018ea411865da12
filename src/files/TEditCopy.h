#pragma once

#include "base/Result.h"
#include "files/TFileState.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class SqlExecutor;
class TDMSystem;
class TWatchState;

// Why a hand-out did not happen.
enum class THandOutError
{
    NameRefused = 1, // the stored name is not a plain file name
    Gone,            // the row no longer exists
    EmptyContent,    // iFile is NULL
    Failed,          // database or disk
};

// What a hand-out writes: the content and, for a preview companion, the picture.
struct TStoredContent
{
    QByteArray File;
    QByteArray Image; // null: no companion
    QString OwnerMid;
    bool Printed = false;
    QString Maker;
};

// A copy written for editing. `MovedAside` names where an earlier copy with a save that
// was never captured went (empty when there was none).
struct TEditCopy
{
    QString Path;
    QString Companion;
    QString MovedAside;
    TFileState State;
};

namespace EditCopy {
// The preview companion's extension: ".emf" beside ".prj", ".png" beside ".plt"; else empty.
QString CompanionExtension(const QString& fileName);

// Reads iFile, iImage, LID, bPrinted and cMaker of the stored file `mid` on `data`.
[[nodiscard]] Result<TStoredContent> ReadStoredContent(const SqlExecutor& data, const QString& mid);

// Writes `content` as `name` into `folder` (mode 0600) with its companion. An earlier
// copy of that name, and its companion, are replaced when the copy is exactly in
// `known` state (handed out or captured); otherwise it holds a save that was never
// stored and is moved aside ("name (n).ext"), never deleted.
[[nodiscard]] Result<TEditCopy> Write(const QString& folder, const QString& name, const TStoredContent& content,
                                      const std::optional<TFileState>& known);

// Hands out a copy under `folder` for the stored file `mid`: the folder is made private
// and held excluded from capture from before the write until ReleaseDelayMs after it;
// `fetch` gives the content (it runs off the interface thread, with its own connection);
// the copy's path, key and state are recorded in `watch`.
[[nodiscard]] Result<TEditCopy> HandOut(TWatchState& watch, const QString& folder, const QString& name,
                                        const QString& mid, const std::function<Result<TStoredContent>()>& fetch);
} // namespace EditCopy

// Puts the stored file `mid` into the edit folder (TempFolder/EditingFiles) under `name`
// for a program to edit, reading its content off the interface thread.
[[nodiscard]] Result<TEditCopy> MaterializeForEdit(const TDMSystem& dm, TWatchState& watch, const QString& mid,
                                                   const QString& name);
