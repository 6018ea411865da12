/*
 * Builds the whole-copy dialog with a sample-number field and a style-number field, plus arrow
 * buttons that copy one trimmed field into the other. SheetNo and StyleNo read the fields trimmed.
 * Accepting runs SheetCopy's Check on both numbers and the shared-style flag, and closes the
 * dialog only when the check passes; otherwise the Status goes to ShowFailure. Callers can also
 * use ShowFailure for a copy that fails after the dialog closed. It turns known refusals into
 * warnings and focuses the field at fault, and shows any other failure as its message.
 */
#include "sheets/ui/TFullCopyTemplateFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/SheetCopy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFullCopyTemplateFrm::TFullCopyTemplateFrm(TModuleContext& context, const QString& sourceStyleNo,
                                           bool diffTemplateWithSameStyleNo, QWidget* parent)
    : TModuleDialog(context, parent), FDiffTemplateWithSameStyleNo(diffTemplateWithSameStyleNo)
{
    setObjectName(QStringLiteral("FullCopyTemplateFrm"));
    setWindowTitle(QStringLiteral("整体检索复制"));
    auto* lbl_TempleteNo = new QLabel(QStringLiteral("样板号："), this);
    lbl_TempleteNo->setObjectName(QStringLiteral("lbl_TempleteNo"));
    auto* lbl_StyleNo = new QLabel(QStringLiteral("款号："), this);
    lbl_StyleNo->setObjectName(QStringLiteral("lbl_StyleNo"));
    edt_TempleteNo = new QLineEdit(this);
    edt_TempleteNo->setObjectName(QStringLiteral("edt_TempleteNo"));
    edt_StyleNo = new QLineEdit(this);
    edt_StyleNo->setObjectName(QStringLiteral("edt_StyleNo"));
    btn_Up = new QToolButton(this);
    btn_Up->setObjectName(QStringLiteral("btn_Up"));
    btn_Up->setText(QStringLiteral("↑"));
    btn_Down = new QToolButton(this);
    btn_Down->setObjectName(QStringLiteral("btn_Down"));
    btn_Down->setText(QStringLiteral("↓"));
    btn_OK = new QPushButton(QStringLiteral("确 定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("取 消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(lbl_TempleteNo, 0, 0);
    fields->addWidget(edt_TempleteNo, 0, 1);
    fields->addWidget(btn_Down, 0, 2);
    fields->addWidget(lbl_StyleNo, 1, 0);
    fields->addWidget(edt_StyleNo, 1, 1);
    fields->addWidget(btn_Up, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(360, 130);

    // btn_Up writes the trimmed style number into the sample field, and btn_Down does the reverse.
    connect(btn_Up, &QToolButton::clicked, this, [this] { edt_TempleteNo->setText(edt_StyleNo->text().trimmed()); });
    connect(btn_Down, &QToolButton::clicked, this, [this] { edt_StyleNo->setText(edt_TempleteNo->text().trimmed()); });
    // OK goes through the overridden accept so that the check runs. Cancel calls QDialog::reject
    // directly.
    connect(btn_OK, &QPushButton::clicked, this, &TFullCopyTemplateFrm::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    Prepare();
    // The style field is prefilled only when several sheets may share a style number; otherwise it
    // starts empty.
    if (FDiffTemplateWithSameStyleNo)
        edt_StyleNo->setText(sourceStyleNo);
}

QString TFullCopyTemplateFrm::SheetNo() const
{
    return edt_TempleteNo->text().trimmed();
}

QString TFullCopyTemplateFrm::StyleNo() const
{
    return edt_StyleNo->text().trimmed();
}

void TFullCopyTemplateFrm::accept()
{
    // Check gets the same trimmed values that SheetNo and StyleNo return, so the numbers that pass
    // are the ones the caller reads afterwards.
    const Status checked =
        SheetCopy(Context().DM().Context()).Check({SheetNo(), StyleNo(), FDiffTemplateWithSameStyleNo});
    if (checked)
        QDialog::accept();
    else
        ShowFailure(Context(), checked, this);
}

void TFullCopyTemplateFrm::ShowFailure(TModuleContext& context, const Status& failure, TFullCopyTemplateFrm* dialog)
{
    INotices& notices = context.Notices();
    // Only codes that SheetCopyRefusalOf recognises count as refusals. Any other status is shown
    // as an error with its own message.
    const std::optional<TSheetCopyRefusal> refusal = SheetCopyRefusalOf(failure.code());
    if (!refusal) {
        notices.Error(failure.message());
        return;
    }
    // Takes a pointer to a line-edit member, so one helper can focus either field. Without a
    // dialog, for example after it closed, it does nothing.
    const auto focus = [dialog](QLineEdit* TFullCopyTemplateFrm::*field) {
        if (dialog)
            (dialog->*field)->setFocus();
    };
    switch (*refusal) {
    case TSheetCopyRefusal::Vanished:
        // A vanished record has no field to blame, so nothing gets focus.
        notices.Warning(Txt(TTextId::RecordVanished));
        return;
    case TSheetCopyRefusal::NoSheetNo:
        notices.Warning(Txt(TTextId::EnterSheetNo));
        focus(&TFullCopyTemplateFrm::edt_TempleteNo);
        return;
    case TSheetCopyRefusal::SheetNoTaken:
        notices.Warning(Txt(TTextId::SheetNoTaken));
        focus(&TFullCopyTemplateFrm::edt_TempleteNo);
        return;
    case TSheetCopyRefusal::NoStyleNo:
        notices.Warning(Txt(TTextId::StyleNoEmpty));
        focus(&TFullCopyTemplateFrm::edt_StyleNo);
        return;
    case TSheetCopyRefusal::StyleNoTaken:
        // The taken-style warning joins two texts on separate lines.
        notices.Warning(Txt(TTextId::OneSheetPerStyle) + QStringLiteral("\r\n") + Txt(TTextId::StyleHasSheet));
        focus(&TFullCopyTemplateFrm::edt_StyleNo);
        return;
    }
}
