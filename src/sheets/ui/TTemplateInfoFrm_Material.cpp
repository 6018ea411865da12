/*
 * Builds and drives the material tab: a sub-table grid of material rows, a thumbnail beside it, a
 * popup menu and a snapshot action. LoadData fetches the unit choices, the size names (unless only
 * basic info is shown) and the rows for the current template key, and applySizeBands then shows
 * one band for each loaded size. Editing goes through the model's single pending row. OnNew and
 * OnEdit first ask mayChange, then open that row and make its fields editable through
 * enterEditing. OnSave posts the row through the repository and copies back what it returns, and
 * OnCancel drops it. The thumbnail follows the current row through a zero-interval single-shot
 * timer.
 */
#include "sheets/ui/TTemplateInfoFrm_Material.h"

#include "core/sysparams/TSysParams.h"
#include "core/users/TUserRights.h"
#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "sheets/MaterialRepository.h"
#include "sheets/NeedMaterialColumns.h"
#include "sheets/NewRowKey.h"
#include "sheets/SheetMaterialRepository.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/ui/MaterialTabTexts.h"
#include "sheets/ui/ReferenceDialogs.h"
#include "sheets/ui/TChoiceCellDelegate.h"
#include "sheets/ui/TMaterialFrm.h"
#include "sheets/ui/TMaterialTypeFrm.h"
#include "sheets/ui/TSubTableGrid.h"
#include "sheets/ui/TSubTableModel.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Band tags of the grid's column groups. The size bands take one tag each in a contiguous run, so
// bdDetail always comes after all of them: with bdBasic 0 and bdColorSplit 1, size positions start
// at 2, and with SizePositions n the detail band is 2 + n.
enum TBand
{
    bdBasic,
    bdColorSplit,
    bdFirstSize, // size position n is band bdFirstSize + n - 1
    bdDetail = bdFirstSize + NeedMaterialColumns::SizePositions
};

// The material sources a row may name; stored as they are.
const QStringList Sources = {QStringLiteral("客供"), QStringLiteral("自购"), QStringLiteral("指定采购"),
                             QStringLiteral("库存物料")};

// Builds one column and tags it with its band. The field name is read as Latin-1 and the caption
// as UTF-8, so field names stay ASCII while captions hold the text used below. Passing visible
// false hides the column until a saved layout or the user shows it.
TGridColumn Column(const char* name, const char* caption, int band, int width, TColumnKind kind = TColumnKind::Text,
                   bool visible = true)
{
    TGridColumn column(QString::fromLatin1(name), QString::fromUtf8(caption), kind, width);
    column.BandTag = band;
    column.Visible = visible;
    return column;
}

// A numeric column whose Decimals fixes how many places the grid shows, for example 4 for usage
// amounts and 2 for money.
TGridColumn Number(const char* name, const char* caption, int band, int width, int decimals)
{
    TGridColumn column = Column(name, caption, band, width, TColumnKind::Number);
    column.Decimals = decimals;
    return column;
}

