/*
 * Builds the material frame: a type tree with its edit panel on the left, and on the right a
 * material list with a thumbnail, a details page or large picture, and a list of picked materials.
 * The edit type sets the role. etEdit shows the toolbar and type commands for maintenance;
 * otherwise a check column and the picked list let the user mark materials. Choosing a type loads
 * its materials through MaterialRepository, and the current row fills the detail editors, which
 * FEditors keys by column name. A material edit lives in FEdited and FMaterialState, and
 * updateState derives every enabled and read-only flag from them. FFilling is set while code
 * changes the tree or combo boxes, so their signals start no reload and clear no lower type level.
 */
#include "sheets/ui/TMaterialFrame.h"

#include "db/DbErrors.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/PictureImaging.h"
#include "sheets/MaterialErrors.h"
#include "sheets/MaterialListModel.h"
#include "sheets/MaterialPrice.h"
#include "sheets/MaterialRepository.h"
#include "sheets/MaterialTypeRepository.h"
#include "sheets/ui/MaterialTexts.h"
#include "sheets/ui/TMaterialPriceValidator.h"
#include "sheets/ui/TMaterialTypeTree.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The fields of the details page: column, caption; the first eight are always shown, the
// rest behind "更多".
const QList<std::pair<const char*, const char*>> MainFields = {
    {"cMaterialNo", "物料编号"}, {"cMaterialName", "物料名称"}, {"cBigType", "大类名称"}, {"cMiddleType", "中类名称"},
    {"cSmallType", "小类名称"},  {"cUnit", "单位"},             {"cWidth", "宽幅"},       {"cWidthUnit", "宽幅单位"},
};
// The fields behind 更多 are laid out two per row like the main ones. The last, the supplier, also
// gets the chooser button in column 4 of its row.
const QList<std::pair<const char*, const char*>> MoreFields = {
    {"cLength", "长度"},     {"cSpecs", "规格1"},     {"cSeriNum", "流水号"},      {"cVariety", "成份1"},
    {"cThickness", "厚度"},  {"cColorNo", "色号"},    {"cMoneyUnit", "币种"},      {"cLength2", "脚长/牙长"},
    {"cSpecs2", "规格2"},    {"cVariety2", "成份2"},  {"cBatch", "批次"},          {"cColor", "颜色"},
    {"cGrain", "纹路"},      {"cSetupMode", "安装方式"}, {"cSpecs3", "规格3"},     {"cKWeight", "克重"},
    {"cGauzeNum", "纱支"},   {"cSize", "尺码"},       {"dPrice", "单价"},          {"cSupplierName", "货商"},
};
// The three type levels from big to small. A column's index is the level that fillLevel and
// ChildNames use.
const QStringList TypeColumns = {QStringLiteral("cBigType"), QStringLiteral("cMiddleType"),
                                 QStringLiteral("cSmallType")};
// Combo columns whose choices are the repository's unit names.
const QStringList UnitColumns = {QStringLiteral("cUnit"), QStringLiteral("cWidthUnit")};

QAction* action(QObject* parent, const char* name, const QString& text)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Reads a detail editor of either kind. Any other widget, or null, gives an empty string.
QString EditorText(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    if (auto* box = qobject_cast<QComboBox*>(editor))
        return box->currentText();
    return {};
}

// A combo box shows `text` also when it is not among its choices.
void SetComboText(QComboBox* box, const QString& text)
{
    // Example: "kg" missing from the choices is appended and selected. An empty text selects the
    // empty entry that SetChoices and fillLevel put first, or nothing when the box has no such
    // entry.
    int i = box->findText(text);
    if (i < 0 && !text.isEmpty()) {
        box->addItem(text);
        i = box->count() - 1;
    }
    box->setCurrentIndex(text.isEmpty() ? box->findText(QString()) : i);
}

void SetChoices(QComboBox* box, const QStringList& names)
{
    // Blocking signals keeps the clear and refill from firing currentTextChanged, which would
    // otherwise reach fillLevel.
    const QSignalBlocker block(box);
    // The text shown before the refill is kept, and re-added if the new names lack it.
    const QString current = box->currentText();
    box->clear();
    box->addItem(QString());
    box->addItems(names);
    SetComboText(box, current);
}
} // namespace

