/*
 * Shows a sheet's size chart as two TSizeChartGrid grids, one before washing and one after,
 * stacked in a splitter beside a picture list, with one column per size from the stored size list.
 * LoadData reads the base size, then LoadSizeAndSizepic fills both models for TemplateMID, and
 * loadTemplateLibrary fills the two point-template panels. Only one grid at a time is the working
 * grid; FAfterWash, set by chooseChart, selects it. SetBrowseState makes only that grid editable,
 * and saveWorking stores only its rows. FSizes, FStandardSize, FSizeType and the inch check box
 * reach both models through applyView and applyLayout, which must run again after any of them
 * changes.
 */
#include "sheets/ui/TTemplateInfoFrm_Size.h"

#include "db/DbConstants.h"
#include "db/OperationLogWriter.h"
#include "db/TDMSystem.h"
#include "db/TypeTreeRepository.h"
#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "sheets/NewRowKey.h"
#include "sheets/SizeArithmetic.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/SizeChartSave.h"
#include "sheets/SizeGrading.h"
#include "sheets/SizeTemplateRepository.h"
#include "sheets/ui/SheetAnomalyMark.h"
#include "sheets/ui/SizeChartTexts.h"
#include "sheets/ui/TBasicSizeFrm.h"
#include "sheets/ui/TSizeChartGrid.h"
#include "sheets/ui/TSizeChartModel.h"
#include "sheets/ui/TSizeChartPictures.h"
#include "sheets/ui/TSizeChartTemplatePanel.h"
#include "sheets/ui/TSizeDataChooseFrm.h"
#include "sheets/ui/TSizeTemplateFrm.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QMenu>
#include <QSet>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>

namespace {
// LoadData compares TableName() with this name; the base-size button shows only for this table in
// template mode.
const QString StyleTable = QStringLiteral("KmBasicStyle");

// Duplicate point checks compare trimmed Chinese position names, so "Waist" and " Waist " count as
// the same point.
QString Trimmed(const TSizeChartRow& row)
{
    return row.value(QStringLiteral("cPositionCN")).trimmed();
}
} // namespace

// Both template panels serve the cType column popup, and a picked point goes to PickTemplatePoint
// together with its chart side. SetPickers({}, {}) installs the default dialogs before anything
// can call them. SetBrowseState and applyView run last, once every grid and button exists.
TTemplateInfoFrm_Size::TTemplateInfoFrm_Size(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent)
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_Size"));
    setWindowTitle(QStringLiteral("尺寸表/增量表"));
    buildToolBar();

    grd_Before = buildGrid(QStringLiteral("tv_Before"), false);
    grd_After = buildGrid(QStringLiteral("tv_After"), true);
    FBeforePanel = new TSizeChartTemplatePanel(this);
    FAfterPanel = new TSizeChartTemplatePanel(this);
    const int category = TSizeChartModel::ColumnOf(QStringLiteral("cType"));
    grd_Before->setColumnPopup(category, FBeforePanel);
    grd_After->setColumnPopup(category, FAfterPanel);
    connect(FBeforePanel, &TSizeChartTemplatePanel::PointPicked, this,
            [this](const TSizeTemplatePoint& point) { PickTemplatePoint(false, point); });
    connect(FAfterPanel, &TSizeChartTemplatePanel::PointPicked, this,
            [this](const TSizeTemplatePoint& point) { PickTemplatePoint(true, point); });

    spl_Charts = new QSplitter(Qt::Vertical, this);
    spl_Charts->setObjectName(QStringLiteral("spl_Charts"));
    spl_Charts->addWidget(grd_Before);
    spl_Charts->addWidget(grd_After);
    lv_Pictures = new TSizeChartPictures(context, this);
    // The picture list asks mayChange before it changes anything, so the empty-key and sheet-lock
    // checks apply there too.
    lv_Pictures->SetChangeCheck([this] { return mayChange(); });
    spl_Main = new QSplitter(Qt::Horizontal, this);
    spl_Main->setObjectName(QStringLiteral("spl_Main"));
    spl_Main->addWidget(spl_Charts);
    spl_Main->addWidget(lv_Pictures);
    spl_Main->setStretchFactor(0, 1);
    // The stretch factor gives extra width to the charts; the picture list keeps about 180 pixels.
    spl_Main->setSizes({900, 180});
    layout()->addWidget(spl_Main);

    pm_Grid = new QMenu(this);
    pm_Grid->setObjectName(QStringLiteral("pm_Grid"));
    N_SizeException = pm_Grid->addAction(QStringLiteral("成衣尺寸异样"));
    N_SizeException->setObjectName(QStringLiteral("N_SizeException"));
    connect(N_SizeException, &QAction::triggered, this, &TTemplateInfoFrm_Size::MarkSizeException);

    SetPickers({}, {});
    TFormPreparer::Prepare(this, false, Context().Preparation());
    SetBrowseState(true);
    applyView();
}

