/*
 * Registers the attachment and reference-gallery tabs of the process-sheet list in the global
 * SheetListTabs registry, not in the registrar passed in. Each factory returns a new form together
 * with a callback that the list calls with the current sheet's key. GenerateAttachmentsLanguage
 * only constructs both forms once and lets them go.
 */
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TAccessoryFrm.h"
#include "sheets/ui/TTemplateInfoFrm_ReferencePics.h"

#include <QPointer>

namespace {
// The process-sheet list's "附件管理": the sheet's attachments, read afresh for each sheet.
TSheetTabForm MakeListAttachments(TModuleContext& context, QWidget* parent)
{
    auto* form = new TAccessoryFrm(context, parent);
    form->SetAFunc(QString::fromLatin1(TAccessoryFrm::TemplateFunc));
    // The callback holds a QPointer, so once the form has been destroyed the callback does nothing
    // instead of touching a dead widget.
    QPointer<TAccessoryFrm> guarded(form);
    return {form, [guarded](const QString& sheetMid) {
                if (!guarded)
                    return;
                // The data set is closed before the new parent key is set; an empty key is passed
                // on as it is.
                guarded->CloseDataSet();
                guarded->SetParentMID(sheetMid);
            }};
}

// The process-sheet list's "参考图": the gallery of the sheet's style.
TSheetTabForm MakeListReferences(TModuleContext& context, QWidget* parent)
{
    auto* form = new TTemplateInfoFrm_ReferencePics(context, parent);
    QPointer<TTemplateInfoFrm_ReferencePics> guarded(form);
    return {form, [guarded](const QString& sheetMid) {
                if (guarded)
                    guarded->ShowSheet(sheetMid);
            }};
}
} // namespace

void RegisterAttachments(TModuleRegistrar&)
{
    SheetListTabs().Register(TSheetTab::Attachments, &MakeListAttachments);
    SheetListTabs().Register(TSheetTab::References, &MakeListReferences);
}

void GenerateAttachmentsLanguage(TModuleContext& context)
{
    // Both forms are constructed on the stack and destroyed at once; only their constructors do
    // any work here.
    TAccessoryFrm attachments(context);
    TTemplateInfoFrm_ReferencePics references(context);
}