TMaterialFrame::TMaterialFrame(TModuleContext& context, TEditType editType, QWidget* parent)
    : TModuleFrame(context, parent), FEditType(editType)
{
    setObjectName(QStringLiteral("MaterialFrame"));
    // Maintenance mode; any other edit type is a picking mode.
    const bool editing = editType == TEditType::etEdit;

    tv_MatType = new TMaterialTypeTree(this);
    tv_MatType->setObjectName(QStringLiteral("tv_MatType"));
    tv_MatType->setContextMenuPolicy(Qt::CustomContextMenu);
    pm_Type = new QMenu(this);
    pm_Type->setObjectName(QStringLiteral("pm_Type"));
    N_NewBigType = action(pm_Type, "N_NewBigType", QStringLiteral("新增大类(&N)"));
    N_NewSubType = action(pm_Type, "N_NewSubType", QStringLiteral("新增子类(&M)"));
    N_EditType = action(pm_Type, "N_EditType", QStringLiteral("编辑(&E)"));
    N_DeleteType = action(pm_Type, "N_DeleteType", QStringLiteral("删除(&D)"));
    N_ExpandAll = action(pm_Type, "N_ExpandAll", QStringLiteral("全部展开"));
    N_CollapseAll = action(pm_Type, "N_CollapseAll", QStringLiteral("全部折叠"));
    // Only maintenance gets the type-editing actions. Expand and collapse are always in the menu.
    if (editing) {
        pm_Type->addActions({N_NewBigType, N_NewSubType, N_EditType, N_DeleteType});
        pm_Type->addSeparator();
    }
    pm_Type->addActions({N_ExpandAll, N_CollapseAll});
    connect(N_NewBigType, &QAction::triggered, this, &TMaterialFrame::NewBigType);
    connect(N_NewSubType, &QAction::triggered, this, &TMaterialFrame::NewSubType);
    connect(N_EditType, &QAction::triggered, this, &TMaterialFrame::EditCurrentType);
    connect(N_DeleteType, &QAction::triggered, this, &TMaterialFrame::DeleteType);
    connect(N_ExpandAll, &QAction::triggered, tv_MatType, &QTreeWidget::expandAll);
    connect(N_CollapseAll, &QAction::triggered, tv_MatType, &QTreeWidget::collapseAll);
    connect(tv_MatType, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Refreshed before the popup, so the sub-type action matches the level of the current tree
        // item.
        updateState();
        pm_Type->popup(tv_MatType->viewport()->mapToGlobal(pos));
    });
    connect(tv_MatType, &QTreeWidget::currentItemChanged, this, [this] {
        // Tree changes made by Fill or SelectMid run under FFilling and do not reload the list;
        // only the user's changes do.
        if (!FFilling)
            ShowType(tv_MatType->CurrentMid());
    });

    pnl_TypeEdit = new QWidget(this);
    pnl_TypeEdit->setObjectName(QStringLiteral("pnl_TypeEdit"));
    ed_TypeNo = new QLineEdit(pnl_TypeEdit);
    ed_TypeNo->setObjectName(QStringLiteral("ed_TypeNo"));
    ed_TypeName = new QLineEdit(pnl_TypeEdit);
    ed_TypeName->setObjectName(QStringLiteral("ed_TypeName"));
    cb_TypeKind = new QComboBox(pnl_TypeEdit);
    cb_TypeKind->setObjectName(QStringLiteral("cb_TypeKind"));
    cb_TypeKind->addItem(QString(), QString());
    cb_TypeKind->addItem(QStringLiteral("面料"), QStringLiteral("MainMat"));
    cb_TypeKind->addItem(QStringLiteral("辅料"), QStringLiteral("HardWare"));
    cb_TypeKind->addItem(QStringLiteral("其它"), QStringLiteral("Other"));
    btn_TypeSave = new QPushButton(QStringLiteral("保 存(&S)"), pnl_TypeEdit);
    btn_TypeSave->setObjectName(QStringLiteral("btn_TypeSave"));
    btn_TypeCancel = new QPushButton(QStringLiteral("取 消(&C)"), pnl_TypeEdit);
    btn_TypeCancel->setObjectName(QStringLiteral("btn_TypeCancel"));
    connect(btn_TypeSave, &QPushButton::clicked, this, &TMaterialFrame::SaveType);
    connect(btn_TypeCancel, &QPushButton::clicked, this, &TMaterialFrame::CancelType);
    auto* typeForm = new QGridLayout(pnl_TypeEdit);
    const QList<std::tuple<const char*, const char*, QWidget*>> typeFields = {
        {"lbl_TypeNo", "分类编码", ed_TypeNo}, {"lbl_TypeName", "分类名称", ed_TypeName},
        {"lbl_TypeKind", "所属类型", cb_TypeKind}};
    int typeRow = 0;
    for (const auto& [name, caption, editor] : typeFields) {
        auto* label = new QLabel(QString::fromUtf8(caption), pnl_TypeEdit);
        label->setObjectName(QLatin1String(name));
        typeForm->addWidget(label, typeRow, 0);
        typeForm->addWidget(editor, typeRow++, 1, 1, 2);
    }
    typeForm->addWidget(btn_TypeSave, typeRow, 1);
    typeForm->addWidget(btn_TypeCancel, typeRow, 2);
    // updateState shows this panel only while a type is edited.
    pnl_TypeEdit->hide();

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_New = action(this, "tb_New", QStringLiteral("新增"));
    tb_Copy = action(this, "tb_Copy", QStringLiteral("复制新增"));
    tb_Edit = action(this, "tb_Edit", QStringLiteral("编辑"));
    tb_Delete = action(this, "tb_Delete", QStringLiteral("删除"));
    tb_Save = action(this, "tb_Save", QStringLiteral("保存"));
    tb_Cancel = action(this, "tb_Cancel", QStringLiteral("取消"));
    tb_Detail = action(this, "tb_Detail", QStringLiteral("详细"));
    tb_Detail->setCheckable(true);
    // Checked shows the details page; unchecked shows the large picture page.
    tb_Detail->setChecked(true);
    tb_Main->addActions({tb_New, tb_Copy, tb_Edit, tb_Delete, tb_Save, tb_Cancel});
    tb_Main->addSeparator();
    tb_Main->addAction(tb_Detail);
    connect(tb_New, &QAction::triggered, this, &TMaterialFrame::NewMaterial);
    connect(tb_Copy, &QAction::triggered, this, &TMaterialFrame::CopyMaterial);
    connect(tb_Edit, &QAction::triggered, this, &TMaterialFrame::EditMaterial);
    connect(tb_Delete, &QAction::triggered, this, &TMaterialFrame::DeleteMaterial);
    connect(tb_Save, &QAction::triggered, this, &TMaterialFrame::SaveMaterial);
    connect(tb_Cancel, &QAction::triggered, this, &TMaterialFrame::CancelMaterial);
    // The toolbar exists in every mode but is visible only in maintenance.
    tb_Main->setVisible(editing);

    FMaterials = new TMaterialListModel({QStringLiteral("bSelected"), QStringLiteral("cMaterialNo"),
                                         QStringLiteral("cMaterialName"), QStringLiteral("cBigType"),
                                         QStringLiteral("cMiddleType"), QStringLiteral("cSmallType"),
                                         QStringLiteral("cUnit"), QStringLiteral("cWidth"),
                                         QStringLiteral("cWidthUnit")},
                                        this);
    grd_Material = new TGrid(this);
    grd_Material->setObjectName(QStringLiteral("grd_Material"));
    grd_Material->setViewName(QStringLiteral("tv_Material"));
    QList<TGridColumn> columns{
        {QStringLiteral("bSelected"), QStringLiteral("选择"), TColumnKind::Check, 40},
        {QStringLiteral("cMaterialNo"), QStringLiteral("编号"), TColumnKind::Text, 90},
        {QStringLiteral("cMaterialName"), QStringLiteral("名称"), TColumnKind::Text, 160},
        {QStringLiteral("cBigType"), QStringLiteral("大类"), TColumnKind::Text, 80},
        {QStringLiteral("cMiddleType"), QStringLiteral("中类"), TColumnKind::Text, 80},
        {QStringLiteral("cSmallType"), QStringLiteral("小类"), TColumnKind::Text, 80},
        {QStringLiteral("cUnit"), QStringLiteral("单位"), TColumnKind::Text, 50},
        {QStringLiteral("cWidth"), QStringLiteral("宽幅"), TColumnKind::Text, 60},
        {QStringLiteral("cWidthUnit"), QStringLiteral("宽幅单位"), TColumnKind::Text, 60},
    };
    // The check column shows only when picking. Columns from index 6 (unit, width, width unit)
    // start hidden.
    columns[0].Visible = !editing;
    for (int c = 6; c < columns.size(); ++c)
        columns[c].Visible = false;
    grd_Material->setColumns(columns);
    grd_Material->setModel(FMaterials);
    // Moving the current row shows that material's details; showCurrent itself ignores moves
    // during an edit.
    connect(grd_Material->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrent(); });
    // A check toggled in the model is routed through SetMarked, so the picked list follows it.
    connect(FMaterials, &TMaterialListModel::markToggled, this,
            [this](int row, bool marked) { SetMarked(row, marked); });
    connect(grd_Material->tableView(), &QAbstractItemView::doubleClicked, this, [this] {
        const int row = CurrentRow();
        // Only in view mode does a double-click toggle the mark of the current row; it uses the
        // source row, not the view row.
        if (FEditType == TEditType::etView && row >= 0)
            SetMarked(row, !FMaterials->IsMarked(FMaterials->Materials().at(row).MID));
    });

    img_Thumb = new QLabel(this);
    img_Thumb->setObjectName(QStringLiteral("img_Thumb"));
    img_Thumb->setFixedSize(132, 132);
    img_Thumb->setAlignment(Qt::AlignCenter);

    pc_Right = new QStackedWidget(this);
    pc_Right->setObjectName(QStringLiteral("pc_Right"));
    pc_Right->addWidget(buildDetails());
    auto* picturePage = new QLabel(pc_Right);
    picturePage->setObjectName(QStringLiteral("img_Large"));
    picturePage->setAlignment(Qt::AlignCenter);
    pc_Right->addWidget(picturePage);
    connect(tb_Detail, &QAction::toggled, this, [this](bool on) { pc_Right->setCurrentIndex(on ? 0 : 1); });

    FPicked = new TMaterialListModel({QStringLiteral("cMaterialNo"), QStringLiteral("cMaterialName"),
                                      QStringLiteral("cBigType"), QStringLiteral("cMiddleType"),
                                      QStringLiteral("cSmallType"), QStringLiteral("cWidth")},
                                     this);
    pnl_Picked = new QWidget(this);
    pnl_Picked->setObjectName(QStringLiteral("pnl_Picked"));
    auto* pickedCaption = new QLabel(QStringLiteral("已选物料列表  (注：双击移除)"), pnl_Picked);
    pickedCaption->setObjectName(QStringLiteral("lbl_Picked"));
    grd_Picked = new TGrid(pnl_Picked);
    grd_Picked->setObjectName(QStringLiteral("grd_Picked"));
    grd_Picked->setViewName(QStringLiteral("tv_Picked"));
    grd_Picked->setColumns({
        {QStringLiteral("cMaterialNo_P"), QStringLiteral("编号"), TColumnKind::Text, 90},
        {QStringLiteral("cMaterialName_P"), QStringLiteral("名称"), TColumnKind::Text, 160},
        {QStringLiteral("cBigType_P"), QStringLiteral("大类"), TColumnKind::Text, 80},
        {QStringLiteral("cMiddleType_P"), QStringLiteral("中类"), TColumnKind::Text, 80},
        {QStringLiteral("cSmallType_P"), QStringLiteral("小类"), TColumnKind::Text, 80},
        {QStringLiteral("cWidth_P"), QStringLiteral("宽幅"), TColumnKind::Text, 60},
    });
    grd_Picked->setModel(FPicked);
    connect(grd_Picked->tableView(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view shows rows through the grid's filter model, so the index is mapped back to a
        // source row before removal.
        RemovePicked(grd_Picked->filterModel()->mapToSource(index).row());
    });
    auto* pickedLayout = new QVBoxLayout(pnl_Picked);
    pickedLayout->setContentsMargins(0, 0, 0, 0);
    pickedLayout->addWidget(pickedCaption);
    pickedLayout->addWidget(grd_Picked);
    // The picked list appears only when picking.
    pnl_Picked->setVisible(!editing);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(tv_MatType, 1);
    leftLayout->addWidget(pnl_TypeEdit);
    auto* listAndThumb = new QWidget(this);
    auto* listLayout = new QHBoxLayout(listAndThumb);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(grd_Material, 1);
    listLayout->addWidget(img_Thumb, 0, Qt::AlignTop);
    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(listAndThumb);
    right->addWidget(pc_Right);
    right->addWidget(pnl_Picked);
    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 760});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(split, 1);
    // Prepare runs before updateState, which sets the first enabled and read-only flags from the
    // browse state.
    Prepare();
    updateState();
}