void TTemplateInfoFrm_Size::buildToolBar()
{
    // Adds a captioned action with an object name and a tooltip. ChooseSizeTemplates later reuses
    // btn_SizeTemplate's tooltip as the picker caption.
    const auto add = [this](const char* name, const QString& caption, const QString& hint) {
        QAction* action = tb_Main->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        return action;
    };
    btn_Grading = add("btn_Grading", QStringLiteral("档差"), FormText(SizeChartTexts::GradingHint));
    btn_CopyDown = add("btn_CopyDown", QStringLiteral("向下复制"), FormText(SizeChartTexts::CopyDownHint));
    btn_SizeTemplate = add("btn_SizeTemplate", QStringLiteral("尺寸模板"), FormText(SizeChartTexts::SizeTemplateHint));
    btn_AddToTemplate =
        add("btn_AddToTemplate", QStringLiteral("添加到尺寸模板"), FormText(SizeChartTexts::AddToTemplateHint));
    connect(btn_Grading, &QAction::triggered, this, &TTemplateInfoFrm_Size::Grade);
    connect(btn_CopyDown, &QAction::triggered, this, &TTemplateInfoFrm_Size::CopyDown);
    connect(btn_SizeTemplate, &QAction::triggered, this, &TTemplateInfoFrm_Size::ChooseSizeTemplates);
    connect(btn_AddToTemplate, &QAction::triggered, this, &TTemplateInfoFrm_Size::AddToSizeTemplate);

    auto* sizeMenu = new QMenu(this);
    sizeMenu->setObjectName(QStringLiteral("pm_SetSize"));
    N_AddSize = sizeMenu->addAction(QStringLiteral("添加尺码"));
    N_AddSize->setObjectName(QStringLiteral("N_AddSize"));
    N_ResetSize = sizeMenu->addAction(QStringLiteral("重置尺码"));
    N_ResetSize->setObjectName(QStringLiteral("N_ResetSize"));
    // "添加尺码" adds sizes to the stored list, while "重置尺码" replaces it; both go through SetSizes.
    connect(N_AddSize, &QAction::triggered, this, [this] { SetSizes(false); });
    connect(N_ResetSize, &QAction::triggered, this, [this] { SetSizes(true); });
    btn_SetSize = add("btn_SetSize", QStringLiteral("设置尺码"), QString());
    btn_SetSize->setMenu(sizeMenu);

    pm_StandardSize = new QMenu(this);
    pm_StandardSize->setObjectName(QStringLiteral("pm_StandardSize"));
    // The base-size menu is rebuilt each time it opens, so it always lists the current FSizes.
    connect(pm_StandardSize, &QMenu::aboutToShow, this, &TTemplateInfoFrm_Size::FillBaseSizeMenu);
    btn_StandardSize = add("btn_StandardSize", QStringLiteral("设置基准尺码"), QString());
    btn_StandardSize->setMenu(pm_StandardSize);
    // Hidden until LoadData finds template mode on the style table.
    btn_StandardSize->setVisible(false);
    // InstantPopup makes a click open the menu. Neither action has a triggered handler of its own.
    for (QAction* dropDown : {btn_SetSize, btn_StandardSize})
        if (auto* button = qobject_cast<QToolButton*>(tb_Main->widgetForAction(dropDown)))
            button->setPopupMode(QToolButton::InstantPopup);

    chk_Inch = new QCheckBox(QStringLiteral("英寸"), this);
    chk_Inch->setObjectName(QStringLiteral("chk_Inch"));
    tb_Main->addWidget(chk_Inch);
    // Toggling inches only lays out both models again; nothing is reloaded.
    connect(chk_Inch, &QCheckBox::toggled, this, &TTemplateInfoFrm_Size::applyLayout);
}

