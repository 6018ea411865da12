/*
 * Shows the material types as one tree in a modal picker. PickType builds the dialog, LoadData
 * reads every type into FTypes and fills the tree, and after exec CurrentType maps the tree's
 * current MID back to a copy of the matching type. A double-click closes the dialog with OK when a
 * type is current, and with Cancel otherwise. The tree's context menu only expands or collapses
 * the tree.
 */
#include "sheets/ui/TMaterialTypeFrm.h"

#include "db/TDMSystem.h"
#include "modulekit/TModuleContext.h"
#include "sheets/MaterialTypeRepository.h"
#include "sheets/ui/TMaterialTypeTree.h"
#include "widgets/IUserDialogs.h"

#include <QAction>
#include <QVBoxLayout>

TMaterialTypeFrm::TMaterialTypeFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("MaterialTypeFrm"));
    setWindowTitle(QStringLiteral("面辅料分类"));
    tv_MatType = new TMaterialTypeTree(this);
    tv_MatType->setObjectName(QStringLiteral("tv_MatType"));
    // With ActionsContextMenu the actions added to the tree become its right-click menu, so no
    // QMenu object is needed.
    tv_MatType->setContextMenuPolicy(Qt::ActionsContextMenu);
    N_ExpandAll = new QAction(QStringLiteral("全部展开"), this);
    N_ExpandAll->setObjectName(QStringLiteral("N_ExpandAll"));
    N_CollapseAll = new QAction(QStringLiteral("全部折叠"), this);
    N_CollapseAll->setObjectName(QStringLiteral("N_CollapseAll"));
    tv_MatType->addActions({N_ExpandAll, N_CollapseAll});
    connect(N_ExpandAll, &QAction::triggered, tv_MatType, &QTreeWidget::expandAll);
    connect(N_CollapseAll, &QAction::triggered, tv_MatType, &QTreeWidget::collapseAll);
    // A double-click on a row whose MID is not found in FTypes rejects the dialog rather than
    // leaving it open.
    connect(tv_MatType, &QTreeWidget::itemDoubleClicked, this,
            [this] { CurrentType() ? accept() : reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tv_MatType);
    resize(300, 420);
    Prepare();
}

void TMaterialTypeFrm::LoadData()
{
    const Result<TMaterialTypes> types = MaterialTypeRepository(Context().DM().Data()).Load();
    // On a load error the message is shown and the tree stays empty, so a later double-click can
    // only reject.
    if (!types) {
        Context().Dialogs().error(this, types.message());
        return;
    }
    FTypes = types.value();
    // No MID is passed to Fill, so no row starts as current.
    tv_MatType->Fill(FTypes, QString());
}

std::optional<TMaterialType> TMaterialTypeFrm::CurrentType() const
{
    const TMaterialType* type = FTypes.Find(tv_MatType->CurrentMid());
    // A copy is returned so the result outlives the dialog and FTypes.
    return type ? std::optional<TMaterialType>(*type) : std::nullopt;
}

std::optional<TMaterialType> TMaterialTypeFrm::PickType(TModuleContext& context, QWidget* parent)
{
    TMaterialTypeFrm dialog(context, parent);
    // The data must be loaded before exec, because the tree is filled only here.
    dialog.LoadData();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.CurrentType();
}
