/*
 * A dialog over the basic colour list, used for both upkeep and picking. Maintain opens it without
 * the tick column and OK panel. PickColors opens it with them only when several colours may be
 * chosen, otherwise a double-click picks, and returns the picked rows on accept. Rows come from
 * BasicColorRepository into TBasicColorModel, which holds at most one row in edit. New and Edit
 * begin that edit, Save writes it and reloads, Cancel drops it, and updateState switches grid,
 * edit panel and toolbar between browsing and editing. The edited row's colour type is kept apart
 * in FEditColType until saved.
 */
#include "sheets/ui/TBasicColorFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/ui/BasicColorValue.h"
#include "sheets/ui/BasicDataTexts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridTableView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Gives the display colour of the colour-type column; a row without a type, or a type with no
// valid colour, shows nothing.
QVariant swatch(const TBasicColor& c)
{
    const QColor color = c.ColType ? ColorOfColType(*c.ColType) : QColor();
    return color.isValid() ? QVariant(color) : QVariant();
}
} // namespace

TBasicColorFrm::TBasicColorFrm(TModuleContext& context, bool selecting, QWidget* parent)
    : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("BasicColorFrm"));
    setWindowTitle(QStringLiteral("基本颜色"));
    // Each model column is a field name with a value function, in the same order as the grid
    // columns below, so the Col indices address both. bSelected has no value of its own; its ticks
    // belong to the model's tick column.
    FModel = new TBasicColorModel(
        {{QStringLiteral("iSerialNo"), [](const TBasicColor& c) { return QVariant(c.SerialNo); }},
         {QStringLiteral("cColorNo"), [](const TBasicColor& c) { return QVariant(c.ColorNo); }},
         {QStringLiteral("cColor"), [](const TBasicColor& c) { return QVariant(c.Color); }},
         {QStringLiteral("cColorEN"), [](const TBasicColor& c) { return QVariant(c.ColorEN); }},
         {QStringLiteral("iColType"),
          [](const TBasicColor& c) { return c.ColType ? QVariant(*c.ColType) : QVariant(); }, swatch},
         {QStringLiteral("bSelected"), [](const TBasicColor&) { return QVariant(); }}},
        this);
    FModel->SetTickColumn(ColSelected);

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    Commands = TEditCommands::Make(this, "tb_");
    tb_Main->addActions(Commands.All());
    connect(Commands.New, &QAction::triggered, this, &TBasicColorFrm::NewColor);
    connect(Commands.Edit, &QAction::triggered, this, &TBasicColorFrm::EditColor);
    connect(Commands.Delete, &QAction::triggered, this, &TBasicColorFrm::DeleteColor);
    connect(Commands.Save, &QAction::triggered, this, &TBasicColorFrm::SaveColor);
    connect(Commands.Cancel, &QAction::triggered, this, &TBasicColorFrm::CancelEdit);

    grd_Color = new TGrid(this);
    grd_Color->setObjectName(QStringLiteral("grd_Color"));
    grd_Color->setViewName(QStringLiteral("tv_Color"));
    QList<TGridColumn> columns{
        {QStringLiteral("iSerialNo"), QStringLiteral("序号"), TColumnKind::Number, 45},
        {QStringLiteral("cColorNo"), QStringLiteral("色号"), TColumnKind::Text, 90},
        {QStringLiteral("cColor"), QStringLiteral("名称(中)"), TColumnKind::Text, 110},
        {QStringLiteral("cColorEN"), QStringLiteral("名称(英)"), TColumnKind::Text, 110},
        {QStringLiteral("iColType"), QStringLiteral("色谱"), TColumnKind::Color, 60},
        {QStringLiteral("bSelected"), QStringLiteral("选择"), TColumnKind::Check, 40},
    };
    columns[ColSerialNo].Decimals = 0;
    columns[ColColorEN].Visible = false;
    // The tick column shows only in selecting mode, and the OK/Cancel panel follows the same flag.
    columns[ColSelected].Visible = selecting;
    grd_Color->setColumns(columns);
    grd_Color->setModel(FModel);
    // A double-click on any other cell accepts the dialog, in upkeep mode too, unless a row is in
    // edit.
    connect(grd_Color->tableView(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The check cell toggles by itself on its clicks.
        if (index.column() != ColSelected && !FModel->IsEditing())
            accept();
    });
    connect(grd_Color->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TBasicColorFrm::showCurrent);

    pnl_Edit = new QWidget(this);
    pnl_Edit->setObjectName(QStringLiteral("pnl_Edit"));
    edt_SerialNo = new QSpinBox(pnl_Edit);
    edt_SerialNo->setObjectName(QStringLiteral("edt_SerialNo"));
    // Serial numbers range from 0 to 999999, and the text fields below cap their input at 30, 50
    // and 50 characters.
    edt_SerialNo->setRange(0, 999999);
    edt_ColorNo = NamedEdit(pnl_Edit, "edt_ColorNo");
    edt_Color = NamedEdit(pnl_Edit, "edt_Color");
    edt_ColorEN = NamedEdit(pnl_Edit, "edt_ColorEN");
    edt_ColorNo->setMaxLength(30);
    edt_Color->setMaxLength(50);
    edt_ColorEN->setMaxLength(50);
    lbl_Sample = new QLabel(pnl_Edit);
    lbl_Sample->setObjectName(QStringLiteral("lbl_Sample"));
    lbl_Sample->setMinimumSize(60, 20);
    lbl_Sample->setFrameShape(QFrame::Box);
    lbl_Sample->setAutoFillBackground(true);
    btn_Color = NamedButton(pnl_Edit, "btn_Color", QStringLiteral("C"));
    btn_Color->setFixedWidth(30);
    connect(btn_Color, &QPushButton::clicked, this, &TBasicColorFrm::ChooseColType);
    auto* sample = new QHBoxLayout;
    sample->addWidget(lbl_Sample, 1);
    sample->addWidget(btn_Color);
    auto* form = new QFormLayout(pnl_Edit);
    form->addRow(NamedLabel(pnl_Edit, "lbl_SerialNo", QStringLiteral("序号")), edt_SerialNo);
    form->addRow(NamedLabel(pnl_Edit, "lbl_ColorNo", QStringLiteral("色号")), edt_ColorNo);
    form->addRow(NamedLabel(pnl_Edit, "lbl_Color", QStringLiteral("名称(中)")), edt_Color);
    form->addRow(NamedLabel(pnl_Edit, "lbl_ColorEN", QStringLiteral("名称(英)")), edt_ColorEN);
    form->addRow(NamedLabel(pnl_Edit, "lbl_ColType", QStringLiteral("色谱")), sample);

    pnl_Select = new QWidget(this);
    pnl_Select->setObjectName(QStringLiteral("pnl_Select"));
    btn_OK = NamedButton(pnl_Select, "btn_OK", QStringLiteral("确 定(&O)"));
    btn_Cancel = NamedButton(pnl_Select, "btn_Cancel", QStringLiteral("取 消(&C)"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout(pnl_Select);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    pnl_Select->setVisible(selecting);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(grd_Color, 1);
    layout->addWidget(pnl_Edit);
    layout->addWidget(pnl_Select);
    resize(460, 520);
    Prepare();
    // No row is in edit yet, so this hides the edit panel and sets the toolbar for browsing.
    updateState();
}

void TBasicColorFrm::Maintain(TModuleContext& context, QWidget* parent)
{
    TBasicColorFrm dialog(context, false, parent);
    dialog.LoadData();
    dialog.exec();
}

std::optional<QList<TBasicColor>> TBasicColorFrm::PickColors(TModuleContext& context, QWidget* parent, bool several,
                                                             const QStringList& excludedColorNos)
{
    TBasicColorFrm dialog(context, several, parent);
    // The exclusions are set before LoadData because the repository query filters on them.
    dialog.SetExcludedColorNos(excludedColorNos);
    dialog.LoadData();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.PickedColors();
}

void TBasicColorFrm::LoadData()
{
    reload(QString());
}

void TBasicColorFrm::reload(const QString& currentMid)
{
    // A failed read is shown and leaves the list empty. Focus goes to the row of currentMid, or to
    // the first row when no key is given.
    const Result<QList<TBasicColor>> colors = BasicColorRepository(Context().DM().Data()).All(FExcludedColorNos);
    if (!colors)
        Context().Dialogs().error(this, colors.message());
    FModel->SetRows(colors ? colors.value() : QList<TBasicColor>());
    SetCurrentRow(currentMid.isEmpty() ? 0 : FModel->RowOf(currentMid));
    updateState();
}

int TBasicColorFrm::CurrentRow() const
{
    return CurrentSourceRow(grd_Color);
}

void TBasicColorFrm::SetCurrentRow(int row)
{
    SetCurrentSourceRow(grd_Color, row);
    showCurrent();
}

QList<TBasicColor> TBasicColorFrm::PickedColors() const
{
    // Ticked rows come first. With none ticked, the focused row alone is picked; with no focus the
    // list is empty, and PickColors still returns it as an accepted pick.
    QList<TBasicColor> picked = FModel->TickedRows();
    if (picked.isEmpty() && CurrentRow() >= 0)
        picked << FModel->RowAt(CurrentRow());
    return picked;
}

void TBasicColorFrm::showCurrent()
{
    // While a row is in edit, the fields hold the user's input and focus changes must not
    // overwrite them.
    if (FModel->IsEditing())
        return;
    const int row = CurrentRow();
    const TBasicColor shown = row >= 0 ? FModel->RowAt(row) : TBasicColor();
    edt_SerialNo->setValue(shown.SerialNo);
    edt_ColorNo->setText(shown.ColorNo);
    edt_Color->setText(shown.Color);
    edt_ColorEN->setText(shown.ColorEN);
    FEditColType = shown.ColType;
    showSample();
}

void TBasicColorFrm::showSample()
{
    const QColor color = FEditColType ? ColorOfColType(*FEditColType) : QColor();
    QPalette palette = lbl_Sample->palette();
    // Without a valid colour, the sample takes the dialog's own window colour and looks empty.
    palette.setColor(QPalette::Window, color.isValid() ? color : this->palette().color(QPalette::Window));
    lbl_Sample->setPalette(palette);
}

void TBasicColorFrm::updateState()
{
    const bool editing = FModel->IsEditing();
    grd_Color->setEnabled(!editing);
    pnl_Edit->setVisible(editing);
    Commands.SetEditing(editing);
}

void TBasicColorFrm::NewColor()
{
    TBasicColor color;
    color.MID = NewRowKey();
    // The new serial follows the current row count, so 12 rows give 13; the user can change it
    // before saving.
    color.SerialNo = FModel->rowCount() + 1;
    // The new row enters the model and is focused at once. showCurrent skips while editing, so the
    // fields are reset by hand below.
    SetCurrentRow(FModel->BeginNew(color));
    edt_SerialNo->setValue(color.SerialNo);
    for (QLineEdit* e : {edt_ColorNo, edt_Color, edt_ColorEN})
        e->clear();
    FEditColType.reset();
    showSample();
    updateState();
    edt_ColorNo->setFocus();
}

void TBasicColorFrm::EditColor()
{
    // When BeginEdit refuses the focused row, the no-record warning is shown and nothing enters
    // edit.
    if (!FModel->BeginEdit(CurrentRow())) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    updateState();
    edt_ColorNo->setFocus();
}

void TBasicColorFrm::DeleteColor()
{
    const int row = CurrentRow();
    // Deleting is refused with no focused row or during an edit, both with the no-record warning.
    if (row < 0 || FModel->IsEditing()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!ConfirmDeletion(this))
        return;
    if (const Status removed = BasicColorRepository(Context().DM().Data()).Remove(FModel->RowAt(row).MID); !removed) {
        Context().Dialogs().error(this, removed.message());
        return;
    }
    reload(QString());
    // Focus keeps its position, clamped to the new last row. Deleting row 4 of 5 focuses row 3,
    // and deleting the only row gives -1.
    SetCurrentRow(std::min(row, FModel->rowCount() - 1));
    Context().Notices().Info(Txt(TTextId::Deleted));
}

bool TBasicColorFrm::SaveColor()
{
    // With nothing in edit the save counts as done, so accept can proceed.
    if (!FModel->IsEditing())
        return true;
    // The model row is copied and overwritten with the edit fields and FEditColType; the
    // repository then checks and writes it.
    TBasicColor color = FModel->RowAt(FModel->EditRow());
    color.SerialNo = edt_SerialNo->value();
    color.ColorNo = edt_ColorNo->text();
    color.Color = edt_Color->text();
    color.ColorEN = edt_ColorEN->text();
    color.ColType = FEditColType;
    const Result<TBasicColorSave> saved = BasicColorRepository(Context().DM().Data()).Save(color, FModel->EditIsNew());
    if (!saved) {
        Context().Dialogs().error(this, saved.message());
        return false;
    }
    // Validation answers from the repository keep the edit open and focus the field at fault; only
    // Saved goes on to the reload.
    switch (saved.value()) {
    case TBasicColorSave::Saved:
        break;
    case TBasicColorSave::ColorNoEmpty:
    case TBasicColorSave::ColorNoTaken:
        Context().Notices().Warning(FormText(saved.value() == TBasicColorSave::ColorNoEmpty
                                                 ? BasicDataTexts::ColorNoRequired
                                                 : BasicDataTexts::ColorNoTaken));
        edt_ColorNo->setFocus();
        return false;
    case TBasicColorSave::NameEmpty:
        Context().Notices().Warning(FormText(BasicDataTexts::ColorNameRequired));
        edt_Color->setFocus();
        return false;
    }
    // Reloading by key refocuses the saved row and ends the edit state.
    reload(color.MID);
    Context().Notices().Info(Txt(TTextId::Done));
    return true;
}

void TBasicColorFrm::CancelEdit()
{
    FModel->CancelEdit();
    updateState();
    showCurrent();
}

void TBasicColorFrm::ChooseColType()
{
    if (!FModel->IsEditing())
        return;
    // White seeds the colour dialog when there is no type or its colour is invalid. A cancelled
    // dialog keeps the current type.
    const QColor initial = FEditColType ? ColorOfColType(*FEditColType) : QColor(Qt::white);
    const std::optional<QColor> chosen = Context().Dialogs().chooseColor(this, initial.isValid() ? initial : Qt::white);
    if (!chosen)
        return;
    // The chosen colour is stored as its colour type and shown at once, but written only by
    // SaveColor.
    FEditColType = ColTypeOfColor(*chosen);
    showSample();
}

void TBasicColorFrm::accept()
{
    // A colour still in edit is written first, so that a pick means a stored colour.
    if (FModel->IsEditing() && !SaveColor())
        return;
    // Reached only with no edit left open; a failed save has already returned and kept the dialog
    // open.
    TModuleDialog::accept();
}