TSizeChartGrid* TTemplateInfoFrm_Size::buildGrid(const QString& name, bool afterWash)
{
    auto* grid = new TSizeChartGrid(name, afterWash, this);
    grid->setObjectName(name);
    grid->tableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->tableView(), &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& pos) { pm_Grid->popup(grid->tableView()->viewport()->mapToGlobal(pos)); });
    // A cell button starts grading only while editing (btn_Grading is enabled only then) and only
    // on the working grid. The current cell is first moved to the grading column of that row, so
    // Grade sees the clicked row.
    connect(grid, &TGrid::cellButtonClicked, this, [this, grid](int row, int) {
        if (!btn_Grading->isEnabled() || grid != Working())
            return;
        grid->SetCurrentRow(row, SizeChartColumns::Grading());
        Grade();
    });
    // The library is read again each time a column popup opens, so points added meanwhile appear.
    connect(grid, &TGrid::columnPopupShown, this, [this] { loadTemplateLibrary(); });
    return grid;
}

// An empty callable falls back to the library dialogs, so FPickPoints and FPickSizes are never
// empty after this call.
void TTemplateInfoFrm_Size::SetPickers(TPointPicker points, TSizePicker sizes)
{
    FPickPoints = std::move(points);
    FPickSizes = std::move(sizes);
    if (!FPickPoints)
        FPickPoints = [this](QWidget* parent, const QString& caption) {
            return TSizeTemplateFrm::SelectPoints(Context(), parent, caption);
        };
    if (!FPickSizes)
        FPickSizes = [this](QWidget* parent, const QStringList& preselected) {
            return TBasicSizeFrm::PickSizes(Context(), parent, preselected);
        };
}

TSizeChartTemplatePanel* TTemplateInfoFrm_Size::TemplatePanel(bool afterWash) const
{
    return afterWash ? FAfterPanel : FBeforePanel;
}

TSizeChartGrid* TTemplateInfoFrm_Size::Working() const
{
    return FAfterWash ? grd_After : grd_Before;
}

// Callers treat a result of 0 or less as no base size; confirmWithoutBase, ChooseSizeTemplates and
// PickTemplatePoint check for a value above 0.
int TTemplateInfoFrm_Size::BaseIndex() const
{
    return SizeChartColumns::BaseIndex(FSizes, FStandardSize);
}

void TTemplateInfoFrm_Size::SetSizeType(TSizeType type)
{
    if (type == FSizeType)
        return;
    FSizeType = type;
    applyView();
}

void TTemplateInfoFrm_Size::SetShowAfterWash(bool show)
{
    if (show == FShowAfterWash)
        return;
    FShowAfterWash = show;
    // Hiding the after-wash chart makes the before-wash grid the working one.
    if (!show)
        FAfterWash = false;
    applyView();
}

void TTemplateInfoFrm_Size::SetCanSetSize(bool can)
{
    FCanSetSize = can;
    btn_SetSize->setVisible(can);
}

void TTemplateInfoFrm_Size::SetEditType(TEditType type)
{
    TTemplateInfoFrm::SetEditType(type);
    // Pictures are editable only in etEdit, not in every edit type other than view.
    lv_Pictures->SetEditable(type == TEditType::etEdit);
}

void TTemplateInfoFrm_Size::applyLayout()
{
    TSizeChartLayout layout;
    layout.SizeCount = int(FSizes.size());
    layout.BaseIndex = BaseIndex();
    // Every type other than stIncrument is laid out as stSize.
    layout.View = FSizeType == TSizeType::stIncrument ? TSizeType::stIncrument : TSizeType::stSize;
    layout.Inch = chk_Inch->isChecked();
    // Both models share one layout, so the base column and units always match between the two
    // charts.
    grd_Before->Model()->SetLayout(layout);
    grd_After->Model()->SetLayout(layout);
    grd_Before->ApplyHighlight(layout.BaseIndex);
    grd_After->ApplyHighlight(layout.BaseIndex);
}

