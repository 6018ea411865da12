/*
 * Stores the module context in the frame and dialog bases and runs the preparation pass with the
 * context's settings. Frames skip the form caption, while dialogs are treated as forms.
 */
#include "modulekit/TModuleFrame.h"

#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"

TModuleFrame::TModuleFrame(TModuleContext& context, QWidget* parent) : QFrame(parent), FContext(context) {}

void TModuleFrame::Prepare()
{
    TFormPreparer::Prepare(this, false, FContext.Preparation());
}

TModuleDialog::TModuleDialog(TModuleContext& context, QWidget* parent) : QDialog(parent), FContext(context) {}

void TModuleDialog::Prepare()
{
    TFormPreparer::Prepare(this, true, FContext.Preparation());
}
