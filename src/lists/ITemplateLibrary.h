#pragma once

class QString;
class QWidget;
class TModuleContext;

// The pattern-template library ("CAD模板库") as a process sheet's header dialog uses it.
class ITemplateLibrary
{
public:
    static constexpr const char* ServiceKey = "TemplateLibrary";
    virtual ~ITemplateLibrary() = default;

    // Opens the library modally in selection mode and copies the sub-tables the user
    // chooses from its templates into the sheet. True when anything was copied; the
    // library tells the user about its own refusals and failures.
    virtual bool ApplyTemplatesToSheet(TModuleContext& context, QWidget* parent, const QString& sheetMid) = 0;
};