QWidget* TMaterialFrame::buildDetails()
{
    auto* page = new QWidget(pc_Right);
    page->setObjectName(QStringLiteral("ts_Details"));
    auto* mainForm = new QGridLayout;
    pnl_More = new QWidget(page);
    pnl_More->setObjectName(QStringLiteral("pnl_More"));
    auto* moreForm = new QGridLayout(pnl_More);
    moreForm->setContentsMargins(0, 0, 0, 0);
    // Type and unit columns get a non-editable combo box whose first entry is empty; every other
    // column gets a line edit. Two fields share a row: index 3 goes to row 1, with its label in
    // column 2 and its editor in column 3. Each editor is stored in FEditors under its column
    // name, which is how the rest of the frame reads and fills it.
    auto addField = [this, page](QGridLayout* form, QWidget* owner, int index, const char* column,
                                 const char* caption) {
        const QString name = QString::fromLatin1(column);
        QWidget* editor;
        if (TypeColumns.contains(name) || UnitColumns.contains(name)) {
            auto* box = new QComboBox(owner);
            box->setEditable(false);
            box->addItem(QString());
            editor = box;
        } else {
            editor = new QLineEdit(owner);
        }
        editor->setObjectName(QStringLiteral("ed_") + name);
        auto* label = new QLabel(QString::fromUtf8(caption), owner);
        label->setObjectName(QStringLiteral("lbl_") + name);
        label->setBuddy(editor);
        const int row = index / 2;
        const int col = (index % 2) * 2;
        form->addWidget(label, row, col);
        form->addWidget(editor, row, col + 1);
        FEditors.insert(name, editor);
        Q_UNUSED(page);
    };
    int index = 0;
    for (const auto& [column, caption] : MainFields)
        addField(mainForm, page, index++, column, caption);
    index = 0;
    for (const auto& [column, caption] : MoreFields)
        addField(moreForm, pnl_More, index++, column, caption);

    // dPrice and cSupplierName are neither type nor unit columns, so addField made them line edits
    // and these casts hold.
    auto* price = static_cast<QLineEdit*>(FEditors.value(QStringLiteral("dPrice")));
    price->setValidator(new TMaterialPriceValidator(price));
    auto* supplier = static_cast<QLineEdit*>(FEditors.value(QStringLiteral("cSupplierName")));
    // The supplier is read-only and is filled only through the chooser button.
    supplier->setReadOnly(true);
    btn_Supplier = new QPushButton(QStringLiteral("..."), pnl_More);
    btn_Supplier->setObjectName(QStringLiteral("btn_Supplier"));
    btn_Supplier->setFixedWidth(28);
    moreForm->addWidget(btn_Supplier, (int(MoreFields.size()) - 1) / 2, 4);
    connect(btn_Supplier, &QPushButton::clicked, this, &TMaterialFrame::chooseSupplier);

    // Only the big and middle boxes drive a lower level. A user change while editing a material
    // refills the next level and empties the ones below.
    for (int level = 0; level < 2; ++level) {
        auto* box = static_cast<QComboBox*>(FEditors.value(TypeColumns.at(level)));
        connect(box, &QComboBox::currentTextChanged, this, [this, level] {
            if (!FFilling && IsEditingMaterial())
                fillLevel(level + 1);
        });
    }

    img_Picture = new QLabel(page);
    img_Picture->setObjectName(QStringLiteral("img_Picture"));
    img_Picture->setFixedSize(132, 132);
    img_Picture->setAlignment(Qt::AlignCenter);
    img_Picture->setFrameShape(QFrame::StyledPanel);
    img_Picture->setContextMenuPolicy(Qt::CustomContextMenu);
    pm_Picture = new QMenu(this);
    pm_Picture->setObjectName(QStringLiteral("pm_Picture"));
    N_AddPicture = action(pm_Picture, "N_AddPicture", QStringLiteral("添加(&A)..."));
    N_DeletePicture = action(pm_Picture, "N_DeletePicture", QStringLiteral("删除(&D)"));
    pm_Picture->addActions({N_AddPicture, N_DeletePicture});
    connect(N_AddPicture, &QAction::triggered, this, &TMaterialFrame::AddPicture);
    connect(N_DeletePicture, &QAction::triggered, this, &TMaterialFrame::DeletePicture);
    connect(img_Picture, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The picture popup opens only in maintenance, whatever the enabled state of its actions.
        if (FEditType == TEditType::etEdit)
            pm_Picture->popup(img_Picture->mapToGlobal(pos));
    });

    btn_More = new QToolButton(page);
    btn_More->setObjectName(QStringLiteral("btn_More"));
    btn_More->setCheckable(true);
    btn_More->setText(FormText(MaterialTexts::MoreDown));
    connect(btn_More, &QToolButton::toggled, this, [this](bool open) {
        pnl_More->setVisible(open);
        btn_More->setText(FormText(open ? MaterialTexts::MoreUp : MaterialTexts::MoreDown));
    });
    // The extra fields start folded, matching the unchecked button.
    pnl_More->hide();

    auto* top = new QHBoxLayout;
    top->addLayout(mainForm, 1);
    top->addWidget(img_Picture, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(btn_More, 0, Qt::AlignLeft);
    layout->addWidget(pnl_More);
    layout->addStretch(1);
    return page;
}

