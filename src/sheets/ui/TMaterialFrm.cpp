/*
 * Builds the material picker, a modal dialog with a TMaterialFrame in etView mode above OK and
 * Cancel buttons. The constructor does not load anything. PickMaterials builds the dialog on the
 * stack, calls LoadData, runs it with exec, and reads the picked list while the dialog still
 * exists. The overridden accept keeps the dialog open until at least one material is picked.
 */
#include "sheets/ui/TMaterialFrm.h"

#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/MaterialListModel.h"
#include "sheets/ui/MaterialTexts.h"
#include "sheets/ui/TMaterialFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TMaterialFrm::TMaterialFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("MaterialFrm"));
    setWindowTitle(FormText(MaterialTexts::PickCaption));
    FMatFrame = new TMaterialFrame(context, TEditType::etView, this);
    btn_OK = new QPushButton(QStringLiteral("确 定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_Cancel = new QPushButton(QStringLiteral("取 消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // OK goes through the overridden accept so the empty-list check applies. Cancel calls
    // QDialog::reject directly.
    connect(btn_OK, &QPushButton::clicked, this, &TMaterialFrm::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMatFrame, 1);
    layout->addLayout(buttons);
    resize(1000, 640);
    Prepare();
}

void TMaterialFrm::accept()
{
    // An empty picked list keeps the dialog open with a warning, so PickMaterials never returns an
    // empty list on acceptance.
    if (FMatFrame->Picked()->rowCount() == 0) {
        Context().Notices().Warning(FormText(MaterialTexts::NothingPicked));
        return;
    }
    TModuleDialog::accept();
}

std::optional<QList<TMaterialRecord>> TMaterialFrm::PickMaterials(TModuleContext& context, QWidget* parent,
                                                                  const QString& caption)
{
    TMaterialFrm dialog(context, parent);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.FMatFrame->LoadData();
    // Any result other than Accepted, including closing the window, yields nullopt instead of a
    // list.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.FMatFrame->Picked()->Materials();
}
