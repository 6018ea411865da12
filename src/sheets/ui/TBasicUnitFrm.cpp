/*
 * Implements the unit dialog over a TReferenceRowsModel of TBasicUnit and BasicUnitRepository;
 * Maintain loads the units and runs it modally. Each save or delete writes straight to the
 * repository. Then reload rereads all units and reselects a row by its MID. The model's editing
 * flag drives two methods: updateState, which shows the edit panel and switches the commands, and
 * showCurrent, which stops refilling the fields while the flag is set.
 */
#include "sheets/ui/TBasicUnitFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/ui/BasicDataTexts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridTableView.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

TBasicUnitFrm::TBasicUnitFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("BasicUnitFrm"));
    setWindowTitle(QStringLiteral("基本单位"));
    // Each entry pairs a grid column key with the getter that reads that value from a unit; the
    // keys match the ones given to setColumns below.
    FModel =
        new TBasicUnitModel({{QStringLiteral("cUnitNo"), [](const TBasicUnit& u) { return QVariant(u.UnitNo); }},
                             {QStringLiteral("cUnitName"), [](const TBasicUnit& u) { return QVariant(u.UnitName); }},
                             {QStringLiteral("cUnitMark"), [](const TBasicUnit& u) { return QVariant(u.UnitMark); }}},
                            this);

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    // Make creates the five edit commands with the "tb_" name prefix, and All hands them to the
    // toolbar as one list.
    Commands = TEditCommands::Make(this, "tb_");
    tb_Main->addActions(Commands.All());
    connect(Commands.New, &QAction::triggered, this, &TBasicUnitFrm::NewUnit);
    connect(Commands.Edit, &QAction::triggered, this, &TBasicUnitFrm::EditUnit);
    connect(Commands.Delete, &QAction::triggered, this, &TBasicUnitFrm::DeleteUnit);
    connect(Commands.Save, &QAction::triggered, this, &TBasicUnitFrm::SaveUnit);
    connect(Commands.Cancel, &QAction::triggered, this, &TBasicUnitFrm::CancelEdit);

    grd_Unit = new TGrid(this);
    grd_Unit->setObjectName(QStringLiteral("grd_Unit"));
    grd_Unit->setViewName(QStringLiteral("tv_Unit"));
    grd_Unit->setColumns({{QStringLiteral("cUnitNo"), QStringLiteral("编号"), TColumnKind::Text, 90},
                          {QStringLiteral("cUnitName"), QStringLiteral("名称"), TColumnKind::Text, 120},
                          {QStringLiteral("cUnitMark"), QStringLiteral("符号"), TColumnKind::Text, 80}});
    grd_Unit->setModel(FModel);
    connect(grd_Unit->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TBasicUnitFrm::showCurrent);

    pnl_Edit = new QWidget(this);
    pnl_Edit->setObjectName(QStringLiteral("pnl_Edit"));
    edt_UnitNo = NamedEdit(pnl_Edit, "edt_UnitNo");
    edt_UnitName = NamedEdit(pnl_Edit, "edt_UnitName");
    edt_UnitMark = NamedEdit(pnl_Edit, "edt_UnitMark");
    // Input length limits are 20 characters for 编号 and 符号 and 30 for 名称.
    edt_UnitNo->setMaxLength(20);
    edt_UnitName->setMaxLength(30);
    edt_UnitMark->setMaxLength(20);
    auto* form = new QFormLayout(pnl_Edit);
    form->addRow(NamedLabel(pnl_Edit, "lbl_UnitNo", QStringLiteral("编号")), edt_UnitNo);
    form->addRow(NamedLabel(pnl_Edit, "lbl_UnitName", QStringLiteral("名称")), edt_UnitName);
    form->addRow(NamedLabel(pnl_Edit, "lbl_UnitMark", QStringLiteral("符号")), edt_UnitMark);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(grd_Unit, 1);
    layout->addWidget(pnl_Edit);
    resize(380, 420);
    Prepare();
    updateState();
}

void TBasicUnitFrm::Maintain(TModuleContext& context, QWidget* parent)
{
    TBasicUnitFrm dialog(context, parent);
    dialog.LoadData();
    dialog.exec();
}

void TBasicUnitFrm::LoadData()
{
    reload(QString());
}