// Lists every column the grid ever has, in display order: the basic band, the colour-split band,
// three columns per size position, then the detail band. All size columns start hidden; only
// applySizeBands shows them, and only for positions that have a loaded size.
QList<TGridColumn> MaterialColumns()
{
    // Only the amount column carries a footer summary, a sum to 2 places; buildGrid turns the
    // footer on.
    QList<TGridColumn> columns = {
        Number("iSerialNo", "序号", bdBasic, 40, 0),
        Column("cTypeName", "类型", bdBasic, 80),
        Column("cMaterialNo", "物料编号", bdBasic, 90),
        Column("cMaterialName", "物料名称", bdBasic, 130),
        Column("cMatEHName", "英文名称", bdBasic, 100, TColumnKind::Text, false),
        Column("cCustMaterialNo", "客户物料编号", bdBasic, 90, TColumnKind::Text, false),
        Column("cOldMatNo", "旧物料编号", bdBasic, 90, TColumnKind::Text, false),
        Column("cColorNo", "色号", bdBasic, 60),
        Column("cColor", "颜色", bdBasic, 70),
        Column("cSpecs", "规格1", bdBasic, 70),
        Column("cSpecs2", "规格2", bdBasic, 70, TColumnKind::Text, false),
        Column("cSpecs3", "规格3", bdBasic, 70, TColumnKind::Text, false),
        Column("cVairy", "成份1", bdBasic, 80),
        Column("cVariety2", "成份2", bdBasic, 80, TColumnKind::Text, false),
        Column("cUnit", "单位", bdBasic, 50),
        Column("cWidth", "宽幅", bdBasic, 60),
        Column("cWidthUnit", "宽幅单位", bdBasic, 60),
        Column("cGauzeNum", "纱支", bdBasic, 60, TColumnKind::Text, false),
        Column("cLength", "长度", bdBasic, 60, TColumnKind::Text, false),
        Column("cLength2", "脚长/牙长", bdBasic, 70, TColumnKind::Text, false),
        Column("cLength3", "长度3", bdBasic, 60, TColumnKind::Text, false),
        Column("cThickness", "厚度", bdBasic, 60, TColumnKind::Text, false),
        Column("cGrain", "纹路", bdBasic, 60, TColumnKind::Text, false),
        Column("cSetupMode", "安装方式", bdBasic, 70, TColumnKind::Text, false),
        Column("cMatState", "物料类别", bdBasic, 70, TColumnKind::Text, false),
        Column("cPosition", "使用部位", bdBasic, 80),
        Number("dUnitNum", "单用量", bdBasic, 72, 4),
        Number("fAllNum", "数量", bdBasic, 72, 2),
        Number("dRate", "损耗率", bdBasic, 72, 4),
        Number("dRealNum", "总用量", bdBasic, 80, 4),
        Number("fPrice", "单价", bdBasic, 72, 4),
        Number("dMoneyNum", "金额", bdBasic, 90, 2).withSummary(TSummaryKind::Sum, 2),
        Column("cMoneyUnit", "币种", bdBasic, 60),
        Column("cComeFrom", "物料来源", bdBasic, 80),
        Column("cMatchColor", "分色", bdColorSplit, 40, TColumnKind::Check),
        Column("cclothColorNo", "成品色号", bdColorSplit, 70),
        Column("cclothColor", "成品颜色", bdColorSplit, 70),
    };
    // For size position n, the spec, usage and count columns share band bdFirstSize + n - 1, so n
    // = 1 lands in the first size band. Their widths of 40, 50 and 40 are the same ones
    // applySizeBands restores.
    for (int n = 1; n <= NeedMaterialColumns::SizePositions; ++n) {
        const int band = bdFirstSize + n - 1;
        TGridColumn spec(NeedMaterialColumns::SizeSpec(n), QStringLiteral("规格"), TColumnKind::Text, 40);
        TGridColumn number(NeedMaterialColumns::SizeNumber(n), QStringLiteral("用量"), TColumnKind::Number, 50);
        TGridColumn count(NeedMaterialColumns::SizeCount(n), QStringLiteral("数量"), TColumnKind::Number, 40);
        number.Decimals = 4;
        count.Decimals = 0;
        // The loop runs over pointers so the band and the hidden flag are set once for all three
        // columns before each is appended as a copy.
        for (TGridColumn* column : {&spec, &number, &count}) {
            column->BandTag = band;
            column->Visible = false;
            columns << *column;
        }
    }
    // The detail band goes last, matching its place after every size band in TBand.
    columns << Column("sCustName", "供应商", bdDetail, 120) << Column("cAddress", "地址", bdDetail, 150)
            << Column("cPhone", "电话", bdDetail, 90) << Column("cDesc", "备注", bdDetail, 150);
    return columns;
}

