#pragma once

#include "base/Result.h"

#include <QString>

class QWidget;
class TModuleContext;

// What the new-record dialog gave: an existing sheet picked on "选择板单" or a new one
// created from the header values.
struct TSheetChoice
{
    bool Created = false; // a new sheet was made (not picked)
    QString DrawingKinds; // "Spec;WorkUp", when the caller asked for drawing kinds
    QString SheetNo;
    QString SheetKey; // empty when the user cancelled, or gave OK on an empty sheet list
    QString Brand;    // the sheet's brand; empty blanks the brand of what the caller binds
    QString StyleNo;
};

// The new-record dialog's operation: choose an existing process sheet or create one.
// Provided by the module of the new-record dialog (TModuleRegistrar::AddService).
class ISheetCreator
{
public:
    static constexpr const char* ServiceKey = "SheetCreator";
    virtual ~ISheetCreator() = default;

    // Opens the dialog ("新增工艺图形文件") modally over `parent`. Cancel gives a choice
    // without a sheet key; a failure to create comes back as the data layer's message.
    virtual Result<TSheetChoice> ChooseOrCreateSheet(TModuleContext& context, QWidget* parent,
                                                     bool withDrawingKinds) = 0;
};
