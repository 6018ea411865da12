#pragma once

#include "lists/ISheetEditor.h"

// The process-sheet list's way into the header dialog.
class TSheetEditorService : public ISheetEditor
{
public:
    bool EditSheet(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;
};
