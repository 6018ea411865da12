/*
 * Shows one sheet's colour-by-size quantity matrix in a TColorSizeGrid and edits it as a whole.
 * LoadData reads the matrix and the stored size list through ColorSizeRepository. The size and
 * colour menus change a copy of the matrix, put it back into the model and switch to editing. save
 * writes everything in one call and compares the written sizes with FStoredSizes to decide whether
 * to signal SizeListChanged. Every change first passes mayChange, and cancelling reloads from
 * storage.
 */
#include "sheets/ui/TTemplateInfoFrm_ColorAndSize.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "sheets/ColorSizeRepository.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/SizeChartRow.h"
#include "sheets/ui/ColorSizeTexts.h"
#include "sheets/ui/TBasicColorFrm.h"
#include "sheets/ui/TBasicSizeFrm.h"
#include "sheets/ui/TColorSizeGrid.h"
#include "sheets/ui/TColorSizeModel.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
// The hourglass while the matrix loads.
class TBusyCursor
{
public:
    // The cursor is restored when LoadData leaves on any path, including a load error.
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

int ColorColumn()
{
    // The column index of the colour field, used to put the cursor on a row's colour cell.
    return TColorSizeModel::ColumnOf(QStringLiteral("cColor"));
}
} // namespace

TTemplateInfoFrm_ColorAndSize::TTemplateInfoFrm_ColorAndSize(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent)
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_ColorAndSize"));
    setWindowTitle(QStringLiteral("颜色尺码"));
    buildToolBar();

    grd_Matrix = new TColorSizeGrid(this);
    grd_Matrix->setObjectName(QStringLiteral("grd_Matrix"));
    // The colours the grid offers come from unusedColors, which hands the matrix's current colour
    // numbers to the repository.
    grd_Matrix->SetColorSource([this] { return unusedColors(); });
    connect(grd_Matrix, &TColorSizeGrid::ColorPicked, this, [this](int row, const TBasicColor& color) {
        // The picked colour goes into that row of the model, and focus returns to the table so
        // typing can go on.
        Model()->SetColor(row, color);
        grd_Matrix->tableView()->setFocus();
    });
    layout()->addWidget(grd_Matrix);

    // Empty pickers install the basic-size and basic-colour dialogs.
    SetPickers({}, {});
    TFormPreparer::Prepare(this, false, Context().Preparation());
    SetBrowseState(true);
    // Gives the grid its size columns for the still empty matrix, before any LoadData.
    applySizes();
}

void TTemplateInfoFrm_ColorAndSize::buildToolBar()
{
    const auto dropDown = [this](const char* name, const QString& caption,
                                 std::initializer_list<std::pair<const char*, QString>> entries) {
        auto* menu = new QMenu(this);
        // The menu name comes from the button name: "btn_SetSize" without its first four
        // characters gives "pm_SetSize".
        menu->setObjectName(QStringLiteral("pm_") + QString::fromLatin1(name).mid(4));
        QList<QAction*> items;
        for (const auto& [entryName, entryCaption] : entries) {
            QAction* item = menu->addAction(entryCaption);
            item->setObjectName(QString::fromLatin1(entryName));
            items << item;
        }
        QAction* button = tb_Main->addAction(caption);
        button->setObjectName(QString::fromLatin1(name));
        button->setMenu(menu);
        // InstantPopup makes a click open the menu, since the button's own action has no handler
        // connected.
        if (auto* tool = qobject_cast<QToolButton*>(tb_Main->widgetForAction(button)))
            tool->setPopupMode(QToolButton::InstantPopup);
        return std::make_pair(button, items);
    };
    const auto sizes =
        dropDown("btn_SetSize", QStringLiteral("设置尺码"),
                 {{"N_AddSize", QStringLiteral("添加尺码")}, {"N_ResetSize", QStringLiteral("重置尺码")}});
    btn_SetSize = sizes.first;
    // Entries come back in the order given: index 0 is the 添加 entry and 1 the 重置 entry.
    N_AddSize = sizes.second.at(0);
    N_ResetSize = sizes.second.at(1);
    const auto colors =
        dropDown("btn_SetColor", QStringLiteral("设置颜色"),
                 {{"N_AddColor", QStringLiteral("添加颜色")}, {"N_ResetColor", QStringLiteral("重置颜色")}});
    btn_SetColor = colors.first;
    N_AddColor = colors.second.at(0);
    N_ResetColor = colors.second.at(1);
    // Add keeps what is there and appends; reset starts from an empty list.
    connect(N_AddSize, &QAction::triggered, this, [this] { SetSizes(false); });
    connect(N_ResetSize, &QAction::triggered, this, [this] { SetSizes(true); });
    connect(N_AddColor, &QAction::triggered, this, [this] { SetColors(false); });
    connect(N_ResetColor, &QAction::triggered, this, [this] { SetColors(true); });
}

TColorSizeModel* TTemplateInfoFrm_ColorAndSize::Model() const
{
    return grd_Matrix->Model();
}