// Size bands get empty captions here; applySizeBands later gives each used band its size name and
// leaves unused ones blank.
QList<TGridBand> MaterialBands()
{
    QList<TGridBand> bands = {{bdBasic, QStringLiteral("物料基础信息")}, {bdColorSplit, QStringLiteral("分色处理")}};
    for (int n = 1; n <= NeedMaterialColumns::SizePositions; ++n)
        bands.append({bdFirstSize + n - 1, QString()});
    bands.append({bdDetail, QStringLiteral("详细信息")});
    return bands;
}

// The fields a pending row takes input in whatever the manual-entry switch says.
QStringList UsageFields()
{
    QStringList fields = {"cPosition",   "dUnitNum",   "fAllNum",   "dRate",       "dRealNum",
                          "fPrice",      "cMoneyUnit", "cComeFrom", "cMatchColor", "cclothColorNo",
                          "cclothColor", "sCustName",  "cAddress",  "cPhone",      "cDesc"};
    // Every size position's three fields are included, even for positions whose columns are
    // hidden.
    for (int n = 1; n <= NeedMaterialColumns::SizePositions; ++n)
        fields << NeedMaterialColumns::SizeSpec(n) << NeedMaterialColumns::SizeNumber(n)
               << NeedMaterialColumns::SizeCount(n);
    return fields;
}
} // namespace

// The order of steps matters. buildGrid must run before the splitter takes grd_Material and before
// buildPopup uses its table view. The snapshot action is added hidden and only SetIsDesign(true)
// shows it.
TTemplateInfoFrm_Material::TTemplateInfoFrm_Material(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent)
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_Material"));
    setWindowTitle(QStringLiteral("面辅料"));
    btn_Snapshot = tb_Main->addAction(QStringLiteral("截图"));
    btn_Snapshot->setObjectName(QStringLiteral("btn_Snapshot"));
    btn_Snapshot->setVisible(false);
    connect(btn_Snapshot, &QAction::triggered, this, &TTemplateInfoFrm_Material::TakeSnapshot);

    buildGrid();
    img_Material = new QLabel(this);
    img_Material->setObjectName(QStringLiteral("img_Material"));
    img_Material->setFixedSize(132, 132);
    img_Material->setAlignment(Qt::AlignCenter);
    img_Material->setFrameShape(QFrame::StyledPanel);
    // Lets eventFilter catch a double click on the thumbnail and open ViewPicture.
    img_Material->installEventFilter(this);
    auto* pictureSide = new QWidget(this);
    auto* pictureLayout = new QVBoxLayout(pictureSide);
    pictureLayout->setContentsMargins(4, 4, 4, 4);
    pictureLayout->addWidget(img_Material);
    pictureLayout->addStretch(1);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("spl_Main"));
    split->addWidget(grd_Material);
    split->addWidget(pictureSide);
    split->setStretchFactor(0, 1);
    layout()->addWidget(split);

    // Each change of the current row restarts this zero-interval single-shot timer. Several row
    // changes within one pass of the event loop therefore cause one thumbnail load, made once
    // control returns to the loop.
    FPictureTimer = new QTimer(this);
    FPictureTimer->setSingleShot(true);
    FPictureTimer->setInterval(0);
    connect(FPictureTimer, &QTimer::timeout, this, &TTemplateInfoFrm_Material::ShowMaterialPicture);
    connect(grd_Material, &TSubTableGrid::currentRowChanged, FPictureTimer, qOverload<>(&QTimer::start));

    buildPopup();
    // Passing an empty set makes SetPickers fill all three pickers with their defaults, so a cell
    // button never calls an empty function.
    SetPickers({});
    TFormPreparer::Prepare(this, false, Context().Preparation());
    SetBrowseState(true);
}

// Makes the design form: Operate4Template off, the design flag on (which also shows the snapshot
// action) and edit type etEdit. It sets no key; the caller supplies the style's key.
TTemplateInfoFrm_Material* TTemplateInfoFrm_Material::ForDesign(TModuleContext& context, QWidget* parent)
{
    auto* form = new TTemplateInfoFrm_Material(context, parent);
    form->SetOperate4Template(false);
    form->SetIsDesign(true);
    form->SetEditType(TEditType::etEdit);
    return form;
}