void TTemplateInfoFrm_Size::applyView()
{
    grd_After->setVisible(FShowAfterWash);
    grd_Before->ApplySizes(FSizes, FSizeType);
    // A hidden after-wash grid gets no size columns.
    grd_After->ApplySizes(FShowAfterWash ? FSizes : QStringList(), FSizeType);
    applyLayout();
}

void TTemplateInfoFrm_Size::LoadData()
{
    TWaitGuard wait;
    // The visibility of the base-size button is decided again on every load.
    btn_StandardSize->setVisible(Operate4Template() && TableName() == StyleTable);
    // StandardSize() is queried only when there is a key; an empty key clears the base size.
    FStandardSize = TemplateMID().isEmpty() ? QString() : StandardSize();
    LoadSizeAndSizepic();
    loadTemplateLibrary();
}

void TTemplateInfoFrm_Size::LoadSizeAndSizepic()
{
    const QString key = TemplateMID();
    // Both models and FSizes are emptied first, so a failed read leaves empty grids rather than
    // the previous sheet's rows.
    FSizes.clear();
    grd_Before->Model()->SetRows({});
    grd_After->Model()->SetRows({});
    lv_Pictures->Load(key);
    if (!key.isEmpty()) {
        const SizeChartRepository charts(Context().DM().Data());
        const Result<QStringList> sizes = charts.Sizes(key);
        if (!sizes) {
            Context().Notices().Error(sizes.message());
        } else {
            // Sizes beyond SizeChartColumns::MaxSizes are dropped; the charts load only the kept
            // sizes.
            FSizes = sizes.value().mid(0, SizeChartColumns::MaxSizes);
            for (bool afterWash : {false, true}) {
                // The after-wash chart is read only when it is shown. One chart failing to load
                // does not stop the other.
                if (afterWash && !FShowAfterWash)
                    break;
                const Result<QList<TSizeChartRow>> rows = charts.LoadChart(key, afterWash, FSizes);
                if (!rows) {
                    Context().Notices().Error(rows.message());
                    continue;
                }
                (afterWash ? grd_After : grd_Before)->Model()->SetRows(rows.value());
            }
            const Result<QString> caption = charts.ToleranceCaption(key);
            const int plus = TSizeChartModel::ColumnOf(QStringLiteral("cTolerance"));
            // A non-empty tolerance caption from the repository renames the cTolerance column in
            // both grids; otherwise the previous caption stays.
            if (caption && !caption.value().isEmpty()) {
                grd_Before->setColumnCaption(plus, caption.value());
                grd_After->setColumnCaption(plus, caption.value());
            }
        }
    }
    applyView();
    // Returning to browse mode here ends any edit, which OnCancel relies on to discard unsaved
    // rows.
    SetBrowseState(true);
}

void TTemplateInfoFrm_Size::loadTemplateLibrary()
{
    const Result<QList<TypeNode>> categories =
        TypeTreeRepository(Context().DM().Data()).Subtree(SizeTemplateRepository::CategoryRoot, false);
    const Result<QList<TSizeTemplatePoint>> points = SizeTemplateRepository(Context().DM().Data()).All();
    // Both reads must succeed; otherwise one error notice is shown and the panels keep their
    // previous library.
    if (!categories || !points) {
        Context().Notices().Error(!categories ? categories.message() : points.message());
        return;
    }
    FBeforePanel->SetLibrary(categories.value(), points.value());
    FAfterPanel->SetLibrary(categories.value(), points.value());
}

void TTemplateInfoFrm_Size::CloseDataSet()
{
    // The pictures are closed first, then both charts and the size list are cleared, before the
    // base class closes its data.
    lv_Pictures->Close();
    grd_Before->Model()->SetRows({});
    grd_After->Model()->SetRows({});
    FSizes.clear();
    applyView();
    SetBrowseState(true);
    TTemplateInfoFrm::CloseDataSet();
}

