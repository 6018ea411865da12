/*
 * Registers the size chart as two tab-form kinds, size and increment, and adds a read-only chart
 * to the process-sheet list tabs. Both kinds build the same form class and set the owner kind
 * before the key; they differ only in the chart type set after it. GenerateSizeChartLanguage
 * builds one form and drops it.
 */
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_Size.h"

#include <QPointer>

namespace {
// The process-sheet list's read-only size chart below its grid.
TSheetTabForm MakeListSizeChart(TModuleContext& context, QWidget* parent)
{
    auto* form = new TTemplateInfoFrm_Size(context, parent);
    form->SetEditType(TEditType::etView);
    form->SetShowAfterWash(false);
    form->SetSizeType(TSizeType::stSize);
    // The loader can outlive the form; through the guard, a call after the form is destroyed does
    // nothing.
    QPointer<TTemplateInfoFrm_Size> guarded(form);
    return {form, [guarded](const QString& sheetMid) {
                if (guarded)
                    guarded->SetTemplateMID(sheetMid);
            }};
}

TTemplateInfoFrm_Size* SizeForm(TTemplateInfoFrm* form)
{
    return qobject_cast<TTemplateInfoFrm_Size*>(form);
}
} // namespace

void RegisterSizeChart(TModuleRegistrar&)
{
    TTabFormKind size;
    size.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        return new TTemplateInfoFrm_Size(context, parent);
    };
    // Before the key, so that the base size is read from the container's kind of owner (a
    // pattern template grades from the default size).
    size.BeforeKey = [](TTemplateInfoFrm* form, const TTabFormHost& host) {
        form->SetOperate4Template(host.Operate4Template);
    };
    // The copy is taken after BeforeKey is set but before size gets its AfterKey, so increment
    // shares the creator and BeforeKey but keeps its own AfterKey.
    TTabFormKind increment = size;
    size.AfterKey = [](TTemplateInfoFrm* form, const TTabFormHost&) {
        // The cast yields null for a form of another class, and then nothing is set.
        if (TTemplateInfoFrm_Size* chart = SizeForm(form)) {
            chart->SetSizeType(TSizeType::stSize);
            chart->SetCanSetSize(false);
        }
    };
    increment.AfterKey = [](TTemplateInfoFrm* form, const TTabFormHost&) {
        if (TTemplateInfoFrm_Size* chart = SizeForm(form))
            chart->SetSizeType(TSizeType::stIncrument);
    };
    // SharedWith holds the size kind as an int, linking increment to the size kind's form.
    increment.SharedWith = int(TSubTableKind::Size);
    TabFormRegistry().Register(TSubTableKind::Size, std::move(size));
    TabFormRegistry().Register(TSubTableKind::Incrument, std::move(increment));
    SheetListTabs().Register(TSheetTab::SizeChart, &MakeListSizeChart);
}

void GenerateSizeChartLanguage(TModuleContext& context)
{
    TTemplateInfoFrm_Size form(context);
}