// Builds a new repository over the data module's context on each call.
MaterialRepository TMaterialFrame::Repository() const
{
    return MaterialRepository(Context().DM().Context());
}

// Returns true on success. A not-found status becomes the record-vanished warning, any other
// failure an error dialog with its message, and both return false.
bool TMaterialFrame::report(const Status& status)
{
    if (status)
        return true;
    if (status.is(TDbError::NotFound))
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
    else
        Context().Dialogs().error(this, status.message());
    return false;
}

void TMaterialFrame::LoadData()
{
    const Result<QStringList> units = Repository().Units();
    // If the units fail to load, the previous FUnits (empty at first) still fill the unit boxes.
    if (report(Status::from(units)))
        FUnits = units.value();
    for (const QString& column : UnitColumns)
        SetChoices(static_cast<QComboBox*>(FEditors.value(column)), FUnits);
    // The reload keeps the type that is current, if it still exists.
    reloadTypes(FTypeMid);
}

void TMaterialFrame::reloadTypes(const QString& currentMid)
{
    const Result<TMaterialTypes> types = MaterialTypeRepository(Context().DM().Data()).Load();
    if (!report(Status::from(types)))
        return;
    FTypes = types.value();
    // FFilling keeps the tree's current-item signal from calling ShowType during Fill. ShowType is
    // called below only when the kept type is still among the loaded types.
    FFilling = true;
    tv_MatType->Fill(FTypes, currentMid);
    FFilling = false;
    if (!currentMid.isEmpty() && FTypes.Find(currentMid))
        ShowType(currentMid);
    updateState();
}

