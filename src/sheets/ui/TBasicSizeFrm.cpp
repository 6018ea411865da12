/*
 * Implements the basic-size dialog on top of TBasicSizeModel and BasicSizeRepository: the
 * constructor builds a toolbar, a grid, a three-field edit form and an OK/Cancel panel, and the
 * static PickSizes and Maintain run it modally in picking or maintenance mode. Every write goes
 * through a TBasicSizeBatch applied by the repository. After that, reload rereads all sizes and
 * restores the current row by its MID. The model's editing flag is the shared state: updateState
 * locks the grid and unlocks the fields from it, and showCurrent leaves the fields alone while it
 * is set.
 */
#include "sheets/ui/TBasicSizeFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/BasicSizeRepository.h"
#include "sheets/TBasicSizeModel.h"
#include "sheets/ui/ReferenceDialogParts.h"
#include "sheets/ui/SizeDialogTexts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TBasicSizeFrm::TBasicSizeFrm(TModuleContext& context, bool picking, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("BasicSizeFrm"));
    setWindowTitle(QStringLiteral("基本尺码"));
    FModel = new TBasicSizeModel(this);

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_New = NamedAction(this, "tb_New", QStringLiteral("新 增"));
    tb_Edit = NamedAction(this, "tb_Edit", QStringLiteral("编 辑"));
    tb_Delete = NamedAction(this, "tb_Delete", QStringLiteral("删 除"));
    tb_Save = NamedAction(this, "tb_Save", QStringLiteral("保 存"));
    tb_Cancel = NamedAction(this, "tb_Cancel", QStringLiteral("取 消"));
    tb_Main->addActions({tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel});
    connect(tb_New, &QAction::triggered, this, &TBasicSizeFrm::NewSize);
    connect(tb_Edit, &QAction::triggered, this, &TBasicSizeFrm::EditSize);
    connect(tb_Delete, &QAction::triggered, this, &TBasicSizeFrm::DeleteSize);
    connect(tb_Save, &QAction::triggered, this, &TBasicSizeFrm::SaveSize);
    connect(tb_Cancel, &QAction::triggered, this, &TBasicSizeFrm::CancelEdit);

    grd_Size = new TGrid(this);
    grd_Size->setObjectName(QStringLiteral("grd_Size"));
    grd_Size->setViewName(QStringLiteral("tv_Size"));
    QList<TGridColumn> columns{
        {QStringLiteral("bSelected"), QStringLiteral("选择"), TColumnKind::Check, 40},
        {QStringLiteral("iSerialNo"), QStringLiteral("序号"), TColumnKind::Number, 45},
        {QStringLiteral("cSize"), QStringLiteral("尺码"), TColumnKind::Text, 90},
        {QStringLiteral("cMixName"), QStringLiteral("类型"), TColumnKind::Text, 80},
        {QStringLiteral("cDesc"), QStringLiteral("描述"), TColumnKind::Text, 160},
    };
    // The 序号 column shows whole numbers only, and the 选择 column is built in both modes but shown
    // only when picking.
    columns[1].Decimals = 0;
    columns[0].Visible = picking;
    grd_Size->setColumns(columns);
    grd_Size->setModel(FModel);
    // Double-clicked cells are mapped through the grid's filter model to source rows before
    // toggling, so the tick lands on the right size when the grid is filtered or sorted.
    connect(grd_Size->tableView(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The check cell toggles by itself on its clicks.
        if (index.column() != TBasicSizeModel::ColSelected)
            FModel->Toggle(grd_Size->filterModel()->mapToSource(index).row());
    });
    // Selection changes refill the edit fields from the new current row; showCurrent ignores them
    // while a row is in edit.
    connect(grd_Size->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TBasicSizeFrm::showCurrent);

    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("pnl_Edit"));
    edt_Size = NamedEdit(fields, "edt_Size");
    edt_Desc = NamedEdit(fields, "edt_Desc");
    edt_MixName = NamedEdit(fields, "edt_MixName");
    auto* form = new QFormLayout(fields);
    form->addRow(NamedLabel(fields, "lbl_Size", QStringLiteral("尺码")), edt_Size);
    form->addRow(NamedLabel(fields, "lbl_Desc", QStringLiteral("描述")), edt_Desc);
    form->addRow(NamedLabel(fields, "lbl_MixName", QStringLiteral("类型")), edt_MixName);

    pnl_Select = new QWidget(this);
    pnl_Select->setObjectName(QStringLiteral("pnl_Select"));
    btn_OK = new QPushButton(QStringLiteral("确 定(&O)"), pnl_Select);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_Cancel = new QPushButton(QStringLiteral("取 消(&C)"), pnl_Select);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout(pnl_Select);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    pnl_Select->setVisible(picking);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(grd_Size, 1);
    layout->addWidget(fields);
    layout->addWidget(pnl_Select);
    resize(460, 520);
    Prepare();
    // Puts the toolbar and fields into the state that matches the model before the first load.
    updateState();
}