// Creates the grid from MaterialColumns and MaterialBands and marks cMatchColor as a check field.
// It gives button cells to the type, name and supplier columns. FUnits serves both unit columns
// and gets its choices from loadUnits on each load; FSources always offers the fixed Sources list.
void TTemplateInfoFrm_Material::buildGrid()
{
    grd_Material = new TSubTableGrid(QStringLiteral("tv_Material"), MaterialColumns(), this);
    grd_Material->setBands(MaterialBands());
    grd_Material->setFooterVisible(true);
    grd_Material->Model()->SetCheckFields({QStringLiteral("cMatchColor")});
    for (const char* button : {"cTypeName", "cMaterialName", "sCustName"})
        grd_Material->setColumnButton(grd_Material->ColumnOf(QString::fromLatin1(button)), true);
    FUnits = new TChoiceCellDelegate(this);
    FSources = new TChoiceCellDelegate(this);
    FSources->SetChoices(Sources);
    TGridTableView* view = grd_Material->tableView();
    view->setItemDelegateForColumn(grd_Material->ColumnOf(QStringLiteral("cUnit")), FUnits);
    view->setItemDelegateForColumn(grd_Material->ColumnOf(QStringLiteral("cWidthUnit")), FUnits);
    view->setItemDelegateForColumn(grd_Material->ColumnOf(QStringLiteral("cComeFrom")), FSources);
    // Routes a cell-button click by comparing the clicked column with each button column's index.
    // The name column replaces the row from the library, the type column picks a type and the
    // supplier column picks a customer. A click in any other column does nothing.
    connect(grd_Material, &TGrid::cellButtonClicked, this, [this](int row, int column) {
        if (column == grd_Material->ColumnOf(QStringLiteral("cMaterialName")))
            ReplaceByLibrary(row);
        else if (column == grd_Material->ColumnOf(QStringLiteral("cTypeName")))
            PickType(row);
        else if (column == grd_Material->ColumnOf(QStringLiteral("sCustName")))
            PickSupplier(row);
    });
    // A saved layout may change widths and order, never which size bands are shown.
    connect(grd_Material, &TGrid::layoutRestored, this, [this] { applySizeBands(); });
}

// Builds the grid's right-click menu, which holds the anomaly mark and the Excel export. It is
// opened at the click point, mapped from the viewport to global coordinates.
void TTemplateInfoFrm_Material::buildPopup()
{
    pm_Grid = new QMenu(this);
    pm_Grid->setObjectName(QStringLiteral("pm_Grid"));
    N_MatException = pm_Grid->addAction(QStringLiteral("面辅料异样标记"));
    N_MatException->setObjectName(QStringLiteral("N_MatException"));
    N_ExportExcel = pm_Grid->addAction(QStringLiteral("导出Excel文件"));
    N_ExportExcel->setObjectName(QStringLiteral("N_ExportExcel"));
    connect(N_MatException, &QAction::triggered, this, &TTemplateInfoFrm_Material::MarkAnomaly);
    connect(N_ExportExcel, &QAction::triggered, this, &TTemplateInfoFrm_Material::ExportToExcel);
    TGridTableView* view = grd_Material->tableView();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& pos) { pm_Grid->popup(view->viewport()->mapToGlobal(pos)); });
}

// Only stores the flag and shows or hides the snapshot action. mayChange and manualEntry read the
// flag on each call, so the new mode applies to the next command without a reload.
void TTemplateInfoFrm_Material::SetIsDesign(bool design)
{
    FIsDesign = design;
    btn_Snapshot->setVisible(design);
}

// Returns at once when the value is unchanged. With a key set it reloads, because sizes are only
// fetched while per-size bands are shown. Without a key it only recomputes which bands are
// visible.
void TTemplateInfoFrm_Material::SetShowBasicInfoOnly(bool basicOnly)
{
    if (basicOnly == FShowBasicInfoOnly)
        return;
    FShowBasicInfoOnly = basicOnly;
    if (!TemplateMID().isEmpty())
        LoadData();
    else
        applySizeBands();
}