// Ignored while a material or type is edited, so the list being edited cannot be replaced.
void TMaterialFrame::ShowType(const QString& typeMid)
{
    if (IsEditingMaterial() || IsEditingType())
        return;
    FTypeMid = typeMid;
    FFilling = true;
    tv_MatType->SelectMid(typeMid);
    FFilling = false;
    // Materials are queried by the type's path of names, not by its key.
    const Result<QList<TMaterialRecord>> materials = Repository().InType(FTypes.Path(typeMid));
    // A failed query empties the list before the failure is reported, so stale rows are never
    // shown under the new type.
    FMaterials->SetMaterials(materials ? materials.value() : QList<TMaterialRecord>());
    report(Status::from(materials));
    // Selects the first row when there is one; for an empty list the mapped index is invalid and
    // nothing is selected.
    SetCurrentRow(0);
    showCurrent();
    updateState();
}

// Gives a row of FMaterials, not of the filtered view, or -1 when nothing is current.
int TMaterialFrame::CurrentRow() const
{
    const QModelIndex current = grd_Material->tableView()->currentIndex();
    return current.isValid() ? grd_Material->filterModel()->mapToSource(current).row() : -1;
}

void TMaterialFrame::SetCurrentRow(int row)
{
    // Maps through column 1, the number. A row that is out of range or filtered out gives an
    // invalid index, and the current row then stays as it was.
    const QModelIndex index = grd_Material->filterModel()->mapFromSource(FMaterials->index(row, 1));
    if (index.isValid())
        grd_Material->tableView()->setCurrentIndex(index);
}

void TMaterialFrame::SetEditorText(const QString& column, const QString& text)
{
    QWidget* editor = FEditors.value(column);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* box = qobject_cast<QComboBox*>(editor))
        SetComboText(box, text);
}