void TBasicUnitFrm::reload(const QString& currentMid)
{
    const Result<QList<TBasicUnit>> units = BasicUnitRepository(Context().DM().Data()).All();
    // A read failure is reported and loads an empty list. An empty currentMid selects row 0;
    // otherwise the row with that MID becomes current.
    if (!units)
        Context().Dialogs().error(this, units.message());
    FModel->SetRows(units ? units.value() : QList<TBasicUnit>());
    SetCurrentRow(currentMid.isEmpty() ? 0 : FModel->RowOf(currentMid));
    updateState();
}

int TBasicUnitFrm::CurrentRow() const
{
    return CurrentSourceRow(grd_Unit);
}

void TBasicUnitFrm::SetCurrentRow(int row)
{
    SetCurrentSourceRow(grd_Unit, row);
    showCurrent();
}

void TBasicUnitFrm::showCurrent()
{
    if (FModel->IsEditing())
        return;
    const int row = CurrentRow();
    // With no current row the fields are filled from a default-constructed TBasicUnit.
    const TBasicUnit shown = row >= 0 ? FModel->RowAt(row) : TBasicUnit();
    edt_UnitNo->setText(shown.UnitNo);
    edt_UnitName->setText(shown.UnitName);
    edt_UnitMark->setText(shown.UnitMark);
}

void TBasicUnitFrm::updateState()
{
    const bool editing = FModel->IsEditing();
    grd_Unit->setEnabled(!editing);
    // The panel appears only while editing, and the grid is disabled then, so the current row
    // stays on the edited one.
    pnl_Edit->setVisible(editing);
    Commands.SetEditing(editing);
}

void TBasicUnitFrm::NewUnit()
{
    TBasicUnit unit;
    // The key is assigned before the row exists so that SaveUnit can reselect the new unit through
    // reload(unit.MID).
    unit.MID = NewRowKey();
    SetCurrentRow(FModel->BeginNew(unit));
    for (QLineEdit* e : {edt_UnitNo, edt_UnitName, edt_UnitMark})
        e->clear();
    updateState();
    edt_UnitName->setFocus();
}

void TBasicUnitFrm::EditUnit()
{
    if (!FModel->BeginEdit(CurrentRow())) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    showCurrent();
    updateState();
    edt_UnitName->setFocus();
}

void TBasicUnitFrm::DeleteUnit()
{
    const int row = CurrentRow();
    if (row < 0 || FModel->IsEditing()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // A false from ConfirmDeletion leaves the list untouched.
    if (!ConfirmDeletion(this))
        return;
    if (const Status removed = BasicUnitRepository(Context().DM().Data()).Remove(FModel->RowAt(row).MID); !removed) {
        Context().Dialogs().error(this, removed.message());
        return;
    }
    reload(QString());
    // Deleting the last of three rows (index 2) leaves two, so min(2, 1) selects the new last row;
    // an emptied list gives -1 and blank fields.
    SetCurrentRow(std::min(row, FModel->rowCount() - 1));
    Context().Notices().Info(Txt(TTextId::Deleted));
}

bool TBasicUnitFrm::SaveUnit()
{
    if (!FModel->IsEditing())
        return true;
    // Starts from the stored row so that MID and any fields not in the panel are kept, then takes
    // the three texts from the edits.
    TBasicUnit unit = FModel->RowAt(FModel->EditRow());
    unit.UnitNo = edt_UnitNo->text();
    unit.UnitName = edt_UnitName->text();
    unit.UnitMark = edt_UnitMark->text();
    const Result<TBasicUnitSave> saved = BasicUnitRepository(Context().DM().Data()).Save(unit, FModel->EditIsNew());
    if (!saved) {
        Context().Dialogs().error(this, saved.message());
        return false;
    }
    // A save that ran without error can still be refused. NameEmpty gives the name-required
    // notice, and any other value besides Saved gives the name-taken notice. Either way the unit
    // stays in edit with focus on 名称.
    if (saved.value() != TBasicUnitSave::Saved) {
        Context().Notices().Warning(FormText(saved.value() == TBasicUnitSave::NameEmpty
                                                 ? BasicDataTexts::UnitNameRequired
                                                 : BasicDataTexts::UnitNameTaken));
        edt_UnitName->setFocus();
        return false;
    }
    reload(unit.MID);
    Context().Notices().Info(Txt(TTextId::Done));
    return true;
}

void TBasicUnitFrm::CancelEdit()
{
    // Cancelling first clears the editing flag, which showCurrent needs before it refills the
    // fields from the stored row.
    FModel->CancelEdit();
    updateState();
    showCurrent();
}
