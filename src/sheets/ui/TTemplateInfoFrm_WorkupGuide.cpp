/*
 * Edits the sewing steps of the sheet keyed by TemplateMID(), together with one drawing shown
 * beside them. The drawing comes from WorkupDrawingRepository and is kept both as loaded data and
 * as a full-size pixmap, which showDrawing rescales into the label. Steps come from
 * WorkupGuideRepository into TSubTableModel cards, with thumbnails read through a shared
 * TThumbnailSource. OnNew and OnEdit go through beginEdit, which records whether the step is new
 * and shows the step panel. OnSave saves through the repository and reloads, reselecting the step
 * by MID. Library insertion, copying to the data module's clipboard and pasting, and the viewer
 * all go through replaceable pickers and a viewer that fall back to defaults.
 */
#include "sheets/ui/TTemplateInfoFrm_WorkupGuide.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "lists/TThumbnailSource.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "pictures/TPictureViewerSource.h"
#include "pictures/ui/PictureCommands.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TWorkupGuideTemplateFrm.h"
#include "sheets/ui/TWorkupStepPanel.h"
#include "sheets/ui/WorkupTexts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString SerialNo = QStringLiteral("iSerialNo");
const QString Content = QStringLiteral("cContent");
const QString Mid = QStringLiteral("MID");
} // namespace

TTemplateInfoFrm_WorkupGuide::TTemplateInfoFrm_WorkupGuide(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent), FThumbnails(std::make_shared<TThumbnailSource>(&context.DM()))
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_WorkupGuide"));
    setWindowTitle(QStringLiteral("缝制工艺"));
    buildToolBar();
    buildDrawing();
    buildCards();

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    pnl_Edit = new TWorkupStepPanel(context, true, right);
    rightLayout->addWidget(pnl_Edit);
    rightLayout->addWidget(grd_Steps, 1);

    spl_Main = new QSplitter(Qt::Horizontal, this);
    spl_Main->setObjectName(QStringLiteral("spl_Main"));
    spl_Main->setChildrenCollapsible(false);
    spl_Main->addWidget(img_Drawing);
    spl_Main->addWidget(right);
    spl_Main->setStretchFactor(1, 1);
    spl_Main->setSizes({320, 700});
    layout()->addWidget(spl_Main);

    // Empty arguments install the default pickers and viewer. These must be set before any toolbar
    // or menu action can call them.
    SetPickers({}, {});
    SetPictureViewer({});
    TFormPreparer::Prepare(this, false, Context().Preparation());
    // Starts in browse state, which hides and clears the step panel.
    SetBrowseState(true);
}

TTemplateInfoFrm_WorkupGuide::~TTemplateInfoFrm_WorkupGuide()
{
    // A thumbnail read still running on a pool thread ends before the data module can go.
    FThumbnails->Detach();
}

void TTemplateInfoFrm_WorkupGuide::buildToolBar()
{
    btn_Template = tb_Main->addAction(QStringLiteral("模板"));
    btn_Template->setObjectName(QStringLiteral("btn_Template"));
    btn_AddToTemplate = tb_Main->addAction(QStringLiteral("添加到模板库"));
    btn_AddToTemplate->setObjectName(QStringLiteral("btn_AddToTemplate"));
    connect(btn_Template, &QAction::triggered, this, &TTemplateInfoFrm_WorkupGuide::ChooseTemplates);
    connect(btn_AddToTemplate, &QAction::triggered, this, &TTemplateInfoFrm_WorkupGuide::AddToTemplates);
}