void TTemplateInfoFrm_Size::SetBrowseState(bool browse)
{
    TTemplateInfoFrm::SetBrowseState(browse);
    // New stays enabled while editing, because OnNew then saves the working chart and appends
    // another row.
    btn_New->setEnabled(true);
    btn_SizeTemplate->setEnabled(browse);
    btn_AddToTemplate->setEnabled(browse);
    // Size changes reload the charts, so they are offered only in browse mode.
    btn_SetSize->setEnabled(browse); // a new size list reloads the charts
    btn_Grading->setEnabled(!browse);
    btn_CopyDown->setEnabled(!browse);
    for (TSizeChartGrid* grid : {grd_Before, grd_After}) {
        if (browse)
            grid->PostEditor();
        grid->Model()->SetEditable(!browse && grid == Working());
        // While editing, the other grid is disabled, so only the working chart changes.
        grid->setEnabled(browse || grid == Working());
    }
}

void TTemplateInfoFrm_Size::enterEditing()
{
    SetBrowseState(false);
}

bool TTemplateInfoFrm_Size::chooseChart()
{
    // Without an after-wash chart no question is asked, and the before-wash grid is the working
    // one.
    if (!FShowAfterWash) {
        FAfterWash = false;
        return true;
    }
    const std::optional<bool> afterWash = TSizeDataChooseFrm::ChooseAfterWash(this);
    // A cancelled choice returns false and leaves FAfterWash as it was.
    if (!afterWash)
        return false;
    FAfterWash = *afterWash;
    return true;
}

bool TTemplateInfoFrm_Size::mayChange()
{
    // Every change needs a sheet key. Outside template mode no lock check is made. A failed lock
    // query counts as a refusal, like a locked sheet.
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    if (!Operate4Template())
        return true;
    const Result<bool> locked = SizeChartRepository(Context().DM().Data()).IsSheetLocked(TemplateMID());
    if (!locked) {
        Context().Notices().Error(locked.message());
        return false;
    }
    if (locked.value()) {
        Context().Notices().Warning(FormText(SizeChartTexts::SheetLocked));
        return false;
    }
    return true;
}

