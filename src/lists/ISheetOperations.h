#pragma once

#include "base/Result.h"
#include "db/OperationLogWriter.h"

#include <QString>
#include <optional>

class QWidget;
class TModuleContext;

// The process-sheet operations a list calls with the current sheet's key: deleting,
// scheduling and copying a sheet, the anomaly note and the exception records. Each
// asks and refuses for itself and reports failures itself; the list refreshes after.
class ISheetOperations
{
public:
    static constexpr const char* ServiceKey = "SheetOperations";
    virtual ~ISheetOperations() = default;

    // True when the sheet was deleted.
    virtual bool DeleteProcessSheet(TModuleContext& context, QWidget* parent, const QString& sheetMid) = 0;
    // Sets (`schedule`) or removes the sample schedule; true when it changed.
    virtual bool ScheduleTemplate(TModuleContext& context, QWidget* parent, const QString& sheetMid, bool schedule) = 0;
    // The whole copy; the new sheet's key, or empty.
    virtual QString FullCopyTemplate(TModuleContext& context, QWidget* parent, const QString& sheetMid) = 0;
    // Asks for the note of an anomaly ("备注:" and `hint`); nothing when the user cancels.
    // The caller writes it (OperationLogWriter) in the transaction of its change.
    virtual std::optional<QString> AskAnomalyNote(TModuleContext& context, QWidget* parent, TExceptionKind kind,
                                                  const QString& hint) = 0;
    // The exception records of a record (mode 0 a file, 1 a process sheet).
    virtual void ShowExceptionRecords(TModuleContext& context, QWidget* parent, const QString& recordMid, int mode) = 0;
};