void TTemplateInfoFrm_ColorAndSize::SetPickers(TSizePicker sizes, TColorPicker colors)
{
    FPickSizes = std::move(sizes);
    FPickColors = std::move(colors);
    if (!FPickSizes)
        FPickSizes = [this](QWidget* parent, const QStringList& preselected) {
            return TBasicSizeFrm::PickSizes(Context(), parent, preselected);
        };
    if (!FPickColors)
        FPickColors = [this](QWidget* parent, const QStringList& excluded) {
            return TBasicColorFrm::PickColors(Context(), parent, true, excluded);
        };
}

void TTemplateInfoFrm_ColorAndSize::LoadData()
{
    const TBusyCursor busy;
    // The open cell editor is dropped, not posted, so half-typed input does not land in the
    // reloaded matrix.
    grd_Matrix->DropEditor();
    // Without a key there is no query: the base size stays empty and no column is highlighted.
    FStandardSize = TemplateMID().isEmpty() ? QString() : StandardSize();
    TColorSizeMatrix matrix;
    FStoredSizes.clear();
    if (!TemplateMID().isEmpty()) {
        const Result<TColorSizeLoad> loaded = ColorSizeRepository(Context().DM().Data()).Load(TemplateMID());
        // On a load error the message is shown, and the tab shows an empty matrix with no stored
        // sizes.
        if (!loaded) {
            Context().Notices().Error(loaded.message());
        } else {
            matrix = loaded->Matrix;
            FStoredSizes = loaded->StoredSizes;
        }
    }
    Model()->SetMatrix(std::move(matrix));
    applySizes();
    SetBrowseState(true);
    grd_Matrix->SetCurrentRow(0, ColorColumn());
}

void TTemplateInfoFrm_ColorAndSize::applySizes()
{
    const QStringList& sizes = Model()->Matrix().Sizes();
    grd_Matrix->ApplySizes(sizes);
    // The highlighted column is the base size's position in the matrix's current size list, so it
    // moves when the sizes are set.
    grd_Matrix->ApplyHighlight(SizeChartColumns::BaseIndex(sizes, FStandardSize));
}

void TTemplateInfoFrm_ColorAndSize::CloseDataSet()
{
    grd_Matrix->DropEditor();
    Model()->SetMatrix({});
    FStoredSizes.clear();
    applySizes();
    SetBrowseState(true);
    // The base only forgets the key, so it runs after this tab's own data is cleared.
    TTemplateInfoFrm::CloseDataSet();
}

void TTemplateInfoFrm_ColorAndSize::SetBrowseState(bool browse)
{
    TTemplateInfoFrm::SetBrowseState(browse);
    // Rows can be added while editing, so that a matrix whose sizes were just set can get
    // its colours before it is saved.
    btn_New->setEnabled(true);
    // A new size list or new colours put the tab into editing; they start from browsing.
    btn_SetSize->setEnabled(browse);
    btn_SetColor->setEnabled(browse);
    if (browse)
        grd_Matrix->DropEditor(); // what the editor held was saved or is being dropped
    // The model takes typing only while editing.
    Model()->SetEditable(!browse);
}

void TTemplateInfoFrm_ColorAndSize::enterEditing()
{
    SetBrowseState(false);
    // With no current row, row 0 is chosen so focus lands on a cell.
    if (grd_Matrix->CurrentRow() < 0)
        grd_Matrix->SetCurrentRow(0, ColorColumn());
    grd_Matrix->tableView()->setFocus();
}