void TTemplateInfoFrm_WorkupGuide::buildDrawing()
{
    img_Drawing = new QLabel(this);
    img_Drawing->setObjectName(QStringLiteral("img_Drawing"));
    img_Drawing->setAlignment(Qt::AlignCenter);
    img_Drawing->setFrameShape(QFrame::StyledPanel);
    // The picture follows the label's size, never the other way round.
    img_Drawing->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    img_Drawing->setMinimumSize(160, 120);
    // The filter turns a double click into ViewDrawing and a resize into a rescale.
    img_Drawing->installEventFilter(this);
    pm_Drawing = new QMenu(this);
    pm_Drawing->setObjectName(QStringLiteral("pm_Drawing"));
    N_AddDrawing = pm_Drawing->addAction(QStringLiteral("添加(&N)"));
    N_AddDrawing->setObjectName(QStringLiteral("N_AddDrawing"));
    N_DeleteDrawing = pm_Drawing->addAction(QStringLiteral("删除(&D)"));
    N_DeleteDrawing->setObjectName(QStringLiteral("N_DeleteDrawing"));
    connect(N_AddDrawing, &QAction::triggered, this, &TTemplateInfoFrm_WorkupGuide::AddDrawing);
    connect(N_DeleteDrawing, &QAction::triggered, this, &TTemplateInfoFrm_WorkupGuide::DeleteDrawing);
    connect(img_Drawing, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_Drawing->popup(img_Drawing->mapToGlobal(pos)); });
    // The drawing menu starts disabled; SetEditType turns it on only for the edit type.
    img_Drawing->setContextMenuPolicy(Qt::NoContextMenu);
}

void TTemplateInfoFrm_WorkupGuide::buildCards()
{
    FModel = new TSubTableModel({SerialNo, Content, Mid}, this);
    grd_Steps = new TGrid(this);
    grd_Steps->setObjectName(QStringLiteral("grd_Steps"));
    grd_Steps->setViewName(QStringLiteral("tv_Steps"));
    QList<TGridColumn> columns{{SerialNo, QStringLiteral("序号"), TColumnKind::Number, 50},
                               {Content, QStringLiteral("描述"), TColumnKind::Text, 300},
                               {Mid, QStringLiteral("图片"), TColumnKind::Picture, 130}};
    columns[0].Decimals = 0;
    grd_Steps->setColumns(columns);
    grd_Steps->setModel(FModel);
    grd_Steps->setViewAsTable(false);
    // The loader holds a shared pointer to the source, and the destructor detaches that source.
    // The Mid column serves as the thumbnail key for a step.
    grd_Steps->setThumbnailLoader(
        [source = FThumbnails](const QString& key) { return source->Read(TThumbnailTable::WorkupStep, key); });
    TCardView* cards = grd_Steps->cardView();
    cards->setRows({{0, 0, false}, {1, 1, false}});
    cards->setPictureColumn(2);
    cards->setSelectionMode(QAbstractItemView::SingleSelection);
    cards->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cards, &QAbstractItemView::doubleClicked, this, &TTemplateInfoFrm_WorkupGuide::ViewStep);

    pm_Cards = new QMenu(this);
    pm_Cards->setObjectName(QStringLiteral("pm_Cards"));
    N_Copy = pm_Cards->addAction(QStringLiteral("复制(&C)"));
    N_Copy->setObjectName(QStringLiteral("N_Copy"));
    N_Paste = pm_Cards->addAction(QStringLiteral("粘贴(&P)"));
    N_Paste->setObjectName(QStringLiteral("N_Paste"));
    connect(N_Copy, &QAction::triggered, this, &TTemplateInfoFrm_WorkupGuide::CopyStep);
    connect(N_Paste, &QAction::triggered, this, &TTemplateInfoFrm_WorkupGuide::PasteSteps);
    // The enabled state of Copy and Paste is worked out each time the menu opens, not kept up to
    // date in between.
    connect(pm_Cards, &QMenu::aboutToShow, this, &TTemplateInfoFrm_WorkupGuide::updateMenus);
    connect(cards, &QWidget::customContextMenuRequested, this,
            [this, cards](const QPoint& pos) { pm_Cards->popup(cards->viewport()->mapToGlobal(pos)); });
}

void TTemplateInfoFrm_WorkupGuide::SetPickers(TStepPicker steps, TCategoryPicker categories)
{
    FPickSteps = std::move(steps);
    FPickCategory = std::move(categories);
    // A null picker falls back to the library dialog, so FPickSteps is never empty once this
    // returns.
    if (!FPickSteps)
        FPickSteps = [this](QWidget* parent) { return TWorkupGuideTemplateFrm::PickSteps(Context(), parent); };
    if (!FPickCategory)
        FPickCategory = [this](QWidget* parent, const QString& caption) -> std::optional<TClassificationPick> {
            const std::optional<TNormalDataChoice> choice =
                TNormalDataFrm::Choose(Context(), parent, WorkupNames::CategoryRoot, caption, false);
            // Cancelling the dialog, or picking a node with no MID, counts as no choice.
            if (!choice || choice->Node.MID.isEmpty())
                return std::nullopt;
            return choice->Node;
        };
}

