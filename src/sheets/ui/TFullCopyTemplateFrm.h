#pragma once

#include "base/Result.h"
#include "modulekit/TModuleFrame.h"

class QLineEdit;
class QPushButton;
class QToolButton;

// "整体检索复制": asks for the sample and style numbers of a whole copy. OK is accepted
// only when the numbers pass the copy's checks (the copy repeats them under its lock).
class TFullCopyTemplateFrm : public TModuleDialog
{
    Q_OBJECT
public:
    // `sourceStyleNo` prefills the style field when several sheets may share a style
    // number (DiffTemplateWithSameStyleNo).
    TFullCopyTemplateFrm(TModuleContext& context, const QString& sourceStyleNo, bool diffTemplateWithSameStyleNo,
                         QWidget* parent = nullptr);

    bool DiffTemplateWithSameStyleNo() const { return FDiffTemplateWithSameStyleNo; }
    QString SheetNo() const;
    QString StyleNo() const;

    void accept() override;

    // Tells the user why a copy was refused or failed; a refusal of a field focuses it
    // when the dialog is still open.
    static void ShowFailure(TModuleContext& context, const Status& failure, TFullCopyTemplateFrm* dialog = nullptr);

    QLineEdit* edt_TempleteNo;
    QLineEdit* edt_StyleNo;
    QToolButton* btn_Up;   // the style number into the sample number
    QToolButton* btn_Down; // the sample number into the style number
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;

private:
    bool FDiffTemplateWithSameStyleNo;
};