// Does nothing while a material is edited, so moving in the list cannot overwrite the editors.
// Without a current row, an empty record clears all editors and the pictures.
void TMaterialFrame::showCurrent()
{
    if (IsEditingMaterial())
        return;
    const int row = CurrentRow();
    const TMaterialRecord material = row >= 0 ? FMaterials->Materials().at(row) : TMaterialRecord();
    FFilling = true;
    // Type choices come first because each lower level's names depend on the name chosen above it.
    fillTypeChoices(material);
    for (auto it = FEditors.cbegin(); it != FEditors.cend(); ++it)
        SetEditorText(it.key(), material.text(it.key()));
    FFilling = false;
    showThumbnail(material.MID);
}

// One pixmap goes to the list thumbnail, the details picture and the large page. A missing key,
// failed read or empty thumbnail shows an empty pixmap in all three. Read failures are not
// reported.
void TMaterialFrame::showThumbnail(const QString& mid)
{
    QPixmap pixmap;
    if (!mid.isEmpty()) {
        const Result<QByteArray> thumb = Repository().Thumbnail(mid);
        if (thumb && !thumb->isEmpty())
            pixmap.loadFromData(thumb.value());
    }
    img_Thumb->setPixmap(pixmap);
    img_Picture->setPixmap(pixmap);
    if (auto* large = pc_Right->findChild<QLabel*>(QStringLiteral("img_Large")))
        large->setPixmap(pixmap);
}

// Example: a material with big type A and middle type B. The big box gets all big names, the
// middle box ChildNames(A, 1) and the small box ChildNames(B, 2). Each box then shows the
// material's own name, appended if it is not among the choices.
void TMaterialFrame::fillTypeChoices(const TMaterialRecord& material)
{
    SetChoices(static_cast<QComboBox*>(FEditors.value(TypeColumns.at(0))), FTypes.BigNames());
    SetEditorText(TypeColumns.at(0), material.text(TypeColumns.at(0)));
    SetChoices(static_cast<QComboBox*>(FEditors.value(TypeColumns.at(1))),
               FTypes.ChildNames(material.text(TypeColumns.at(0)), 1));
    SetEditorText(TypeColumns.at(1), material.text(TypeColumns.at(1)));
    SetChoices(static_cast<QComboBox*>(FEditors.value(TypeColumns.at(2))),
               FTypes.ChildNames(material.text(TypeColumns.at(1)), 2));
    SetEditorText(TypeColumns.at(2), material.text(TypeColumns.at(2)));
}

// Example: level 1, after the big box changes. The middle box gets the empty entry plus the new
// big type's children; the small box keeps only the empty entry. Both select the empty entry.
void TMaterialFrame::fillLevel(int level)
{
    // Another choice at a level clears the levels below it.
    FFilling = true;
    const QString parent = EditorText(FEditors.value(TypeColumns.at(level - 1)));
    for (int l = level; l < TypeColumns.size(); ++l) {
        auto* box = static_cast<QComboBox*>(FEditors.value(TypeColumns.at(l)));
        // Blocked so that emptying a box does not call fillLevel again for the level below.
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(QString());
        if (l == level)
            box->addItems(FTypes.ChildNames(parent, level));
        box->setCurrentIndex(0);
    }
    FFilling = false;
}

// Writes the text of every editor into the record, combos included. The price stays text here;
// SaveMaterial converts it.
void TMaterialFrame::readEditors(TMaterialRecord& material) const
{
    for (auto it = FEditors.cbegin(); it != FEditors.cend(); ++it)
        material.set(it.key(), EditorText(it.value()));
}

// The tree is locked while a material or a type is edited; the list only while a material is.
// During a material edit, Save and Cancel are the only material commands on. Sub types can be
// added only under a level 1 or level 2 type. Line edits become read-only rather than disabled,
// and the supplier always is; combo boxes are disabled outside an edit. The picture actions depend
// only on the edit type.
void TMaterialFrame::updateState()
{
    const bool material = IsEditingMaterial();
    const bool type = IsEditingType();
    const bool maintain = FEditType == TEditType::etEdit;
    tv_MatType->setEnabled(!material && !type);
    grd_Material->setEnabled(!material);
    pnl_TypeEdit->setVisible(type);
    tb_New->setEnabled(!material);
    tb_Copy->setEnabled(!material);
    tb_Edit->setEnabled(!material);
    tb_Delete->setEnabled(!material);
    tb_Save->setEnabled(material);
    tb_Cancel->setEnabled(material);
    const int level = FTypes.Level(tv_MatType->CurrentMid());
    N_NewSubType->setEnabled(level == 1 || level == 2);
    for (auto it = FEditors.cbegin(); it != FEditors.cend(); ++it) {
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            line->setReadOnly(!material || it.key() == QLatin1String("cSupplierName"));
        else
            it.value()->setEnabled(material);
    }
    btn_Supplier->setEnabled(material);
    N_AddPicture->setEnabled(maintain);
    N_DeletePicture->setEnabled(maintain);
}