bool TTemplateInfoFrm_ColorAndSize::mayChange()
{
    if (TemplateMID().isEmpty()) {
        // Without a key there is no sheet to store against.
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    // With Operate4Template false, the lock is not checked.
    if (!Operate4Template())
        return true;
    const Result<bool> locked = SizeChartRepository(Context().DM().Data()).IsSheetLocked(TemplateMID());
    // A failed lock query also refuses the change.
    if (!locked) {
        Context().Notices().Error(locked.message());
        return false;
    }
    if (locked.value()) {
        Context().Notices().Warning(FormText(ColorSizeTexts::SheetLocked));
        return false;
    }
    return true;
}

QList<TBasicColor> TTemplateInfoFrm_ColorAndSize::unusedColors()
{
    const Result<QList<TBasicColor>> colors =
        BasicColorRepository(Context().DM().Data()).All(Model()->Matrix().ColorNos());
    if (!colors) {
        Context().Notices().Error(colors.message());
        return {};
    }
    return colors.value();
}

void TTemplateInfoFrm_ColorAndSize::OnNew()
{
    if (!mayChange()) {
        // 新增 stays usable while editing, and the base has already set emInsert. The mode is reset
        // to none only when the tab was browsing.
        if (!IsEditing())
            SetEditMode(TEditMode::emNone);
        return;
    }
    // The row is appended before editing starts, and the cursor moves to it afterwards because
    // enterEditing may pick row 0.
    const int row = Model()->AppendEmptyRow();
    enterEditing();
    grd_Matrix->SetCurrentRow(row, ColorColumn());
}

void TTemplateInfoFrm_ColorAndSize::OnEdit()
{
    if (!mayChange()) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    // An empty matrix has nothing to edit; rows come through 新增 or 设置颜色.
    if (Model()->rowCount() == 0) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    enterEditing();
}

void TTemplateInfoFrm_ColorAndSize::OnCancel()
{
    // Nothing is written while editing, so cancelling reloads the stored matrix; LoadData also
    // returns to browsing.
    LoadData();
}

void TTemplateInfoFrm_ColorAndSize::OnSave()
{
    save(false);
}

void TTemplateInfoFrm_ColorAndSize::OnDelete()
{
    if (!mayChange())
        return;
    const int row = grd_Matrix->CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The removal is only in the model until save writes the whole matrix.
    Model()->RemoveRow(row);
    // The deletion stays on screen; when it cannot be stored the user saves or cancels.
    if (save(true))
        Context().Notices().Info(Txt(TTextId::Deleted));
    else
        enterEditing();
}

bool TTemplateInfoFrm_ColorAndSize::save(bool deleting)
{
    // Posts the open cell first, so its value is part of the matrix that is checked and written.
    grd_Matrix->PostEditor();
    const TColorSizeMatrix& matrix = Model()->Matrix();
    if (matrix.IsIncomplete(deleting)) {
        Context().Notices().Warning(FormText(ColorSizeTexts::Incomplete));
        // The cursor moves to the first row without a colour; a negative result leaves it where it
        // is.
        if (const int row = matrix.FirstRowWithoutColor(); row >= 0)
            grd_Matrix->SetCurrentRow(row, ColorColumn());
        return false;
    }
    const Result<TColorSizeSave> saved =
        ColorSizeRepository(Context().DM().Data()).Save(TemplateMID(), matrix, FStoredSizes, Operate4Template());
    if (!saved) {
        Context().Notices().Error(saved.message());
        return false;
    }
    switch (saved.value()) {
    case TColorSizeSave::Saved:
        break;
    case TColorSizeSave::SizesChanged:
        Context().Notices().Warning(FormText(ColorSizeTexts::SizesChanged));
        return false;
    case TColorSizeSave::SheetLocked:
        Context().Notices().Warning(FormText(ColorSizeTexts::SheetLocked));
        return false;
    }
    // Compared before FStoredSizes is overwritten. For example, stored S,M and saved S,M,L emits
    // the signal, while a save of quantities only does not.
    const bool sizesChanged = FStoredSizes != matrix.Sizes();
    FStoredSizes = matrix.Sizes();
    SetBrowseState(true);
    // Only a new stored list: the size chart reloads, which would drop its own pending edits.
    if (sizesChanged)
        emit SizeListChanged();
    // A delete reports its own result in OnDelete.
    if (!deleting)
        Context().Notices().Info(FormText(ColorSizeTexts::SaveDone));
    return true;
}

void TTemplateInfoFrm_ColorAndSize::SetSizes(bool reset)
{
    if (!mayChange())
        return;
    TColorSizeMatrix matrix = Model()->Matrix();
    // Adding preselects the current sizes, at most MaxSizes of them; resetting opens the picker
    // empty.
    const QStringList existing = reset ? QStringList() : matrix.Sizes().mid(0, TColorSizeMatrix::MaxSizes);
    const std::optional<QStringList> picked = FPickSizes(this, existing);
    // An empty optional from the picker leaves everything as it was.
    if (!picked)
        return;
    // The change is made on a copy. TooMany warns, and any result other than Changed leaves the
    // model untouched.
    const TSizeChange change = reset ? matrix.ResetSizes(*picked) : matrix.AddSizes(*picked);
    if (change == TSizeChange::TooMany)
        Context().Notices().Warning(FormText(ColorSizeTexts::TooManySizes));
    if (change != TSizeChange::Changed)
        return;
    // The current row is remembered and restored after the model's matrix is replaced.
    const int current = grd_Matrix->CurrentRow();
    Model()->SetMatrix(std::move(matrix));
    applySizes();
    grd_Matrix->SetCurrentRow(current, ColorColumn());
    // The new list is stored by "保存".
    enterEditing();
}

void TTemplateInfoFrm_ColorAndSize::SetColors(bool reset)
{
    if (!mayChange())
        return;
    // Adding excludes colours already present; resetting offers them again because the rows are
    // cleared.
    const QStringList excluded = reset ? QStringList() : Model()->Matrix().ColorNos();
    const std::optional<QList<TBasicColor>> picked = FPickColors(this, excluded);
    // No result or an empty pick changes nothing.
    if (!picked || picked->isEmpty())
        return;
    TColorSizeMatrix matrix = Model()->Matrix();
    if (reset)
        matrix.ClearRows();
    // The first new row is the old row count, or 0 after a reset. For example, 3 rows plus 2
    // picked colours puts the cursor on row 3.
    const int first = matrix.RowCount();
    matrix.AppendColors(*picked);
    Model()->SetMatrix(std::move(matrix));
    grd_Matrix->SetCurrentRow(first, ColorColumn());
    enterEditing();
}
