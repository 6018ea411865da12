#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QString>
#include <optional>

// A process sheet as its commands read it again before they write.
struct TSheetState
{
    QString Mid;
    QString Maker;
    QString AuditMan;
    int TechnicsState = 0; // null read as 0
    int OrderState = 0;
    int MatState = 0;

    bool IsAudited() const { return !AuditMan.isEmpty(); }
};

// The pattern file a process sheet is bound to.
struct TSheetPatternFile
{
    QString Mid;
    QString FileName;
    bool Audited = false;
};

// The state columns the process-sheet list marks from its menu.
enum class TSheetStateColumn
{
    OrderState,
    MatState,
    TechnicsState
};

// The writes of the process-sheet list. Each write repeats, in its own condition, what its
// command checked (not audited, still audited, the state still different), must change
// exactly one row, and runs with its log entry in one transaction; a refusal comes back
// with a TListError code, never as success.
class TTemplateSheets
{
public:
    explicit TTemplateSheets(TDbContext db) : FDb(std::move(db)) {}

    static QString ColumnName(TSheetStateColumn column);

    // The sheet now; nothing when it was deleted.
    [[nodiscard]] Result<std::optional<TSheetState>> Read(const QString& mid) const;

    [[nodiscard]] Status Audit(const QString& mid) const;
    [[nodiscard]] Status UnAudit(const QString& mid) const;
    // The state column := value, with a "StateLable" log entry.
    [[nodiscard]] Status SetState(const QString& mid, TSheetStateColumn column, int value) const;
    // A finished sheet (process state 1) becomes an exception (2), with an "etTemplate" note.
    [[nodiscard]] Status MarkException(const QString& mid, const QString& note) const;
    [[nodiscard]] Status ChangeOwner(const QString& mid, const QString& userCode) const;

    // The first pattern or grading file of the sheet; nothing when it has none.
    [[nodiscard]] Result<std::optional<TSheetPatternFile>> PatternFile(const QString& sheetMid) const;
    // The pattern file becomes an exception (pattern state 3, and grading state 3 unless it
    // never started), with an "etCAD" note on the file.
    [[nodiscard]] Status MarkPatternException(const QString& fileMid, const QString& note) const;

private:
    // After a write that changed no row: why (deleted, or its state no longer allows it).
    Status refusal(const QString& mid, const Status& written) const;

    TDbContext FDb;
};