std::optional<QStringList> TBasicSizeFrm::PickSizes(TModuleContext& context, QWidget* parent,
                                                    const QStringList& preselected)
{
    TBasicSizeFrm dialog(context, true, parent);
    // Data and ticks are loaded before exec so the preselected sizes show ticked when the dialog
    // opens; on cancel nothing is returned, whatever ticks were changed.
    dialog.LoadData(preselected);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.TickedSizes();
}

void TBasicSizeFrm::Maintain(TModuleContext& context, QWidget* parent)
{
    TBasicSizeFrm dialog(context, false, parent);
    dialog.LoadData();
    // The exec result is not used, because each save or delete is written when it happens, not on
    // closing.
    dialog.exec();
}

void TBasicSizeFrm::LoadData(const QStringList& preselected)
{
    reload(QString());
    // Ticks are applied after the rows are replaced, so they refer to the freshly read list.
    FModel->TickSizes(preselected);
}

void TBasicSizeFrm::reload(const QString& currentMid)
{
    // A read failure is reported and leaves the grid empty. An empty currentMid selects the first
    // row; otherwise the row holding that MID becomes current, so a saved size stays selected.
    const Result<QList<TBasicSize>> sizes = BasicSizeRepository(Context().DM().Data()).All();
    if (!sizes)
        Context().Dialogs().error(this, sizes.message());
    FModel->SetSizes(sizes ? sizes.value() : QList<TBasicSize>());
    SetCurrentRow(currentMid.isEmpty() ? 0 : FModel->RowOf(currentMid));
    updateState();
}

int TBasicSizeFrm::CurrentRow() const
{
    const QModelIndex current = grd_Size->tableView()->currentIndex();
    // Returns the source-model row behind the view's current index, or -1 when there is none;
    // callers index FModel->Sizes() with it.
    return current.isValid() ? grd_Size->filterModel()->mapToSource(current).row() : -1;
}

void TBasicSizeFrm::SetCurrentRow(int row)
{
    // A row with no view index, such as -1, leaves the view's current index unchanged, but the
    // fields are still refilled from whatever is current.
    const QModelIndex index = grd_Size->filterModel()->mapFromSource(FModel->index(row, TBasicSizeModel::ColSize));
    if (index.isValid())
        grd_Size->tableView()->setCurrentIndex(index);
    showCurrent();
}

QStringList TBasicSizeFrm::TickedSizes() const
{
    return FModel->TickedSizes();
}

void TBasicSizeFrm::showCurrent()
{
    // While editing, the fields hold the user's unsaved input, so a row change must not overwrite
    // them.
    if (FModel->IsEditing())
        return;
    const int row = CurrentRow();
    // With no current row the fields are filled from a default-constructed TBasicSize.
    const TBasicSize shown = row >= 0 ? FModel->Sizes().at(row) : TBasicSize();
    edt_Size->setText(shown.Size);
    edt_Desc->setText(shown.Desc);
    edt_MixName->setText(shown.MixName);
}

