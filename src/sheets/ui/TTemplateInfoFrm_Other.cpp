/*
 * One form serves four kinds of sheet sub-table rows (pack, fusing, assembly and down-fill),
 * chosen with SetSubTableType. A single model holds every field any kind uses. applyKind and
 * applyColumns decide which columns show, which fields are editable, the view, the selection mode,
 * the kind delegate and the saved layout name. LoadData clears all state and loadRows fetches the
 * rows, adding size values for down-fill and thumbnails for pack. Edits go through the model's
 * pending row: pack rows are edited in TPackEditPanel, the others in the table. OnSave writes the
 * row through SubTemplateRepository and then reloads.
 */
#include "sheets/ui/TTemplateInfoFrm_Other.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "sheets/NewRowKey.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/SubTemplateRepository.h"
#include "sheets/ui/OtherTabsTexts.h"
#include "sheets/ui/TDownFillPicturePanel.h"
#include "sheets/ui/TFusingCategoryDelegate.h"
#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TOtherRowsModel.h"
#include "sheets/ui/TPackEditPanel.h"
#include "sheets/ui/TSizeChartGrid.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString PictureKey = QStringLiteral("cPicKey"); // the card's thumbnail key: the row's MID when it has one

// What a kind shows besides 序号 and the audit columns: its fields with their widths; the
// captions come from the kind's caption list.
struct TKindColumns
{
    QStringList Fields;
    QList<int> Widths;
};

// Fields and widths are index-aligned lists of the same length. sttNone gives empty lists, so no
// kind column shows.
TKindColumns ColumnsOf(TSubTableType type)
{
    switch (type) {
    case TSubTableType::sttPack:
        return {{"cKind", "cRemark1"}, {85, 200}};
    case TSubTableType::sttFusing:
        return {{"cKind", "cRemark1", "cRemark2"}, {70, 75, 200}};
    case TSubTableType::sttAssembly:
        return {{"cRemark1", "cRemark2", "cRemark3", "cRemark4", "cRemark5", "cRemark6"}, {75, 75, 85, 85, 85, 85}};
    case TSubTableType::sttDownFill:
        return {{"cRemark1"}, {120}};
    case TSubTableType::sttNone:
        break;
    }
    return {};
}

// Each caption list is one ';'-separated text that applyColumns splits; sttNone has no list.
const TFormText* CaptionsOf(TSubTableType type)
{
    switch (type) {
    case TSubTableType::sttPack:
        return &OtherTabsTexts::PackColumns;
    case TSubTableType::sttFusing:
        return &OtherTabsTexts::FusingColumns;
    case TSubTableType::sttAssembly:
        return &OtherTabsTexts::AssemblyColumns;
    case TSubTableType::sttDownFill:
        return &OtherTabsTexts::DownFillColumns;
    case TSubTableType::sttNone:
        break;
    }
    return nullptr;
}

// The fields whose columns only some kinds show.
QStringList KindFields()
{
    // cKind, cRemark1 to cRemark6 and every size field; applyColumns hides all of them before
    // showing the current kind's own.
    QStringList fields = {QStringLiteral("cKind")};
    for (int n = 1; n <= 6; ++n)
        fields << QStringLiteral("cRemark%1").arg(n);
    for (int n = 1; n <= SubTemplateRepository::MaxSizes; ++n)
        fields << SubTemplateRepository::SizeField(n);
    return fields;
}

QStringList ModelFields()
{
    // This order defines the model's columns: key and serial first, then the kind fields, the
    // audit fields and the picture key. buildGrid makes one grid column per entry in the same
    // order, so fields.indexOf also indexes the column list.
    return QStringList{QStringLiteral("MID"), QStringLiteral("iSerialNo")} + KindFields() +
           QStringList{QStringLiteral("cMaker"), QStringLiteral("tMakeDate"), QStringLiteral("cModifyMan"),
                       QStringLiteral("tModifyDate"), PictureKey};
}

} // namespace