// Any picker left empty falls back to its default dialog. The defaults capture this and call
// Context() when they run, not when they are set.
void TTemplateInfoFrm_Material::SetPickers(TPickers pickers)
{
    FPickers = std::move(pickers);
    if (!FPickers.Materials)
        FPickers.Materials = [this](QWidget* parent) { return TMaterialFrm::PickMaterials(Context(), parent); };
    if (!FPickers.Type)
        FPickers.Type = [this](QWidget* parent) { return TMaterialTypeFrm::PickType(Context(), parent); };
    if (!FPickers.Customer)
        FPickers.Customer = [this](QWidget* parent, const QString& caption) {
            return ChooseCustomerDialog(Context(), parent, caption);
        };
}

// Size position n counts as used only when sizes are shown and an n-th size was loaded. With three
// sizes loaded, positions 1 to 3 get the size names as captions and visible columns; every other
// position is blank and hidden. Widths are reset only on visible columns.
void TTemplateInfoFrm_Material::applySizeBands()
{
    for (int n = 1; n <= NeedMaterialColumns::SizePositions; ++n) {
        const bool used = !FShowBasicInfoOnly && n <= FSizes.size();
        grd_Material->setBandCaption(bdFirstSize + n - 1, used ? FSizes.at(n - 1) : QString());
        const QList<std::pair<QString, int>> columns = {{NeedMaterialColumns::SizeSpec(n), 40},
                                                        {NeedMaterialColumns::SizeNumber(n), 50},
                                                        {NeedMaterialColumns::SizeCount(n), 40}};
        for (const auto& [field, width] : columns) {
            const int column = grd_Material->ColumnOf(field);
            grd_Material->setColumnVisible(column, used);
            if (used)
                grd_Material->header()->resizeSection(column, width);
        }
    }
}

// On failure it reports the error and keeps the unit choices it had before.
void TTemplateInfoFrm_Material::loadUnits()
{
    const Result<QStringList> units = MaterialRepository(Context().DM().Context()).Units();
    if (!units) {
        Context().Notices().Error(units.message());
        return;
    }
    FUnits->SetChoices(units.value());
}

// With an empty key it shows no rows and no size bands. Otherwise sizes are cut to SizePositions,
// and a failed size read still lets the rows load. SetBrowseState(true) ends any edit state. The
// picture is shown at once instead of waiting for the timer.
void TTemplateInfoFrm_Material::LoadData()
{
    TWaitGuard wait;
    const QString key = TemplateMID();
    FSizes.clear();
    QList<TSubTableRow> rows;
    if (!key.isEmpty()) {
        loadUnits();
        if (!FShowBasicInfoOnly) {
            const Result<QStringList> sizes = SizeChartRepository(Context().DM().Data()).Sizes(key);
            if (sizes)
                FSizes = sizes.value().mid(0, NeedMaterialColumns::SizePositions);
            else
                Context().Notices().Error(sizes.message());
        }
        const Result<QList<TSubTableRow>> loaded = SheetMaterialRepository(Context().DM().Context()).Load(key);
        if (loaded)
            rows = loaded.value();
        else
            Context().Notices().Error(loaded.message());
    }
    applySizeBands();
    grd_Material->Model()->SetRows(rows);
    SetBrowseState(true);
    grd_Material->SetCurrentRow(0);
    ShowMaterialPicture();
}

// In browse state no field is editable. enterEditing sets the editable fields after calling this
// with false, because this method only clears them and never sets them.
void TTemplateInfoFrm_Material::SetBrowseState(bool browse)
{
    TTemplateInfoFrm::SetBrowseState(browse);
    btn_Snapshot->setEnabled(browse);
    if (browse)
        grd_Material->Model()->SetEditableFields({});
}