void TBasicSizeFrm::updateState()
{
    const bool editing = FModel->IsEditing();
    // The grid is disabled during an edit so the current row cannot move off the row being edited;
    // tb_New stays enabled because NewSize saves a pending edit first.
    grd_Size->setEnabled(!editing);
    for (QLineEdit* e : {edt_Size, edt_Desc, edt_MixName})
        e->setReadOnly(!editing);
    tb_Edit->setEnabled(!editing);
    tb_Delete->setEnabled(!editing);
    tb_Save->setEnabled(editing);
    tb_Cancel->setEnabled(editing);
}

void TBasicSizeFrm::NewSize()
{
    // A failed save keeps the current edit open and no new row is started.
    if (FModel->IsEditing() && !SaveSize())
        return;
    // BeginNew returns the row of the new size, which becomes current before the fields are
    // cleared for input.
    SetCurrentRow(FModel->BeginNew());
    for (QLineEdit* e : {edt_Size, edt_Desc, edt_MixName})
        e->clear();
    updateState();
    edt_Size->setFocus();
}

void TBasicSizeFrm::EditSize()
{
    // A false from BeginEdit is reported as no record and leaves the dialog as it was.
    if (!FModel->BeginEdit(CurrentRow())) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    updateState();
    edt_Size->setFocus();
}

void TBasicSizeFrm::DeleteSize()
{
    const int row = CurrentRow();
    if (row < 0 || FModel->IsEditing()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (Context().Dialogs().question(this, Txt(TTextId::DeleteQuestion), QMessageBox::Yes | QMessageBox::Cancel) !=
        QMessageBox::Yes)
        return;
    // The delete is a batch holding only the removed MID; on failure the list is not reloaded.
    TBasicSizeBatch batch;
    batch.Removed << FModel->Sizes().at(row).MID;
    if (const Status removed = BasicSizeRepository(Context().DM().Data()).Apply(batch); !removed) {
        Context().Dialogs().error(this, removed.message());
        return;
    }
    reload(QString());
    // Keeps the position: deleting index 4 of five rows leaves four, so min(4, 3) selects the new
    // last row; an emptied list gives -1 and blank fields.
    SetCurrentRow(std::min(row, FModel->rowCount() - 1));
    Context().Notices().Info(Txt(TTextId::Deleted));
}

bool TBasicSizeFrm::SaveSize()
{
    if (!FModel->IsEditing())
        return true;
    // EditBatch turns the three texts into a batch, or into nullopt, which is reported as a
    // missing size and keeps the edit open.
    const std::optional<TBasicSizeBatch> batch =
        FModel->EditBatch(edt_Size->text(), edt_MixName->text(), edt_Desc->text());
    if (!batch) {
        Context().Notices().Warning(FormText(SizeDialogTexts::SizeRequired));
        edt_Size->setFocus();
        return false;
    }
    if (const Status saved = BasicSizeRepository(Context().DM().Data()).Apply(*batch); !saved) {
        Context().Dialogs().error(this, saved.message());
        return false;
    }
    // The MID to reselect comes from the first inserted size, or from the first updated one when
    // nothing was inserted.
    const QString mid = (batch->Inserted.isEmpty() ? batch->Updated : batch->Inserted).first().MID;
    reload(mid);
    Context().Notices().Info(Txt(TTextId::Done));
    return true;
}

void TBasicSizeFrm::CancelEdit()
{
    FModel->CancelEdit();
    updateState();
    // The edit is cancelled first so that showCurrent's editing guard no longer blocks refilling
    // the fields from the stored row.
    showCurrent();
}

void TBasicSizeFrm::accept()
{
    // A size still in edit is written first, so that a tick on it means a stored size.
    if (FModel->IsEditing() && !SaveSize())
        return;
    TModuleDialog::accept();
}
