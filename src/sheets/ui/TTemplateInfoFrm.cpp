/*
 * Builds the toolbar shared by the sheet tabs and keeps the state that hosts set on them. The five
 * actions call the virtual On… handlers, and 新增 and 编辑 record the pending EditMode before their
 * handler runs, so a handler that refuses has to reset it. SetTemplateMID calls LoadData only when
 * the key really changes. SetBrowseState switches between the two halves of the toolbar, and
 * IsEditing reads that back from 保存's enabled state.
 */
#include "sheets/ui/TTemplateInfoFrm.h"

#include "db/TDMSystem.h"
#include "modulekit/TModuleContext.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

TTemplateInfoFrm::TTemplateInfoFrm(TModuleContext& context, QWidget* parent) : QWidget(parent), FContext(context)
{
    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_Main->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto add = [this](const char* name, const QString& caption) {
        QAction* action = tb_Main->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    btn_New = add("btn_New", QStringLiteral("新增"));
    btn_Edit = add("btn_Edit", QStringLiteral("编辑"));
    btn_Delete = add("btn_Delete", QStringLiteral("删除"));
    btn_Save = add("btn_Save", QStringLiteral("保存"));
    btn_Cancel = add("btn_Cancel", QStringLiteral("取消"));
    // A new tab is browsing, so only 新增, 编辑 and 删除 are live until SetBrowseState(false).
    btn_Save->setEnabled(false);
    btn_Cancel->setEnabled(false);
    connect(btn_New, &QAction::triggered, this, [this] {
        // The mode is set before the handler runs, so OnNew sees emInsert and must reset it when
        // it refuses.
        FEditMode = TEditMode::emInsert;
        OnNew();
    });
    connect(btn_Edit, &QAction::triggered, this, [this] {
        FEditMode = TEditMode::emEdit;
        OnEdit();
    });
    connect(btn_Delete, &QAction::triggered, this, [this] { OnDelete(); });
    connect(btn_Save, &QAction::triggered, this, [this] { OnSave(); });
    connect(btn_Cancel, &QAction::triggered, this, [this] { OnCancel(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tb_Main);
}

bool TTemplateInfoFrm::SetTableName(const QString& table)
{
    // The name goes into a statement as an identifier, so only the two owners are accepted.
    if (table != QLatin1String("KmTemplete") && table != QLatin1String("KmBasicStyle"))
        return false;
    FTableName = table;
    return true;
}

void TTemplateInfoFrm::SetTemplateMID(const QString& mid)
{
    // The same key again does not reload; to refresh, call LoadData directly.
    if (mid == FTemplateMID)
        return;
    FTemplateMID = mid;
    LoadData();
}

void TTemplateInfoFrm::SetEditType(TEditType type)
{
    FEditType = type;
    // etNone keeps the previous toolbar setting.
    if (type == TEditType::etEdit)
        FToolBarShown = true;
    else if (type == TEditType::etView)
        FToolBarShown = false;
    updateToolBarVisibility();
}

void TTemplateInfoFrm::SetSelect(bool select)
{
    FSelect = select;
    updateToolBarVisibility();
}

void TTemplateInfoFrm::updateToolBarVisibility()
{
    // Both conditions must hold: for example, etEdit together with SetSelect(true) still hides the
    // toolbar.
    tb_Main->setVisible(FToolBarShown && !FSelect);
}

QString TTemplateInfoFrm::StandardSize() const
{
    // With Operate4Template true, this reads cStandardSize of the owning row from FTableName,
    // which SetTableName limits to two names. Otherwise it reads the system size from FilePathExt.
    // A failed query gives an empty string.
    const SqlExecutor& db = FContext.DM().Data();
    const Result<QVariant> size =
        FOperate4Template
            ? db.scalar(QStringLiteral("select cStandardSize from %1 where MID=?").arg(FTableName), {FTemplateMID})
            : db.scalar(QStringLiteral("select cSize from FilePathExt where iType=2"));
    return size ? size.value().toString() : QString();
}

void TTemplateInfoFrm::SetBrowseState(bool browse)
{
    btn_New->setEnabled(browse);
    btn_Edit->setEnabled(browse);
    btn_Delete->setEnabled(browse);
    btn_Save->setEnabled(!browse);
    btn_Cancel->setEnabled(!browse);
    if (browse)
        FEditMode = TEditMode::emNone;
}

void TTemplateInfoFrm::CloseDataSet()
{
    // Only the key is forgotten, so a later SetTemplateMID with the old key loads again.
    FTemplateMID.clear();
}

bool TTemplateInfoFrm::IsEditing() const
{
    // This follows the buttons set by SetBrowseState, not EditMode.
    return btn_Save->isEnabled();
}