// FCategories is created before buildGrid hands it to the fusing-category delegate. The right side
// stacks the size note, the grid and the pack panel. The splitter puts the down-fill picture panel
// on the left and keeps both sides from collapsing. applyKind and SetBrowseState run last, once
// every widget they touch exists.
TTemplateInfoFrm_Other::TTemplateInfoFrm_Other(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent), FCategories(std::make_shared<QStringList>())
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_Other"));
    setWindowTitle(QStringLiteral("包装要求/粘朴事项/后道/充绒"));
    const auto add = [this](const char* name, const QString& caption) {
        QAction* action = tb_Main->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    btn_Renumber = add("btn_Renumber", QStringLiteral("刷新序号"));
    btn_Template = add("btn_Template", QStringLiteral("模板"));
    btn_AddToTemplate = add("btn_AddToTemplate", QStringLiteral("添加到模板"));
    connect(btn_Renumber, &QAction::triggered, this, &TTemplateInfoFrm_Other::RefreshSerialNumbers);
    connect(btn_Template, &QAction::triggered, this, &TTemplateInfoFrm_Other::ChooseFusingTemplate);
    connect(btn_AddToTemplate, &QAction::triggered, this, &TTemplateInfoFrm_Other::AddToFusingTemplate);

    buildGrid();
    pnl_Pack = new TPackEditPanel(context, this);
    pnl_Pack->hide();
    lbl_SizeNote = new QLabel(this);
    lbl_SizeNote->setObjectName(QStringLiteral("lbl_SizeNote"));
    lbl_SizeNote->setWordWrap(true);
    lbl_SizeNote->hide();
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(lbl_SizeNote);
    rightLayout->addWidget(grd_Main, 1);
    rightLayout->addWidget(pnl_Pack);

    img_DownFill = new TDownFillPicturePanel(context, this);
    // The picture panel asks mayChange before it changes anything.
    img_DownFill->SetChangeCheck([this] { return mayChange(); });
    spl_Main = new QSplitter(Qt::Horizontal, this);
    spl_Main->setObjectName(QStringLiteral("spl_Main"));
    spl_Main->addWidget(img_DownFill);
    spl_Main->addWidget(right);
    spl_Main->setChildrenCollapsible(false);
    spl_Main->setStretchFactor(1, 1);
    spl_Main->setSizes({200, 800});
    layout()->addWidget(spl_Main);

    pm_Grid = new QMenu(this);
    pm_Grid->setObjectName(QStringLiteral("pm_Grid"));
    N_Anomaly = pm_Grid->addAction(QStringLiteral("异样标记"));
    N_Anomaly->setObjectName(QStringLiteral("N_Anomaly"));
    // The menu caption is rebuilt each time the menu opens, so it always names the current kind.
    connect(pm_Grid, &QMenu::aboutToShow, this,
            [this] { N_Anomaly->setText(FormText(OtherTabsTexts::AnomalyCaption).arg(KindCaption())); });
    connect(N_Anomaly, &QAction::triggered, this, &TTemplateInfoFrm_Other::MarkAnomaly);
    // Both views share the same popup, since pack rows are shown in the card view and the other
    // kinds in the table.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(grd_Main->tableView()),
                                    static_cast<QAbstractItemView*>(grd_Main->cardView())}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& pos) { pm_Grid->popup(view->viewport()->mapToGlobal(pos)); });
    }

    SetClassificationChooser({});
    TFormPreparer::Prepare(this, false, Context().Preparation());
    applyKind();
    SetBrowseState(true);
}

TTemplateInfoFrm_Other::~TTemplateInfoFrm_Other() = default;