bool TTemplateInfoFrm_Size::confirmWithoutBase()
{
    // With no base size the user confirms; answering No stops the caller.
    if (BaseIndex() > 0)
        return true;
    return UserDialogs().question(this, FormText(SizeChartTexts::NoBaseSizeQuestion),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Commits the open editor, then refuses rows with duplicate point names before anything is stored.
// The working grid's rows are saved with FSizes. On failure the form stays in editing with the
// rows on screen.
bool TTemplateInfoFrm_Size::saveWorking(bool notice)
{
    TSizeChartGrid* grid = Working();
    grid->PostEditor();
    const QList<TSizeChartRow>& rows = grid->Model()->Rows();
    if (!SizeChartSave::HasDistinctPointNames(rows)) {
        Context().Notices().Warning(FormText(SizeChartTexts::DuplicatePoints));
        return false;
    }
    const Status saved = SizeChartRepository(Context().DM().Data()).SaveChart(TemplateMID(), FAfterWash, rows, FSizes);
    if (!saved) {
        Context().Notices().Error(saved.message());
        return false;
    }
    SetBrowseState(true);
    if (notice)
        Context().Notices().Info(FormText(SizeChartTexts::SaveDone));
    return true;
}

void TTemplateInfoFrm_Size::OnNew()
{
    // The editing state is read before any change, because SetEditMode below alters it.
    const bool editing = IsEditing();
    if (!editing)
        SetEditMode(TEditMode::emNone); // set again once the row exists
    if (!mayChange())
        return;
    if (FSizes.isEmpty()) {
        Context().Notices().Warning(FormText(SizeChartTexts::NoSizes));
        return;
    }
    // While editing, the working chart is saved silently and the new row goes into the same grid
    // without asking again; otherwise the user picks the chart.
    if (editing ? !saveWorking(false) : !chooseChart())
        return;
    SetEditMode(TEditMode::emInsert);
    enterEditing();
    TSizeChartModel* model = Working()->Model();
    TSizeChartRow row;
    row.insert(QStringLiteral("MID"), NewRowKey());
    // Serial numbers continue the row count: with five rows the new row gets "6".
    row.insert(QStringLiteral("iSerialNo"), QString::number(model->rowCount() + 1));
    const int at = model->AppendRow(row);
    // The new row opens on cType, whose popup offers template points.
    Working()->SetCurrentRow(at, QStringLiteral("cType"));
    Working()->tableView()->setFocus();
}

void TTemplateInfoFrm_Size::OnEdit()
{
    // The mode is reset first, so any refusal below leaves no edit mode set.
    SetEditMode(TEditMode::emNone);
    if (!mayChange() || !chooseChart())
        return;
    if (Working()->Model()->rowCount() == 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    SetEditMode(TEditMode::emEdit);
    enterEditing();
    // Edit mode without a current row would leave nothing focused, so the first row is selected.
    if (Working()->CurrentRow() < 0)
        Working()->SetCurrentRow(0);
    Working()->tableView()->setFocus();
}

void TTemplateInfoFrm_Size::OnCancel()
{
    // Popups are hidden, and an open editor is closed with RevertModelCache so typed text is
    // discarded. Reloading from the database then drops every unsaved row.
    grd_Before->hideColumnPopup();
    grd_After->hideColumnPopup();
    const QModelIndex current = Working()->tableView()->currentIndex();
    if (QWidget* editor = Working()->tableView()->indexWidget(current))
        emit Working()->tableView()->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    LoadSizeAndSizepic();
}

void TTemplateInfoFrm_Size::OnSave()
{
    saveWorking(true);
}

void TTemplateInfoFrm_Size::OnDelete()
{
    if (!mayChange() || !chooseChart())
        return;
    TSizeChartGrid* grid = Working();
    TSizeChartModel* model = grid->Model();
    if (model->rowCount() == 0 || grid->CurrentRow() < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // With one selected row or none, the row is removed by index (the current row when nothing is
    // selected); with several, rows are removed by their MIDs.
    const QList<int> selected = grid->SelectedRows();
    if (selected.size() <= 1) {
        model->RemoveRow(selected.isEmpty() ? grid->CurrentRow() : selected.first());
    } else {
        QSet<QString> mids;
        for (int row : selected)
            mids.insert(model->Value(row, QStringLiteral("MID")));
        model->RemoveRows(mids);
    }
    // The deletion is kept on screen; when it cannot be stored the user saves or cancels.
    if (!saveWorking(true))
        enterEditing();
}

void TTemplateInfoFrm_Size::Grade()
{
    TSizeChartGrid* grid = Working();
    grid->PostEditor();
    if (grid->CurrentRow() < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const std::optional<QString> typed = UserDialogs().textInput(this, FormText(SizeChartTexts::GradingCaption),
                                                                 FormText(SizeChartTexts::GradingPrompt));
    if (!typed)
        return;
    TSizeChartModel* model = grid->Model();
    // The typed step is converted when inches are checked, so grading always works in stored
    // units.
    const QString step = SizeArithmetic::ToInchText(typed->trimmed(), chk_Inch->isChecked());
    const int current = grid->CurrentRow();
    // Each selected row is posted, then graded. The loop stops at the first row without a base
    // size, leaving rows graded before it changed.
    for (int row : grid->SelectedRows()) {
        TSizeChartRow values = model->Rows().at(row);
        SizeGrading::PostRow(values, model->Layout());
        if (SizeGrading::GradeRow(values, model->Layout(), step) == TGradingOutcome::NoBaseSize) {
            Context().Notices().Warning(FormText(SizeChartTexts::NoBaseSize));
            return;
        }
        model->PostRow(row, values);
    }
    // Grading can move the current cell, so the previous row and column are restored.
    grid->SetCurrentRow(current, grid->CurrentColumnName());
}

void TTemplateInfoFrm_Size::CopyDown()
{
    TSizeChartGrid* grid = Working();
    grid->PostEditor();
    const int current = grid->CurrentRow();
    if (current < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const QString column = grid->CurrentColumnName();
    // The question depends on whether the current column is the grading column, because copying
    // other columns clears grading.
    const TFormText& question = column == SizeChartColumns::Grading() ? SizeChartTexts::CopyGradingQuestion
                                                                      : SizeChartTexts::CopyClearsGradingQuestion;
    if (UserDialogs().question(this, QStringLiteral("\r\n") + FormText(question),
                               QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    TSizeChartModel* model = grid->Model();
    QList<TSizeChartRow> rows = model->Rows();
    // Works on a copy of the rows; the model is replaced only when the outcome is Copied.
    const TCopyDownOutcome outcome = SizeGrading::CopyDown(rows, current, column, model->Layout());
    if (outcome == TCopyDownOutcome::NoBaseSize)
        Context().Notices().Warning(FormText(SizeChartTexts::NoBaseSize));
    if (outcome != TCopyDownOutcome::Copied)
        return;
    model->ReplaceRows(rows);
    grid->SetCurrentRow(current, column);
}

void TTemplateInfoFrm_Size::ChooseSizeTemplates()
{
    // Checks run in order: may change, base size confirmed, then chart chosen; any refusal stops
    // before the picker opens.
    if (!mayChange() || !confirmWithoutBase() || !chooseChart())
        return;
    const std::optional<QList<TSizeTemplatePoint>> points = FPickPoints(this, btn_SizeTemplate->toolTip());
    if (!points)
        return;
    TSizeChartModel* model = Working()->Model();
    QSet<QString> names;
    for (const TSizeChartRow& row : model->Rows())
        names.insert(Trimmed(row));
    const int base = BaseIndex();
    bool skipped = false;
    bool appended = false;
    // Each new name joins the set, so duplicates within the picked list are skipped as well as
    // points already in the chart.
    for (const TSizeTemplatePoint& point : *points) {
        const QString name = point.PositionCN.trimmed();
        if (names.contains(name)) {
            skipped = true;
            continue;
        }
        names.insert(name);
        TSizeChartRow row{{QStringLiteral("MID"), NewRowKey()},
                          {QStringLiteral("iSerialNo"), QString::number(model->rowCount() + 1)},
                          {QStringLiteral("cSizeType"), point.Number},
                          {QStringLiteral("cType"), point.Type},
                          {QStringLiteral("cDesc"), point.Desc},
                          {QStringLiteral("cPositionCN"), point.PositionCN},
                          {QStringLiteral("cPositionEN"), point.PositionEN},
                          {QStringLiteral("cTolerance"), point.Tolerance},
                          {QStringLiteral("cUnit"), point.Unit}};
        // A point's standard value fills only the base size column. For example, with a base index
        // of 2 it goes into Size(2).
        if (base > 0)
            row.insert(SizeChartColumns::Size(base), point.KSize);
        model->AppendRow(row);
        appended = true;
    }
    if (skipped)
        Context().Notices().Warning(FormText(SizeChartTexts::DuplicatesSkipped));
    // Appended rows are not saved here; the form only enters editing.
    if (appended)
        enterEditing(); // the user saves
}

void TTemplateInfoFrm_Size::PickTemplatePoint(bool afterWash, const TSizeTemplatePoint& point)
{
    TSizeChartGrid* grid = afterWash ? grd_After : grd_Before;
    const int current = grid->CurrentRow();
    // Works only while editing, on the working grid, and with a current row.
    if (!IsEditing() || grid != Working() || current < 0)
        return;
    if (!confirmWithoutBase())
        return;
    TSizeChartModel* model = grid->Model();
    // The current row is checked too, so picking the point that row already holds gives the
    // duplicate warning.
    for (const TSizeChartRow& row : model->Rows())
        if (Trimmed(row) == point.PositionCN.trimmed()) {
            Context().Notices().Warning(FormText(SizeChartTexts::DuplicatePoints));
            return;
        }
    grid->hideColumnPopup();
    // The point's fields overwrite those of the current row; the other columns of the row stay as
    // they are.
    TSizeChartRow row = model->Rows().at(current);
    row.insert(QStringLiteral("cSizeType"), point.Number);
    row.insert(QStringLiteral("cType"), point.Type);
    row.insert(QStringLiteral("cDesc"), point.Desc);
    row.insert(QStringLiteral("cPositionCN"), point.PositionCN);
    row.insert(QStringLiteral("cPositionEN"), point.PositionEN);
    row.insert(QStringLiteral("cTolerance"), point.Tolerance);
    row.insert(QStringLiteral("cUnit"), point.Unit);
    if (const int base = BaseIndex(); base > 0)
        row.insert(SizeChartColumns::Size(base), point.KSize);
    model->PostRow(current, row);
    grid->tableView()->setFocus();
}

void TTemplateInfoFrm_Size::AddToSizeTemplate()
{
    // Takes the working grid's current row in any mode; unsaved edits of that row are included as
    // they stand.
    TSizeChartGrid* grid = Working();
    const int current = grid->CurrentRow();
    if (current < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    IReferenceDialogs* dialogs = Context().Services().Find<IReferenceDialogs>();
    // The classification dialog comes from a registered service; without it only a warning is
    // shown.
    if (!dialogs) {
        Context().Notices().Warning(FormText(SizeChartTexts::ModuleMissing));
        return;
    }
    const std::optional<TClassificationPick> category = dialogs->ChooseClassification(
        Context(), this, SizeTemplateRepository::CategoryRoot, FormText(SizeChartTexts::ChooseCategoryCaption), false);
    if (!category)
        return;
    const TSizeChartModel* model = grid->Model();
    TSizeTemplatePoint point;
    point.Number = model->Value(current, QStringLiteral("cSizeType"));
    point.Type = model->Value(current, QStringLiteral("cType"));
    point.Desc = model->Value(current, QStringLiteral("cDesc"));
    point.PositionCN = model->Value(current, QStringLiteral("cPositionCN"));
    point.PositionEN = model->Value(current, QStringLiteral("cPositionEN"));
    point.Tolerance = model->Value(current, QStringLiteral("cTolerance"));
    point.KSize = model->Value(current, QStringLiteral("cFb")); // the first sample's standard
    point.Unit = model->Value(current, QStringLiteral("cUnit"));
    const Status added = SizeTemplateRepository(Context().DM().Data()).Add(category->MID, point);
    if (!added) {
        Context().Notices().Error(added.message());
        return;
    }
    Context().Notices().Info(Txt(TTextId::Done));
    // Reloads the library so the panels offer the new point at once.
    loadTemplateLibrary();
}

void TTemplateInfoFrm_Size::SetSizes(bool reset)
{
    if (!mayChange())
        return;
    // The picker starts with the current sizes preselected; a cancel changes nothing.
    const std::optional<QStringList> picked = FPickSizes(this, FSizes);
    if (!picked)
        return;
    const SizeChartRepository charts(Context().DM().Data());
    const Status stored = reset ? charts.ResetSizes(TemplateMID(), *picked) : charts.AddSizes(TemplateMID(), *picked);
    if (!stored) {
        Context().Notices().Error(stored.message());
        return;
    }
    // Reloads both charts and the pictures for the new size list, then tells listeners the list
    // changed.
    LoadSizeAndSizepic();
    emit SizeListChanged();
}

void TTemplateInfoFrm_Size::FillBaseSizeMenu()
{
    pm_StandardSize->clear();
    // The menu stays empty in increment view.
    if (FSizeType == TSizeType::stIncrument)
        return; // no size band is shown
    for (const QString& size : std::as_const(FSizes)) {
        QAction* entry = pm_StandardSize->addAction(size);
        entry->setCheckable(true);
        // The size that matches FStandardSize, ignoring case, is shown checked.
        entry->setChecked(size.compare(FStandardSize, Qt::CaseInsensitive) == 0);
        connect(entry, &QAction::triggered, this, [this, size] { SetBaseSize(size); });
    }
}

void TTemplateInfoFrm_Size::SetBaseSize(const QString& size)
{
    // The base size is stored first; FStandardSize changes only after the store succeeds.
    if (!mayChange())
        return;
    const Status stored = SizeChartRepository(Context().DM().Data()).SetStyleStandardSize(TemplateMID(), size);
    if (!stored) {
        Context().Notices().Error(stored.message());
        return;
    }
    // Stored increments stay; each row gets increments to the new base when next posted.
    FStandardSize = size;
    // Moves the base column and its highlight in both grids.
    applyLayout();
}

void TTemplateInfoFrm_Size::MarkSizeException()
{
    // Checks the working grid only, so with the after-wash chart working, rows in the other chart
    // do not count.
    if (Working()->Model()->rowCount() == 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    MarkSheetAnomaly(Context(), this, TemplateMID(), TExceptionKind::etSize, N_SizeException->text());
}