void TMaterialFrame::beginMaterial(const TMaterialRecord& material, TState state)
{
    // FEdited and the state are set before updateState, so the editors unlock for this record.
    FEdited = material;
    FMaterialState = state;
    // FFilling keeps fillLevel from emptying the lower levels that fillTypeChoices has just set.
    FFilling = true;
    fillTypeChoices(material);
    for (auto it = FEditors.cbegin(); it != FEditors.cend(); ++it)
        SetEditorText(it.key(), material.text(it.key()));
    FFilling = false;
    tb_Detail->setChecked(true);
    updateState();
    // The picture shown belongs to the edited key. For a new record it is empty until AddPicture
    // stores one under that key.
    showThumbnail(material.MID);
    FEditors.value(QStringLiteral("cMaterialNo"))->setFocus();
}

// Refused while a type is edited or when no type exists. The key is made now, so a picture can be
// attached before the first save.
void TMaterialFrame::NewMaterial()
{
    if (IsEditingType()) {
        Context().Notices().Warning(FormText(MaterialTexts::SaveTypeFirst));
        return;
    }
    if (FTypes.Types().isEmpty()) {
        Context().Notices().Warning(FormText(MaterialTexts::NoTypes));
        return;
    }
    TMaterialRecord material;
    material.MID = MaterialRepository::NewKey();
    // The clicked type is the natural place of the new material.
    const QStringList path = FTypes.Path(FTypeMid);
    for (int i = 0; i < path.size(); ++i)
        material.set(TypeColumns.at(i), path.at(i));
    beginMaterial(material, TState::Insert);
}

// The shared guard of copy, edit and delete. It gives -1 with a warning while a type is edited or
// when no row is current.
int TMaterialFrame::currentMaterialRow()
{
    if (IsEditingType()) {
        Context().Notices().Warning(FormText(MaterialTexts::SaveTypeFirst));
        return -1;
    }
    const int row = CurrentRow();
    if (row < 0)
        Context().Notices().Warning(Txt(TTextId::NoRecord));
    return row;
}

// Reads the stored record again instead of using the list row. Then it copies every attribute
// except number and name, which stay empty for the user to enter.
void TMaterialFrame::CopyMaterial()
{
    const int row = currentMaterialRow();
    if (row < 0)
        return;
    const Result<TMaterialRecord> source = Repository().Read(FMaterials->Materials().at(row).MID);
    if (!report(Status::from(source)))
        return;
    TMaterialRecord copy;
    copy.MID = MaterialRepository::NewKey();
    for (const QString& column : TMaterialRecord::Attributes())
        if (column != QLatin1String("cMaterialNo") && column != QLatin1String("cMaterialName"))
            copy.set(column, source->Values.value(column));
    beginMaterial(copy, TState::Insert);
}

// Starts from the stored values. A record deleted meanwhile ends in the record-vanished warning
// and no edit starts.
void TMaterialFrame::EditMaterial()
{
    const int row = currentMaterialRow();
    if (row < 0)
        return;
    const Result<TMaterialRecord> current = Repository().Read(FMaterials->Materials().at(row).MID);
    if (!report(Status::from(current)))
        return;
    beginMaterial(current.value(), TState::Edit);
}