void TTemplateInfoFrm_WorkupGuide::SetPictureViewer(TPictureViewer viewer)
{
    FViewer = std::move(viewer);
    if (!FViewer)
        FViewer = [this](QWidget* parent, const TPictureViewerRequest& request) {
            PictureCommands::ShowPictures(Context(), parent, request, false);
        };
}

TDbContext TTemplateInfoFrm_WorkupGuide::Db() const
{
    return Context().DM().Context();
}

// Every data change below uses this result to decide whether to continue. How the message is shown
// is left to TWorkupStepPanel::Report.
bool TTemplateInfoFrm_WorkupGuide::report(const Status& status) const
{
    return TWorkupStepPanel::Report(Context(), status);
}

void TTemplateInfoFrm_WorkupGuide::SetEditType(TEditType type)
{
    TTemplateInfoFrm::SetEditType(type);
    // The drawing's add and delete menu opens only in edit type. AddDrawing and DeleteDrawing
    // check the same thing again when triggered.
    img_Drawing->setContextMenuPolicy(type == TEditType::etEdit ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

int TTemplateInfoFrm_WorkupGuide::CurrentRow() const
{
    const QModelIndex current = grd_Steps->cardView()->currentIndex();
    return current.isValid() ? grd_Steps->filterModel()->mapToSource(current).row() : -1;
}

void TTemplateInfoFrm_WorkupGuide::SetCurrentRow(int row)
{
    // An out-of-range row, -1 included, gives an invalid index, and the current card is then left
    // as it is.
    const QModelIndex index = grd_Steps->filterModel()->mapFromSource(FModel->index(row, 0));
    if (index.isValid())
        grd_Steps->cardView()->setCurrentIndex(index);
}

void TTemplateInfoFrm_WorkupGuide::LoadData()
{
    loadDrawing();
    loadSteps(QString());
    SetBrowseState(true);
}

void TTemplateInfoFrm_WorkupGuide::loadDrawing()
{
    // Reset first, so an empty key or a failed read leaves no drawing from the previous sheet.
    FDrawing.reset();
    if (!TemplateMID().isEmpty()) {
        const Result<std::optional<TWorkupDrawing>> drawing = WorkupDrawingRepository(Db()).Drawing(TemplateMID());
        if (report(Status::from(drawing)))
            FDrawing = drawing.value();
    }
    FDrawingPixmap = QPixmap();
    // Falls back to the thumbnail bytes when the full image does not decode. With no drawing the
    // pixmap stays null, and the label is cleared.
    if (FDrawing && !FDrawingPixmap.loadFromData(FDrawing->Image))
        FDrawingPixmap.loadFromData(FDrawing->Thumbnail);
    showDrawing();
}

void TTemplateInfoFrm_WorkupGuide::showDrawing()
{
    img_Drawing->setPixmap(
        FDrawingPixmap.isNull()
            ? QPixmap()
            : FDrawingPixmap.scaled(img_Drawing->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TTemplateInfoFrm_WorkupGuide::loadSteps(const QString& currentMid)
{
    // The grid's stored thumbnails are cleared before the new rows arrive.
    grd_Steps->thumbnails()->clear();
    QList<TSubTableRow> rows;
    if (!TemplateMID().isEmpty()) {
        const Result<QList<TSubTableRow>> steps = WorkupGuideRepository(Db()).SheetSteps(TemplateMID());
        if (report(Status::from(steps)))
            rows = steps.value();
    }
    FModel->SetRows(rows);
    const int current = FModel->RowOf(currentMid);
    // Selects the step with the given MID, or the first card when it is absent or empty. With no
    // rows, SetCurrentRow leaves things as they are.
    SetCurrentRow(current >= 0 ? current : 0);
}

void TTemplateInfoFrm_WorkupGuide::CloseDataSet()
{
    FDrawing.reset();
    FDrawingPixmap = QPixmap();
    showDrawing();
    FModel->SetRows({});
    SetBrowseState(true);
    TTemplateInfoFrm::CloseDataSet();
}

void TTemplateInfoFrm_WorkupGuide::SetBrowseState(bool browse)
{
    TTemplateInfoFrm::SetBrowseState(browse);
    btn_Template->setEnabled(browse);
    btn_AddToTemplate->setEnabled(browse);
    grd_Steps->setEnabled(browse);
    pnl_Edit->SetEditable(!browse);
    pnl_Edit->setVisible(!browse);
    // Clearing on the way back means a step that was cancelled or saved does not stay in the
    // hidden panel.
    if (browse)
        pnl_Edit->Clear();
}

void TTemplateInfoFrm_WorkupGuide::updateMenus()
{
    N_Copy->setEnabled(CurrentRow() >= 0);
    // Pasting changes the sheet, which a read-only form never does.
    N_Paste->setEnabled(EditType() == TEditType::etEdit && Context().DM().PasteEnableWorkupGuide());
}

void TTemplateInfoFrm_WorkupGuide::beginEdit(const TSubTableRow& step, bool isNew, const QByteArray& thumbnail)
{
    // OnSave passes this to SaveStep to choose between inserting and updating.
    FEditingNew = isNew;
    SetBrowseState(false);
    pnl_Edit->Show(step, thumbnail);
    pnl_Edit->mmo_Content->setFocus();
}

void TTemplateInfoFrm_WorkupGuide::OnNew()
{
    if (TemplateMID().isEmpty()) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // The new step is built from the sheet key and the rows already loaded. It reaches the model
    // only after a save and a reload.
    beginEdit(WorkupGuideRepository(Db()).NewStep(TemplateMID(), FModel->Rows()), true, {});
}

void TTemplateInfoFrm_WorkupGuide::OnEdit()
{
    const int row = CurrentRow();
    if (row < 0) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const TSubTableRow& step = FModel->RowAt(row);
    const Result<QByteArray> thumbnail = WorkupGuideRepository(Db()).Thumbnail(step.value(Mid).toString());
    // A failed thumbnail read does not stop the edit; the panel just opens with no picture.
    beginEdit(step, false, thumbnail ? thumbnail.value() : QByteArray());
}

void TTemplateInfoFrm_WorkupGuide::OnSave()
{
    const TSubTableRow step = pnl_Edit->Step();
    // Content of only whitespace counts as empty.
    if (step.value(Content).toString().trimmed().isEmpty()) {
        Context().Notices().Warning(FormText(WorkupTexts::ContentEmpty));
        pnl_Edit->mmo_Content->setFocus();
        return;
    }
    // SaveStep takes the panel's picture change together with the step.
    if (!report(WorkupGuideRepository(Db()).SaveStep(step, FEditingNew, pnl_Edit->PictureChange())))
        return; // still editing: the user corrects or cancels
    SetBrowseState(true);
    // Reloads and reselects the saved step by its MID, whether it was new or edited.
    loadSteps(step.value(Mid).toString());
}

void TTemplateInfoFrm_WorkupGuide::OnCancel()
{
    // Nothing is written before OnSave, so leaving edit state is all a cancel needs.
    SetBrowseState(true);
}

void TTemplateInfoFrm_WorkupGuide::OnDelete()
{
    const int row = CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (Context().Dialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    if (!report(WorkupGuideRepository(Db()).DeleteStep(FModel->RowAt(row).value(Mid).toString())))
        return;
    Context().Notices().Info(Txt(TTextId::Deleted));
    loadSteps(QString());
    // Keeps the same position, clamped to the new last row. Deleting row 2 of 3 leaves 2 rows and
    // selects row 1. Deleting the only step gives -1, which selects nothing.
    SetCurrentRow(std::min(row, FModel->rowCount() - 1));
}

void TTemplateInfoFrm_WorkupGuide::ChooseTemplates()
{
    if (IsEditing())
        return;
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const std::optional<QStringList> picked = FPickSteps(this);
    if (!picked || picked->isEmpty())
        return;
    // The picked library entries go into this sheet; the cards are reloaded only when the insert
    // succeeds.
    if (report(Status::from(WorkupGuideRepository(Db()).InsertFromLibrary(TemplateMID(), *picked))))
        loadSteps(QString());
}

void TTemplateInfoFrm_WorkupGuide::AddToTemplates()
{
    if (IsEditing())
        return;
    const int row = CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const std::optional<TClassificationPick> node = FPickCategory(this, FormText(WorkupTexts::ChooseCategoryCaption));
    if (!node)
        return;
    // Files the current step under the MID of the chosen category node.
    if (report(WorkupGuideRepository(Db()).AddToLibrary(FModel->RowAt(row).value(Mid).toString(), node->MID)))
        Context().Notices().Info(Txt(TTextId::Done));
}

void TTemplateInfoFrm_WorkupGuide::CopyStep()
{
    const int row = CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (report(WorkupGuideRepository(Db()).CopyToClipboard(FModel->RowAt(row).value(Mid).toString())))
        Context().DM().SetPasteEnableWorkupGuide(true);
}

void TTemplateInfoFrm_WorkupGuide::PasteSteps()
{
    // Repeats the checks updateMenus uses to enable Paste.
    if (EditType() != TEditType::etEdit || !Context().DM().PasteEnableWorkupGuide())
        return;
    if (IsEditing()) {
        Context().Notices().Warning(FormText(WorkupTexts::SaveFirst));
        return;
    }
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    report(Status::from(WorkupGuideRepository(Db()).PasteClipboard(TemplateMID())));
    // Reloads whether or not the paste worked, so rows it did write still show.
    loadSteps(QString());
}

void TTemplateInfoFrm_WorkupGuide::AddDrawing()
{
    if (EditType() != TEditType::etEdit)
        return;
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // The overwrite question is asked only when a drawing with image bytes is already stored.
    if (FDrawing && !FDrawing->Image.isEmpty() &&
        Context().Dialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::OverwritePictureQuestion),
                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    const std::optional<TStepPictureChange> picture =
        TWorkupStepPanel::AskPicture(Context(), this, N_AddDrawing->text());
    if (!picture)
        return; // the drawing in place stays
    const Result<QString> stored = WorkupDrawingRepository(Db()).Replace(
        TemplateMID(), FormText(SheetEditorTexts::WorkUpPrefix), picture->Picture, picture->Thumbnail);
    if (!report(Status::from(stored)))
        return;
    const int row = CurrentRow();
    loadDrawing();
    // The row is read before the reload so the same step can be reselected by MID afterwards.
    loadSteps(row >= 0 ? FModel->RowAt(row).value(Mid).toString() : QString());
}

void TTemplateInfoFrm_WorkupGuide::DeleteDrawing()
{
    if (EditType() != TEditType::etEdit)
        return;
    if (!FDrawing) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (Context().Dialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    if (!report(Status::from(WorkupDrawingRepository(Db()).Delete(TemplateMID()))))
        return;
    Context().Notices().Info(Txt(TTextId::Deleted));
    const int row = CurrentRow();
    loadDrawing();
    loadSteps(row >= 0 ? FModel->RowAt(row).value(Mid).toString() : QString());
}

void TTemplateInfoFrm_WorkupGuide::ViewDrawing()
{
    if (!FDrawing) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // Opens the viewer on the NAD_File row of this drawing's MID.
    FViewer(this, {QStringLiteral("NAD_File"),
                   QStringLiteral("iImage"),
                   QStringLiteral("iMinPicture"),
                   QStringLiteral("cFileName"),
                   false,
                   {FDrawing->MID},
                   QString()});
}

void TTemplateInfoFrm_WorkupGuide::ViewStep()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    // Opens the viewer on the current step's WorkupGuide row, captioned from its content.
    FViewer(this, {QStringLiteral("WorkupGuide"),
                   QStringLiteral("iImage"),
                   QStringLiteral("iMinPicture"),
                   Content,
                   false,
                   {FModel->RowAt(row).value(Mid).toString()},
                   QString()});
}

bool TTemplateInfoFrm_WorkupGuide::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == img_Drawing) {
        if (event->type() == QEvent::MouseButtonDblClick)
            ViewDrawing();
        else if (event->type() == QEvent::Resize)
            showDrawing();
    }
    // Events are only observed here and always passed on to the base class.
    return TTemplateInfoFrm::eventFilter(watched, event);
}