// Closes any open cell editor without posting it, then clears the rows, sizes and bands. The base
// class runs last.
void TTemplateInfoFrm_Material::CloseDataSet()
{
    grd_Material->DropEditor();
    grd_Material->Model()->SetRows({});
    FSizes.clear();
    applySizeBands();
    SetBrowseState(true);
    ShowMaterialPicture();
    TTemplateInfoFrm::CloseDataSet();
}

// Gathers what MaterialChangeGuard needs from the user's rights and this form. The sheet's state
// is read only when NeedsSheet asks for it, and a failed read refuses the change. A refusal for
// rights or ownership gives the no-right warning, a missing or locked sheet gives its own warning,
// and a vanished sheet refuses without a message.
bool TTemplateInfoFrm_Material::mayChange()
{
    const TDMSystem& dm = Context().DM();
    const TRights rights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()};
    MaterialChangeGuard::TInput input;
    input.IsDesign = FIsDesign;
    input.Operate4Template = Operate4Template();
    input.Key = TemplateMID();
    input.UserCode = dm.UserCode();
    input.HasDesignMaterialRight = rights.HasOrManager(TFunctionRight::DesignMaterial);
    // Changing other users' sheets is allowed by either the sheet-edit right or the template-add
    // right.
    input.MayChangeOthersSheets =
        rights.HasOrManager(TFunctionRight::SheetEdit) || rights.HasOrManager(TFunctionRight::TemplateAdd);
    std::optional<MaterialChangeGuard::TSheetState> sheet;
    if (MaterialChangeGuard::NeedsSheet(input)) {
        const auto read = SheetMaterialRepository(dm.Context()).Sheet(input.Key);
        if (!read) {
            Context().Notices().Error(read.message());
            return false;
        }
        sheet = read.value();
    }
    switch (MaterialChangeGuard::Check(input, sheet)) {
    case MaterialChangeGuard::TRefusal::None:
        return true;
    case MaterialChangeGuard::TRefusal::NoDesignRight:
    case MaterialChangeGuard::TRefusal::NotOwner:
        Context().Notices().Warning(Txt(TTextId::NoRight));
        break;
    case MaterialChangeGuard::TRefusal::NoSheet:
        Context().Notices().Warning(FormText(MaterialTabTexts::NoSheet));
        break;
    case MaterialChangeGuard::TRefusal::SheetLocked:
        Context().Notices().Warning(FormText(MaterialTabTexts::SheetLocked));
        break;
    case MaterialChangeGuard::TRefusal::SheetGone:
        break;
    }
    return false;
}

bool TTemplateInfoFrm_Material::manualEntry() const
{
    // Design forms and sheet forms read different system switches.
    return TSysParams(Context().DM().Data()).GetSysSwitch(FIsDesign ? QStringLiteral("b18") : QStringLiteral("b8"));
}

// Usage fields are always editable; basic-info fields are added only when the caller allows them.
void TTemplateInfoFrm_Material::enterEditing(bool basicInfoEditable)
{
    QStringList fields = UsageFields();
    if (basicInfoEditable)
        fields << NeedMaterialColumns::BasicInfo();
    SetBrowseState(false);
    grd_Material->Model()->SetEditableFields(fields);
}

// The row >= 0 test matters. With no pending row PendingRow is negative, so -1 would otherwise
// match a row of -1.
bool TTemplateInfoFrm_Material::isPendingRow(int row) const
{
    return row >= 0 && row == grd_Material->Model()->PendingRow();
}