void TMaterialFrame::DeleteMaterial()
{
    const int row = currentMaterialRow();
    if (row < 0)
        return;
    if (Context().Dialogs().question(this, QStringLiteral("\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    const Status removed = Repository().Remove(FMaterials->Materials().at(row).MID);
    // A record that is already gone counts as deleted. The list reloads, and the notice says it
    // vanished.
    if (!removed && !removed.is(TDbError::NotFound)) {
        report(removed);
        return;
    }
    ShowType(FTypeMid);
    // Example: deleting index 4 of 5 rows leaves 4 rows and selects index 3. An emptied list gives
    // -1, and nothing is selected.
    SetCurrentRow(std::min(row, FMaterials->rowCount() - 1));
    Context().Notices().Info(removed ? Txt(TTextId::Deleted) : Txt(TTextId::RecordVanished));
}

// Turns a save refusal into its warning and focuses the field at fault. It returns true when it
// matched, so only other failures reach report.
bool TMaterialFrame::refuseMaterial(const Status& status)
{
    static const QList<std::tuple<TMaterialError, const TFormText*, const char*>> refusals = {
        {TMaterialError::NumberEmpty, &MaterialTexts::NumberEmpty, "cMaterialNo"},
        {TMaterialError::NumberTaken, &MaterialTexts::NumberTaken, "cMaterialNo"},
        {TMaterialError::NameEmpty, &MaterialTexts::NameEmpty, "cMaterialName"},
        {TMaterialError::NameTaken, &MaterialTexts::NameTaken, "cMaterialName"},
        {TMaterialError::BigTypeEmpty, &MaterialTexts::BigTypeEmpty, "cBigType"},
    };
    for (const auto& [error, text, column] : refusals)
        if (status.is(error)) {
            Context().Notices().Warning(FormText(*text));
            if (QWidget* editor = FEditors.value(QLatin1String(column)))
                editor->setFocus();
            return true;
        }
    return false;
}

void TMaterialFrame::SaveMaterial()
{
    if (!IsEditingMaterial())
        return;
    TMaterialRecord material = FEdited;
    readEditors(material);
    // The price text is converted before any write. An invalid value stops the save and keeps the
    // edit open.
    const QVariant price = MaterialPrice::ToValue(material.text(QStringLiteral("dPrice")));
    if (!price.isValid()) {
        Context().Notices().Warning(FormText(MaterialTexts::PriceInvalid));
        FEditors.value(QStringLiteral("dPrice"))->setFocus();
        return;
    }
    material.set(QStringLiteral("dPrice"), price);
    // The insert flag tells the repository whether to add the record or update it.
    const Status saved = Repository().Save(material, FMaterialState == TState::Insert);
    if (!saved) {
        if (!refuseMaterial(saved))
            report(saved);
        return;
    }
    // The state must leave the edit first: ShowType returns early while a material is edited.
    FMaterialState = TState::Browse;
    // The saved material is shown under its deepest type.
    QString typeMid = FTypeMid;
    // Example: big A, middle B, small empty. Level 2 is skipped, and the path [A, B] is compared
    // with each type's path. A match becomes the type shown; without one, the current type stays.
    for (int level = 2; level >= 0; --level) {
        if (material.text(TypeColumns.at(level)).isEmpty())
            continue;
        QStringList path;
        for (int i = 0; i <= level; ++i)
            path << material.text(TypeColumns.at(i));
        for (const TMaterialType& t : FTypes.Types())
            if (FTypes.Path(t.MID) == path) {
                typeMid = t.MID;
                break;
            }
        // Only the deepest filled level is searched.
        break;
    }
    updateState();
    ShowType(typeMid);
    // Selects the saved row; it is -1 when the material is not listed under the type shown.
    SetCurrentRow(FMaterials->RowOf(material.MID));
    Context().Notices().Info(Txt(TTextId::Done));
}

void TMaterialFrame::CancelMaterial()
{
    if (!IsEditingMaterial())
        return;
    // A picture stored for a material that is not saved goes with it.
    if (FMaterialState == TState::Insert)
        report(Repository().RemovePictures(FEdited.MID));
    // showCurrent then refills the editors from the list's current row, dropping what was typed.
    FMaterialState = TState::Browse;
    updateState();
    showCurrent();
}

void TMaterialFrame::AddPicture()
{
    // The target is the material in edit, even an unsaved new one; otherwise it is the current
    // row.
    QString mid = IsEditingMaterial() ? FEdited.MID : QString();
    if (mid.isEmpty()) {
        const int row = CurrentRow();
        if (row < 0) {
            Context().Notices().Warning(Txt(TTextId::NoRecord));
            return;
        }
        mid = FMaterials->Materials().at(row).MID;
    }
    const QString path = Context().Dialogs().openFileName(
        this, QString(), QString(), FormText(MaterialTexts::PictureFilter) + QStringLiteral(" (*.jpg *.jpeg *.bmp *.png)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Context().Dialogs().error(this, file.errorString());
        return;
    }
    const QByteArray picture = file.readAll();
    // An unreadable image stops here, before anything is written.
    const Result<QByteArray> thumbnail = PictureImaging::MakeThumbnail(picture);
    if (!thumbnail) {
        Context().Notices().Warning(FormText(MaterialTexts::PictureUnreadable));
        return;
    }
    // The stored picture is replaced under the file's bare name, together with its thumbnail.
    if (!report(Repository().ReplacePicture(mid, QFileInfo(path).fileName(), picture, thumbnail.value())))
        return;
    showThumbnail(mid);
    Context().Notices().Info(Txt(TTextId::Done));
}

void TMaterialFrame::DeletePicture()
{
    // The same target as AddPicture. Without an edit or a current row, the empty key gives the
    // no-record warning.
    const QString mid = IsEditingMaterial() ? FEdited.MID
                                            : (CurrentRow() >= 0 ? FMaterials->Materials().at(CurrentRow()).MID
                                                                 : QString());
    if (mid.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (Context().Dialogs().question(this, QStringLiteral("\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    if (report(Repository().RemovePictures(mid)))
        showThumbnail(mid);
}

// Keeps the model's mark and the picked list in step. Marking appends once, unmarking removes, and
// a repeated mark or an unmark of an unlisted material changes only the mark. Rows out of range
// are ignored.
void TMaterialFrame::SetMarked(int row, bool marked)
{
    if (row < 0 || row >= FMaterials->rowCount())
        return;
    const TMaterialRecord& material = FMaterials->Materials().at(row);
    FMaterials->SetMarked(material.MID, marked);
    const int picked = FPicked->RowOf(material.MID);
    if (marked && picked < 0)
        FPicked->Append(material);
    else if (!marked && picked >= 0)
        FPicked->RemoveRow(picked);
}

// The reverse path: removing a picked row also clears its mark in the material list.
void TMaterialFrame::RemovePicked(int pickedRow)
{
    if (pickedRow < 0 || pickedRow >= FPicked->rowCount())
        return;
    const QString mid = FPicked->Materials().at(pickedRow).MID;
    FPicked->RemoveRow(pickedRow);
    FMaterials->SetMarked(mid, false);
}

void TMaterialFrame::chooseSupplier()
{
    // The reference dialogs are an optional service; without it, the button does nothing.
    IReferenceDialogs* dialogs = Context().Services().Find<IReferenceDialogs>();
    if (!dialogs)
        return;
    const std::optional<TCustomerPick> pick =
        dialogs->ChooseCustomer(Context(), this, FormText(MaterialTexts::SupplierCaption));
    if (pick)
        SetEditorText(QStringLiteral("cSupplierName"), pick->ShortName);
}