// Each field first gets a hidden text column, captioned with its field name and 75 wide. set()
// then turns the serial number and audit fields into visible columns with real captions and kinds.
// The picture key column is marked as a picture so the card view can show thumbnails.
void TTemplateInfoFrm_Other::buildGrid()
{
    const QStringList fields = ModelFields();
    FModel = new TOtherRowsModel(fields, this);
    grd_Main = new TGrid(this);
    grd_Main->setObjectName(QStringLiteral("grd_Main"));
    grd_Main->setViewName(QStringLiteral("tv_Other"));
    QList<TGridColumn> columns;
    for (const QString& field : fields) {
        TGridColumn column(field, field, TColumnKind::Text, 75);
        column.Visible = false;
        columns << column;
    }
    const auto set = [&](const QString& field, const QString& caption, TColumnKind kind, int width) {
        TGridColumn& column = columns[fields.indexOf(field)];
        column.Caption = caption;
        column.Kind = kind;
        column.Width = width;
        column.Visible = true;
    };
    set(QStringLiteral("iSerialNo"), QStringLiteral("序号"), TColumnKind::Number, 45);
    columns[fields.indexOf(QStringLiteral("iSerialNo"))].Decimals = 0;
    set(QStringLiteral("cMaker"), QStringLiteral("填写人"), TColumnKind::Text, 70);
    set(QStringLiteral("tMakeDate"), QStringLiteral("填写时间"), TColumnKind::Date, 130);
    set(QStringLiteral("cModifyMan"), QStringLiteral("修改人"), TColumnKind::Text, 70);
    set(QStringLiteral("tModifyDate"), QStringLiteral("修改时间"), TColumnKind::Date, 130);
    columns[fields.indexOf(PictureKey)].Kind = TColumnKind::Picture;
    grd_Main->setModel(FModel);
    grd_Main->setColumns(columns);
    // The rows' order is their numbers ("刷新序号" numbers them as listed).
    grd_Main->tableView()->setSortingEnabled(false);
    // Cards show the serial number, cKind and cRemark1 on three lines.
    grd_Main->cardView()->setRows({{FModel->FieldColumn(QStringLiteral("iSerialNo")), 0, false},
                                   {FModel->FieldColumn(QStringLiteral("cKind")), 1, false},
                                   {FModel->FieldColumn(QStringLiteral("cRemark1")), 2, false}});
    grd_Main->cardView()->setPictureColumn(FModel->FieldColumn(PictureKey));
    FKindDelegate = new TFusingCategoryDelegate(FCategories, this);
    // A saved layout may change widths and order, never which columns a kind shows.
    connect(grd_Main, &TGrid::layoutRestored, this, &TTemplateInfoFrm_Other::applyColumns);
}

// An empty chooser falls back to the classification dialog under the fusing root; it calls
// Context() when it runs.
void TTemplateInfoFrm_Other::SetClassificationChooser(TClassificationChooser chooser)
{
    FChooser = std::move(chooser);
    if (!FChooser)
        FChooser = [this](QWidget* parent, const QString& caption, bool selectEntries) {
            return TNormalDataFrm::Choose(Context(), parent, SubTemplateRepository::FusingRoot, caption, true,
                                          selectEntries);
        };
}

void TTemplateInfoFrm_Other::SetPictureViewer(const TPictureViewer& viewer)
{
    img_DownFill->SetPictureViewer(viewer);
}

// Returns an empty string for sttNone, which leaves the anomaly caption without a kind name.
QString TTemplateInfoFrm_Other::KindCaption() const
{
    switch (FSubTableType) {
    case TSubTableType::sttPack:
        return FormText(OtherTabsTexts::PackCaption);
    case TSubTableType::sttFusing:
        return FormText(OtherTabsTexts::FusingCaption);
    case TSubTableType::sttAssembly:
        return FormText(OtherTabsTexts::AssemblyCaption);
    case TSubTableType::sttDownFill:
        return FormText(OtherTabsTexts::DownFillCaption);
    case TSubTableType::sttNone:
        break;
    }
    return QString();
}

// The same type again does nothing. Otherwise it stores the type and its code, reshapes the grid
// and reloads only when a key is set.
void TTemplateInfoFrm_Other::SetSubTableType(TSubTableType type)
{
    if (type == FSubTableType)
        return;
    FSubTableType = type;
    FType = SubTableTypeCode(type);
    applyKind();
    if (!TemplateMID().isEmpty())
        LoadData();
}