// An empty key or a refusal resets the edit mode. Without manual entry no row is typed: the edit
// mode is reset and the library picker adds rows directly. With manual entry a new row is opened
// with fresh MID and MLID keys, the template key as LID and the next serial number (4 rows give
// 5). The cursor is put on the material number.
void TTemplateInfoFrm_Material::OnNew()
{
    const QString key = TemplateMID();
    if (key.isEmpty() || !mayChange()) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    if (!manualEntry()) {
        SetEditMode(TEditMode::emNone);
        addFromLibrary(QString());
        return;
    }
    TSubTableModel* model = grd_Material->Model();
    const TSubTableRow fresh{{QStringLiteral("MID"), NewRowKey()},
                             {QStringLiteral("LID"), key},
                             {QStringLiteral("cBranchCode"), DbConstants::DefaultBranchCode},
                             {QStringLiteral("MLID"), NewRowKey()},
                             {QStringLiteral("iSerialNo"), model->rowCount() + 1},
                             {QStringLiteral("cMatchColor"), false}};
    const int row = model->BeginInsert(fresh);
    enterEditing(true);
    grd_Material->SetCurrentRow(row, QStringLiteral("cMaterialNo"));
    grd_Material->tableView()->setFocus();
}

// Warns when there is no current row. A refusal or a failed BeginEdit resets the edit mode. Basic
// info becomes editable only when manual entry is on.
void TTemplateInfoFrm_Material::OnEdit()
{
    const int row = grd_Material->CurrentRow();
    if (row < 0) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange() || !grd_Material->Model()->BeginEdit(row)) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    enterEditing(manualEntry());
    grd_Material->tableView()->setFocus();
}

// Posts the open cell first. With no pending row it only returns to browse. Number errors come
// back with the field name as their message; that name finds the column, its caption fills %s in
// the warning, and the cursor moves there. On any failure the row stays pending.
void TTemplateInfoFrm_Material::OnSave()
{
    grd_Material->PostEditor();
    TSubTableModel* model = grd_Material->Model();
    const int row = model->PendingRow();
    if (row < 0) {
        SetBrowseState(true);
        return;
    }
    const Result<TSubTableRow> posted =
        SheetMaterialRepository(Context().DM().Context()).Post(model->Pending(), model->IsPendingNew());
    if (!posted) {
        const int column = grd_Material->ColumnOf(posted.message());
        if (posted.is(TSheetMaterialRefusal::NotANumber) || posted.is(TSheetMaterialRefusal::OutOfRange)) {
            const TFormText& text = posted.is(TSheetMaterialRefusal::NotANumber) ? MaterialTabTexts::NotANumber
                                                                                 : MaterialTabTexts::OutOfRange;
            Context().Notices().Warning(
                FormText(text).replace(QLatin1String("%s"), grd_Material->columnCaption(column)));
            grd_Material->SetCurrentRow(row, posted.message());
        } else if (posted.is(TDbError::NotFound)) {
            Context().Notices().Warning(Txt(TTextId::RecordVanished));
        } else {
            Context().Notices().Error(posted.message());
        }
        return;
    }
    // Writes back only the values the repository changed, so cells that already match are left
    // alone before Posted closes the pending row.
    for (auto it = posted->cbegin(); it != posted->cend(); ++it)
        if (model->RowAt(row).value(it.key()) != it.value())
            model->SetValue(row, it.key(), it.value());
    model->Posted();
    SetBrowseState(true);
    Context().Notices().Info(Txt(TTextId::Done));
}

// Drops the open editor and the pending row, and shows the picture again because an inserted row
// may have disappeared.
void TTemplateInfoFrm_Material::OnCancel()
{
    grd_Material->DropEditor();
    grd_Material->Model()->Cancel();
    SetBrowseState(true);
    ShowMaterialPicture();
}

// After the checks and a Yes/No confirmation it deletes by the row's MID. The model row is removed
// only once the database delete succeeds.
void TTemplateInfoFrm_Material::OnDelete()
{
    const int row = grd_Material->CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange())
        return;
    if (Context().Dialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TSubTableModel* model = grd_Material->Model();
    const Status deleted = SheetMaterialRepository(Context().DM().Context())
                               .Delete(model->RowAt(row).value(QStringLiteral("MID")).toString());
    if (!deleted) {
        Context().Notices().Error(deleted.message());
        return;
    }
    model->RemoveAt(row);
    ShowMaterialPicture();
    Context().Notices().Info(Txt(TTextId::Done));
}
