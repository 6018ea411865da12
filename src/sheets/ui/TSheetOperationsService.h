#pragma once

#include "lists/ISheetOperations.h"

// The process-sheet operations the lists and tab forms call: deleting, scheduling and
// copying a sheet, the anomaly note and the exception records. Each tests the session's
// right itself, asks the user, and tells the outcome through the notices.
class TSheetOperationsService : public ISheetOperations
{
public:
    bool DeleteProcessSheet(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;
    bool ScheduleTemplate(TModuleContext& context, QWidget* parent, const QString& sheetMid, bool schedule) override;
    QString FullCopyTemplate(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;
    std::optional<QString> AskAnomalyNote(TModuleContext& context, QWidget* parent, TExceptionKind kind,
                                          const QString& hint) override;
    void ShowExceptionRecords(TModuleContext& context, QWidget* parent, const QString& recordMid, int mode) override;
};
