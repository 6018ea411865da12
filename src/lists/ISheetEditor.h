#pragma once

class QString;
class QWidget;
class TModuleContext;

// The process-sheet editor's header dialog ("板单信息"), after the list's own checks.
class ISheetEditor
{
public:
    static constexpr const char* ServiceKey = "SheetEditor";
    virtual ~ISheetEditor() = default;

    // Opens the header dialog for the sheet modally; true when the sheet was saved or deleted.
    virtual bool EditSheet(TModuleContext& context, QWidget* parent, const QString& sheetMid) = 0;
};