// Pack shows the card view and nothing is editable in the grid, because the pack panel edits it.
// Fusing shows the template buttons, allows extended selection and puts the category delegate on
// cKind. Down-fill shows the picture panel and makes its size fields editable. Widths are set
// after applyColumns. The kind's saved layout is restored last, and through the layoutRestored
// connection that runs applyColumns again.
void TTemplateInfoFrm_Other::applyKind()
{
    const bool pack = FSubTableType == TSubTableType::sttPack;
    const bool fusing = FSubTableType == TSubTableType::sttFusing;
    const bool downFill = FSubTableType == TSubTableType::sttDownFill;
    btn_Template->setVisible(fusing);
    btn_AddToTemplate->setVisible(fusing);
    img_DownFill->setVisible(downFill);
    grd_Main->setViewAsTable(!pack);
    grd_Main->tableView()->setSelectionMode(fusing ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
    grd_Main->tableView()->setItemDelegateForColumn(FModel->FieldColumn(QStringLiteral("cKind")),
                                                    fusing ? FKindDelegate : nullptr);
    const TKindColumns kind = ColumnsOf(FSubTableType);
    QStringList editable = {QStringLiteral("iSerialNo")};
    editable += kind.Fields;
    if (downFill)
        for (int n = 1; n <= SubTemplateRepository::MaxSizes; ++n)
            editable << SubTemplateRepository::SizeField(n);
    FModel->SetEditableFields(pack ? QStringList() : editable);
    applyColumns();
    for (int i = 0; i < kind.Fields.size(); ++i)
        grd_Main->header()->resizeSection(FModel->FieldColumn(kind.Fields.at(i)), kind.Widths.at(i));
    for (int n = 1; n <= SubTemplateRepository::MaxSizes; ++n)
        grd_Main->header()->resizeSection(FModel->FieldColumn(SubTemplateRepository::SizeField(n)), 75);
    // With no type code the view name stays as it was and no layout is restored.
    if (!FType.isEmpty()) {
        // Each kind keeps its own saved layout.
        grd_Main->setViewName(QStringLiteral("tv_") + FType);
        grd_Main->restoreLayout();
    }
}

// Captions come from the kind's list by position and fall back to the field name when the list is
// short: with captions "A;B" for three fields, the third shows its field name. Each loaded size
// gets a visible column named after it. The base size is highlighted, compared without case, so
// "M" matches "m". Audit columns show only for the kinds shown as a table, and MID and the picture
// key always stay hidden.
void TTemplateInfoFrm_Other::applyColumns()
{
    const TKindColumns kind = ColumnsOf(FSubTableType);
    const TFormText* captions = CaptionsOf(FSubTableType);
    const QStringList texts = captions ? FormText(*captions).split(QLatin1Char(';')) : QStringList();
    for (const QString& field : KindFields())
        grd_Main->setColumnVisible(FModel->FieldColumn(field), false);
    for (int i = 0; i < kind.Fields.size(); ++i) {
        const int column = FModel->FieldColumn(kind.Fields.at(i));
        grd_Main->setColumnCaption(column, texts.value(i, kind.Fields.at(i)));
        grd_Main->setColumnVisible(column, true);
    }
    for (int n = 1; n <= SubTemplateRepository::MaxSizes; ++n) {
        const int column = FModel->FieldColumn(SubTemplateRepository::SizeField(n));
        const bool used = n <= FSizes.size();
        const bool isBase = used && FSizes.at(n - 1).compare(FBaseSize, Qt::CaseInsensitive) == 0;
        grd_Main->setColumnCaption(column, used ? FSizes.at(n - 1) : QString());
        grd_Main->setColumnVisible(column, used);
        grd_Main->setColumnHighlight(column, isBase ? TSizeChartGrid::StandardSizeStyle() : QColor());
    }
    const bool table = FSubTableType != TSubTableType::sttPack && FSubTableType != TSubTableType::sttNone;
    for (const char* audit : {"cMaker", "tMakeDate", "cModifyMan", "tModifyDate"})
        grd_Main->setColumnVisible(FModel->FieldColumn(QString::fromLatin1(audit)), table);
    grd_Main->setColumnVisible(FModel->FieldColumn(QStringLiteral("MID")), false);
    grd_Main->setColumnVisible(FModel->FieldColumn(PictureKey), false);
}

bool TTemplateInfoFrm_Other::mayChange()
{
    return MayChangeSheet(Context(), TemplateMID(), Operate4Template());
}

// Every piece of state is cleared first, so a failed load leaves an empty grid with no size
// columns. Rows are fetched only when there is a key and a kind.
void TTemplateInfoFrm_Other::LoadData()
{
    FModel->SetRows({});
    FSizes.clear();
    FKeptSizes.clear();
    FBaseSize.clear();
    lbl_SizeNote->hide();
    img_DownFill->Close();
    if (!TemplateMID().isEmpty() && FSubTableType != TSubTableType::sttNone)
        loadRows();
    applyColumns();
    SetBrowseState(true);
}

// For down-fill, the first MaxSizes sizes become columns and the rest are kept in FKeptSizes and
// handed to SaveDownFill. With MaxSizes + 2 sizes, the last two are kept and the note shows the
// total count. The base size falls back to "M" when the sheet has none. Any error returns before
// SetRows, leaving the model empty.
void TTemplateInfoFrm_Other::loadRows()
{
    const QString key = TemplateMID();
    const SubTemplateRepository repository(Context().DM().Context());
    if (FSubTableType == TSubTableType::sttDownFill) {
        const Result<QStringList> sizes = SizeChartRepository(Context().DM().Data()).Sizes(key);
        if (!sizes) {
            Context().Notices().Error(sizes.message());
            return;
        }
        FSizes = sizes->mid(0, SubTemplateRepository::MaxSizes);
        FKeptSizes = sizes->mid(SubTemplateRepository::MaxSizes);
        FBaseSize = StandardSize().trimmed();
        if (FBaseSize.isEmpty())
            FBaseSize = QStringLiteral("M");
        if (!FKeptSizes.isEmpty()) {
            lbl_SizeNote->setText(FormText(OtherTabsTexts::TooManySizes).arg(sizes->size()));
            lbl_SizeNote->show();
        }
        img_DownFill->Load(key);
    }
    Result<QList<TSubTableRow>> rows = repository.Load(key, FSubTableType);
    if (!rows) {
        Context().Notices().Error(rows.message());
        return;
    }
    if (FSubTableType == TSubTableType::sttDownFill && !rows->isEmpty()) {
        const Result<TDownFillValues> values = repository.DownFillValues(key);
        if (!values) {
            Context().Notices().Error(values.message());
            return;
        }
        // Down-fill values are looked up by row MID and then by the lower-cased size name. Missing
        // values, and size fields beyond the loaded sizes, become empty strings.
        for (TSubTableRow& row : rows.value()) {
            const QHash<QString, QString> ofRow = values->value(row.value(QStringLiteral("MID")).toString());
            for (int n = 1; n <= SubTemplateRepository::MaxSizes; ++n)
                row.insert(SubTemplateRepository::SizeField(n),
                           n <= FSizes.size() ? ofRow.value(FSizes.at(n - 1).toLower()) : QString());
        }
    }
    if (FSubTableType == TSubTableType::sttPack) {
        const Result<QHash<QString, QByteArray>> thumbnails = repository.Thumbnails(key, FSubTableType);
        if (!thumbnails) {
            Context().Notices().Error(thumbnails.message());
            return;
        }
        // The loader captures its own shared copy of the thumbnails. The cache is cleared so
        // images from an earlier load are not reused, and a row's picture key is its MID only when
        // a thumbnail exists for it.
        FThumbnails = std::make_shared<const QHash<QString, QByteArray>>(thumbnails.value());
        grd_Main->setThumbnailLoader([snapshot = FThumbnails](const QString& mid) { return snapshot->value(mid); });
        grd_Main->thumbnails()->clear();
        for (TSubTableRow& row : rows.value()) {
            const QString mid = row.value(QStringLiteral("MID")).toString();
            row.insert(PictureKey, FThumbnails->contains(mid) ? mid : QString());
        }
    }
    FModel->SetRows(rows.value());
}

// Reloads and then selects the row with this MID again; SetCurrentRow ignores a negative result
// when the row is gone.
void TTemplateInfoFrm_Other::reloadAt(const QString& mid)
{
    LoadData();
    SetCurrentRow(FModel->RowOf(mid));
}

// Discards the open editor, then resets to sttNone and runs applyKind so the grid shows no kind.
void TTemplateInfoFrm_Other::CloseDataSet()
{
    postEditor(false);
    FModel->SetRows({});
    img_DownFill->Close();
    FSubTableType = TSubTableType::sttNone;
    FType.clear();
    FSizes.clear();
    FKeptSizes.clear();
    lbl_SizeNote->hide();
    applyKind();
    SetBrowseState(true);
    TTemplateInfoFrm::CloseDataSet();
}

// Returning to browse commits any open cell editor first. The pack panel shows only while a pack
// row is edited. The card view is disabled and the table can be edited only while editing.
void TTemplateInfoFrm_Other::SetBrowseState(bool browse)
{
    if (browse)
        postEditor(true);
    TTemplateInfoFrm::SetBrowseState(browse);
    btn_Template->setEnabled(browse);
    btn_AddToTemplate->setEnabled(browse);
    btn_Renumber->setEnabled(browse);
    const bool pack = FSubTableType == TSubTableType::sttPack;
    pnl_Pack->setVisible(!browse && pack);
    grd_Main->cardView()->setEnabled(browse);
    grd_Main->tableView()->setEditTriggers(
        browse ? QAbstractItemView::NoEditTriggers
               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

// Reads the current index from whichever view is active and maps it through the filter model to a
// source row. It returns -1 when nothing is current.
int TTemplateInfoFrm_Other::CurrentRow() const
{
    const QAbstractItemView* view =
        grd_Main->viewAsTable() ? static_cast<QAbstractItemView*>(grd_Main->tableView()) : grd_Main->cardView();
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? grd_Main->filterModel()->mapToSource(current).row() : -1;
}

// Sets both views to the same index, on the serial number column, so switching views keeps the
// position. Rows out of range are ignored.
void TTemplateInfoFrm_Other::SetCurrentRow(int row)
{
    if (row < 0 || row >= FModel->rowCount())
        return;
    int column = FModel->FieldColumn(QStringLiteral("iSerialNo"));
    const QModelIndex index = grd_Main->filterModel()->mapFromSource(FModel->index(row, column));
    grd_Main->tableView()->setCurrentIndex(index);
    grd_Main->cardView()->setCurrentIndex(index);
}

// selectedIndexes gives one index per selected cell, so repeated rows are dropped before the
// source rows are sorted in ascending order.
QList<int> TTemplateInfoFrm_Other::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : grd_Main->tableView()->selectionModel()->selectedIndexes()) {
        const int row = grd_Main->filterModel()->mapToSource(index).row();
        if (!rows.contains(row))
            rows << row;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Acts only when an editor widget is open at the current index. Committing emits commitData and
// then closes with NoHint; discarding closes with RevertModelCache without committing.
void TTemplateInfoFrm_Other::postEditor(bool commit)
{
    TGridTableView* view = grd_Main->tableView();
    const QModelIndex current = view->currentIndex();
    QWidget* editor = current.isValid() ? view->indexWidget(current) : nullptr;
    if (!editor)
        return;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
    if (commit)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor,
                               commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

// Does nothing without a kind, or when mayChange refuses. Fusing categories are loaded before
// editing starts. The repository stamps the new row before BeginInsert opens it. A pack row goes
// to the panel with no picture; other kinds put the focus in the table.
void TTemplateInfoFrm_Other::OnNew()
{
    if (FSubTableType == TSubTableType::sttNone || !mayChange()) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    if (FSubTableType == TSubTableType::sttFusing)
        loadFusingCategories();
    TSubTableRow row{{QStringLiteral("MID"), NewRowKey()},
                     {QStringLiteral("LID"), TemplateMID()},
                     {QStringLiteral("cType"), FType},
                     {QStringLiteral("iSerialNo"), FModel->rowCount() + 1}};
    SubTemplateRepository(Context().DM().Context()).Rows().StampNew(row);
    const int at = FModel->BeginInsert(row);
    SetBrowseState(false);
    SetCurrentRow(at);
    if (FSubTableType == TSubTableType::sttPack)
        pnl_Pack->SetRow(row, {});
    else
        grd_Main->tableView()->setFocus();
}

// A pack row is given to the panel along with its cached thumbnail, or an empty one when
// thumbnails were never loaded.
void TTemplateInfoFrm_Other::OnEdit()
{
    const int row = CurrentRow();
    if (row < 0) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange() || !FModel->BeginEdit(row)) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    if (FSubTableType == TSubTableType::sttFusing)
        loadFusingCategories();
    SetBrowseState(false);
    if (FSubTableType == TSubTableType::sttPack) {
        const QString mid = FModel->RowAt(row).value(QStringLiteral("MID")).toString();
        pnl_Pack->SetRow(FModel->RowAt(row), FThumbnails ? FThumbnails->value(mid) : QByteArray());
    } else {
        grd_Main->tableView()->setFocus();
    }
}

// The pack panel writes its inputs into the copy of the pending row, and only edits made in emEdit
// are stamped as modified. All values are copied into the model before saving, so a failed save
// leaves them shown and still pending. Down-fill saves with all rows and both size lists; the
// other kinds save the row, plus the panel's pending picture for pack.
void TTemplateInfoFrm_Other::OnSave()
{
    postEditor(true);
    const int at = FModel->PendingRow();
    if (at < 0) {
        SetBrowseState(true);
        return;
    }
    const SubTemplateRepository repository(Context().DM().Context());
    TSubTableRow row = FModel->Pending();
    const bool pack = FSubTableType == TSubTableType::sttPack;
    if (pack)
        pnl_Pack->WriteTo(row);
    if (EditMode() == TEditMode::emEdit)
        repository.Rows().StampModified(row);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        FModel->SetValue(at, it.key(), it.value());
    const Status saved =
        FSubTableType == TSubTableType::sttDownFill
            ? repository.SaveDownFill(TemplateMID(), row, FModel->IsPendingNew(), FModel->Rows(), FSizes, FKeptSizes)
            : repository.SaveRow(row, FModel->IsPendingNew(), pack ? pnl_Pack->PendingPicture() : std::nullopt);
    if (!saved) {
        Context().Notices().Error(saved.message());
        return; // still editing: nothing was written
    }
    FModel->Posted();
    SetBrowseState(true);
    reloadAt(row.value(QStringLiteral("MID")).toString());
    Context().Notices().Info(FormText(OtherTabsTexts::SaveDone));
}

// Drops the open editor without committing, then drops the pending row.
void TTemplateInfoFrm_Other::OnCancel()
{
    postEditor(false);
    FModel->Cancel();
    SetBrowseState(true);
}

// After a Yes/Cancel confirmation it deletes by the template key and the row's MID. The model row
// is removed only after the database delete succeeds, and the remaining serial numbers are left as
// they are.
void TTemplateInfoFrm_Other::OnDelete()
{
    const int row = CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange())
        return;
    if (UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                               QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    const QString mid = FModel->RowAt(row).value(QStringLiteral("MID")).toString();
    const Status deleted = SubTemplateRepository(Context().DM().Context()).DeleteRow(TemplateMID(), mid);
    if (!deleted) {
        Context().Notices().Error(deleted.message());
        return;
    }
    FModel->RemoveAt(row);
    Context().Notices().Info(Txt(TTextId::Deleted));
}
