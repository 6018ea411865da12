/*
 * Runs the sheet header dialog as a two-state editor. While browsing, the header panel is disabled
 * and the sub-table container is live; while editing, the reverse holds, and setEditing switches
 * both panels and every button together. SetAMID loads a sheet, and afterOpen re-reads the row
 * into the fields, the container key and the style picture; Edit, Save and Cancel all call
 * afterOpen again so the screen shows what is stored. Changes pass a lock check, and saves pass a
 * repository Check, with refusals turned into warnings. Pictures and templates use optional
 * services looked up at run time.
 */
#include "sheets/ui/TSizeFrm.h"

#include "core/sysparams/TSysParams.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/ISheetPictures.h"
#include "lists/ITemplateLibrary.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/SheetDeletion.h"
#include "sheets/SheetHeaderColumns.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/SheetHeaderEditors.h"
#include "sheets/ui/TSubTemplateInfoFrm.h"
#include "widgets/IUserDialogs.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Messages are joined with CR LF; several warnings are built as two lines with it.
const QString LineBreak = QStringLiteral("\r\n");

// Replaces every "%s" marker in a translated text with the argument. With an empty argument the
// marker simply disappears, as Delete does for the locked-record text.
QString withArgument(QString text, const QString& argument)
{
    return text.replace(QLatin1String("%s"), argument);
}
} // namespace

TSizeFrm::TSizeFrm(TModuleContext& context, QWidget* parent, const TTabFormRegistry& registry)
    : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("SizeFrm"));
    setWindowTitle(Txt(TTextId::SheetInfo));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_Main->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each toolbar action gets an object name so it can be found by name, and is connected to the
    // given member slot.
    const auto addAction = [this](const char* name, const QString& caption, void (TSizeFrm::*handler)()) {
        QAction* action = tb_Main->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    btn_Edit = addAction("btn_Edit", QStringLiteral("编 辑"), &TSizeFrm::Edit);
    btn_Delete = addAction("btn_Delete", QStringLiteral("删 除"), &TSizeFrm::Delete);
    btn_Save = addAction("btn_Save", QStringLiteral("保 存"), &TSizeFrm::Save);
    btn_Cancel = addAction("btn_Cancel", QStringLiteral("取 消"), &TSizeFrm::Cancel);
    tb_Main->addSeparator();
    btn_CADTemplate = addAction("btn_CADTemplate", QStringLiteral("CAD模板库"), &TSizeFrm::CopyFromTemplates);

    grp_Header = new QWidget(this);
    grp_Header->setObjectName(QStringLiteral("grp_Header"));
    buildFields(grp_Header);

    img_StylePic = new QLabel(this);
    img_StylePic->setObjectName(QStringLiteral("img_StylePic"));
    img_StylePic->setFixedSize(160, 160);
    img_StylePic->setFrameShape(QFrame::StyledPanel);
    img_StylePic->setAlignment(Qt::AlignCenter);
    img_StylePic->setContextMenuPolicy(Qt::CustomContextMenu);
    pm_StylePic = new QMenu(this);
    pm_StylePic->setObjectName(QStringLiteral("pm_StylePic"));
    mi_AddStylePic = pm_StylePic->addAction(QStringLiteral("添加(&A)..."));
    mi_AddStylePic->setObjectName(QStringLiteral("mi_AddStylePic"));
    mi_DeleteStylePic = pm_StylePic->addAction(QStringLiteral("删除(&D)"));
    mi_DeleteStylePic->setObjectName(QStringLiteral("mi_DeleteStylePic"));
    connect(mi_AddStylePic, &QAction::triggered, this, &TSizeFrm::AddStylePicture);
    connect(mi_DeleteStylePic, &QAction::triggered, this, &TSizeFrm::DeleteStylePicture);
    // Adding a picture is enabled only while 保 存 is enabled, that is, while editing; deleting is
    // left enabled in both states.
    connect(pm_StylePic, &QMenu::aboutToShow, this, [this] { mi_AddStylePic->setEnabled(btn_Save->isEnabled()); });
    connect(img_StylePic, &QLabel::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_StylePic->exec(img_StylePic->mapToGlobal(at)); });

    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 4);
    topLayout->addWidget(grp_Header, 1);
    topLayout->addWidget(img_StylePic, 0, Qt::AlignTop);

    FSubTemplateInfo = new TSubTemplateInfoFrm(context, this, registry);
    FSubTemplateInfo->SetOperate4Template(true);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(FSubTemplateInfo);
    // Only the container grows when the dialog is resized. The header keeps its height, and
    // neither pane can collapse.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tb_Main);
    layout->addWidget(splitter, 1);

    // The dialog starts in browse state, before any row is loaded.
    setEditing(false);
    // Without a window manager the state alone leaves the dialog at its size hint.
    if (const QScreen* display = screen())
        resize(display->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
    Prepare();
}

SheetHeaderRepository TSizeFrm::Repository() const
{
    // Each call builds a new repository over the data module's context.
    return SheetHeaderRepository(Context().DM().Context());
}

void TSizeFrm::SetAMID(const QString& mid)
{
    FAMID = mid;
    // The container gets a rights string of twelve 1 flags and the new key, even when the key is
    // empty.
    FSubTemplateInfo->SetSubTableRight(QStringLiteral("1;1;1;1;1;1;1;1;1;1;1;1"));
    FSubTemplateInfo->SetTemplateMID(FAMID);
    // An empty key stops here, and the header fields keep whatever they showed.
    if (FAMID.isEmpty())
        return;
    afterOpen();
}

bool TSizeFrm::afterOpen()
{
    const Result<std::optional<TSheetHeader>> row = Repository().Read(FAMID);
    // A failed read tells the user and returns false without touching the fields. A missing row,
    // by contrast, goes on and clears them.
    if (!row) {
        Context().Notices().Error(row.message());
        return false;
    }
    showRow(row.value());
    // The key is taken from the stored row. A sheet that no longer exists therefore empties FAMID
    // and the container key, and later actions see no record.
    FAMID = row.value() ? row.value()->MID : QString();
    FSubTemplateInfo->SetTemplateMID(FAMID);
    // The picture is reloaded only for an existing row.
    if (row.value())
        showPicture();
    return row.value().has_value();
}

void TSizeFrm::showRow(const std::optional<TSheetHeader>& row)
{
    // Each field shows the value of its column. With no row, every setter receives a null
    // QVariant, which the text setters show as empty and the year spin box shows as 0.
    for (const TField& field : FFields)
        field.Set(row ? row->Values.value(field.Column->Name) : QVariant());
    // Customer code and address have no editor of their own. They are kept here so values() sends
    // them back unchanged unless a customer pick replaces them.
    FCustomer.clear();
    for (const QString& column : {SheetHeaderColumn::CustomerCode, SheetHeaderColumn::CustAddress})
        FCustomer.insert(column, row ? row->Values.value(column) : QVariant());
}

void TSizeFrm::showPicture()
{
    ISheetPictures* pictures = Context().Services().Find<ISheetPictures>();
    // The picture service is optional; without it the label is left as it is.
    if (!pictures)
        return;
    const QWidget* styleNo = Editor(SheetHeaderColumn::StyleNo);
    // The cast requires the StyleNo column's editor to be a TSheetDropDown, which is the kind of
    // widget the drop-down editor builds.
    pictures->ShowStylePicture(Context(), img_StylePic, FAMID,
                               static_cast<const TSheetDropDown*>(styleNo)->currentText());
}

void TSizeFrm::setEditing(bool editing)
{
    // All buttons and both panels follow this one flag, so browse actions and edit actions are
    // never enabled at the same time.
    FEditing = editing;
    btn_Edit->setEnabled(!editing);
    btn_Delete->setEnabled(!editing);
    btn_CADTemplate->setEnabled(!editing);
    btn_Save->setEnabled(editing);
    btn_Cancel->setEnabled(editing);
    // Tab edits and header edits never overlap.
    FSubTemplateInfo->setEnabled(!editing);
    grp_Header->setEnabled(editing);
}

bool TSizeFrm::checkLock()
{
    // With no sheet loaded there is nothing to lock, so the change is refused.
    if (FAMID.isEmpty()) {
        Context().Notices().Warning(FormText(SheetEditorTexts::NoData));
        return false;
    }
    const Result<TSheetLockState> state = Repository().LockState(FAMID);
    if (!state) {
        Context().Notices().Error(state.message());
        return false;
    }
    // Only Open lets a change go ahead. A vanished record or an audited (locked) one warns and
    // refuses.
    switch (state.value()) {
    case TSheetLockState::Open:
        return true;
    case TSheetLockState::Vanished:
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
        return false;
    case TSheetLockState::Locked:
        Context().Notices().Warning(Txt(TTextId::RecordAudited));
        return false;
    }
    // This is reached only for a value outside the enum, and it refuses.
    return false;
}

void TSizeFrm::Edit()
{
    if (!checkLock())
        return;
    // Edit what is stored now, not what was read when the dialog opened.
    if (!afterOpen())
        return;
    setEditing(true);
    // Remembers the style number as just re-read, so Save can tell whether the user changed it and
    // ask before storing.
    OldStyleNo = FStyleNumbers->currentText();
    // The drop-down lists are filled only when editing starts, not while browsing.
    fillDropDowns();
}

void TSizeFrm::fillDropDowns()
{
    // The series tree is filled first, so its popup is ready even if a later list fails to load.
    fillTypeTree();
    const SheetHeaderRepository repository = Repository();
    const Result<QList<QPair<QString, QString>>> styles = repository.StyleNumbers();
    if (!styles) {
        Context().Notices().Error(styles.message());
        return;
    }
    QStringList numbers;
    // Style numbers can repeat across sheets, and the paired MID is ignored here. Only the first
    // of each number is kept, in repository order; for example, A, B, A gives A, B.
    for (const auto& [number, mid] : styles.value())
        if (!numbers.contains(number))
            numbers << number;
    FStyleNumbers->SetItems(numbers);
    const Result<QStringList> stages = repository.SampleStages(Txt(TTextId::PatternCategoryRoot));
    if (!stages) {
        Context().Notices().Error(stages.message());
        // A failure here leaves the style-number list already filled.
        return;
    }
    FStages->SetItems(stages.value());
}

void TSizeFrm::fillSizes()
{
    // With no sheet there are no sizes to read, and the drop-down keeps its old items.
    if (FAMID.isEmpty())
        return;
    const Result<QStringList> sizes = Repository().SheetSizes(FAMID);
    if (!sizes) {
        Context().Notices().Error(sizes.message());
        return;
    }
    FSizes->SetItems(sizes.value());
}

std::optional<QVariantHash> TSizeFrm::values()
{
    // Starts from the kept customer columns so they are saved together with the edited fields.
    QVariantHash values = FCustomer;
    for (const TField& field : FFields) {
        const std::optional<QVariant> value = field.Get();
        // Only date editors can return nothing, which is why the warning always speaks of an
        // invalid date. The first bad field stops the read and receives focus.
        if (!value) {
            Context().Notices().Warning(FormText(SheetEditorTexts::InvalidDate));
            focusField(field.Column->Name);
            return std::nullopt;
        }
        values.insert(field.Column->Name, *value);
    }
    return values;
}

void TSizeFrm::focusField(const QString& column)
{
    QWidget* editor = Editor(column);
    // Focus goes only to an editor the user can reach. An unknown column gives null and is
    // skipped, as is a disabled or hidden editor.
    if (editor && editor->isEnabled() && editor->isVisible())
        editor->setFocus();
}

void TSizeFrm::warnRefusal(TSheetHeaderRefusal refusal)
{
    // Sheet-number and style-number refusals focus the field to correct. Refusals about the
    // record's state only warn.
    switch (refusal) {
    case TSheetHeaderRefusal::NoSheetNo:
        Context().Notices().Warning(Txt(TTextId::EnterSheetNo));
        focusField(SheetHeaderColumn::SheetNo);
        return;
    case TSheetHeaderRefusal::SheetNoTaken:
        Context().Notices().Warning(Txt(TTextId::SheetNoTaken));
        focusField(SheetHeaderColumn::SheetNo);
        return;
    case TSheetHeaderRefusal::NoStyleNo:
        Context().Notices().Warning(Txt(TTextId::StyleNoEmpty));
        focusField(SheetHeaderColumn::StyleNo);
        return;
    case TSheetHeaderRefusal::StyleNoTaken:
        Context().Notices().Warning(Txt(TTextId::OneSheetPerStyle) + LineBreak + Txt(TTextId::StyleHasSheet));
        focusField(SheetHeaderColumn::StyleNo);
        return;
    case TSheetHeaderRefusal::Vanished:
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
        return;
    case TSheetHeaderRefusal::Locked:
        Context().Notices().Warning(Txt(TTextId::RecordAudited));
        return;
    }
}

void TSizeFrm::Save()
{
    // Does nothing outside edit mode, where 保 存 is disabled anyway.
    if (!FEditing)
        return;
    const std::optional<QVariantHash> fields = values();
    if (!fields)
        return;
    TSheetHeaderSave save;
    save.MID = FAMID;
    save.Values = *fields;
    save.OldStyleNo = OldStyleNo;
    // Whether a style may be shared is read from the system switch "b2" and handed to the
    // repository's check.
    save.SharedStyleAllowed = TSysParams(Context().DM().Data()).GetSysSwitch(QStringLiteral("b2"));
    const SheetHeaderRepository repository = Repository();
    // Known refusal codes become specific warnings with focus. Any other failing status shows its
    // message as it stands.
    const auto failed = [this](const Status& s) {
        if (const std::optional<TSheetHeaderRefusal> refusal = SheetHeaderRefusalOf(s.code()))
            warnRefusal(*refusal);
        else
            Context().Notices().Error(s.message());
    };
    // The check runs before the question below, so the user is never asked to confirm a save that
    // would then be refused.
    if (Status s = repository.Check(save); !s) {
        failed(s);
        return;
    }
    // The trimmed style number is compared with the one remembered at Edit. A change needs an
    // explicit Yes; Cancel returns while the dialog stays in edit mode and nothing is stored.
    const QString styleNo = save.Values.value(SheetHeaderColumn::StyleNo).toString().trimmed();
    if (styleNo != OldStyleNo &&
        Context().Dialogs().question(this, LineBreak + FormText(SheetEditorTexts::StyleNoChanged),
                                     QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    const TSheetHeaderSaveTexts texts{FormText(SheetEditorTexts::MeasurementDrawingPrefix),
                                      FormText(SheetEditorTexts::WorkUpPrefix),
                                      FormText(SheetEditorTexts::StyleNoChange)};
    if (Status s = repository.Save(save, texts); !s) {
        failed(s);
        return;
    }
    // Tells the caller, through Changed(), that the sheet was stored while the dialog was open.
    FChanged = true;
    Context().Notices().Info(FormText(SheetEditorTexts::Saved));
    setEditing(false);
    OldStyleNo.clear();
    // The edit state is left first, and the row is then read back so the fields show what was
    // stored.
    afterOpen();
}

void TSizeFrm::Cancel()
{
    // Reverting means reading the stored row again, so nothing typed is kept.
    setEditing(false);
    afterOpen();
    OldStyleNo.clear();
}

void TSizeFrm::Delete()
{
    if (FAMID.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const TDMSystem& dm = Context().DM();
    // Whether sheets of other users may be deleted comes from the SheetDeleteOthers right or from
    // being a manager.
    const SheetDeletion deletion(dm.Context(), TRights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()}.HasOrManager(
                                                   TFunctionRight::SheetDeleteOthers));
    const auto failed = [this](const Status& s) {
        const std::optional<TSheetDeletionRefusal> refusal = SheetDeletionRefusalOf(s.code());
        if (!refusal) {
            Context().Notices().Error(s.message());
            return;
        }
        switch (*refusal) {
        case TSheetDeletionRefusal::Vanished:
            Context().Notices().Warning(Txt(TTextId::RecordVanished));
            return;
        case TSheetDeletionRefusal::Locked:
            // The locked-record text is shown with its "%s" marker removed.
            Context().Notices().Warning(withArgument(Txt(TTextId::RecordLocked), QString()));
            return;
        case TSheetDeletionRefusal::OthersSheet:
            // The others'-record text is completed with the caption of this dialog.
            Context().Notices().Warning(withArgument(Txt(TTextId::OthersRecord), Txt(TTextId::SheetInfo)));
            return;
        case TSheetDeletionRefusal::HasFiles:
            Context().Notices().Warning(FormText(SheetEditorTexts::HasStoredFiles));
            return;
        }
    };
    // Refusals are reported before the confirmation, so the user is asked only when the delete can
    // proceed.
    if (Status s = deletion.Check(FAMID); !s) {
        failed(s);
        return;
    }
    if (Context().Dialogs().question(this, LineBreak + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (Status s = deletion.Delete(FAMID); !s) {
        failed(s);
        return;
    }
    FChanged = true;
    // The container lets go of its data before the dialog closes with Accepted, and Changed() is
    // already true.
    FSubTemplateInfo->CloseDataSet();
    Context().Notices().Info(Txt(TTextId::Done));
    done(QDialog::Accepted);
}

void TSizeFrm::CopyFromTemplates()
{
    // Copying templates changes the sheet, so the same lock check as Edit applies.
    if (!checkLock())
        return;
    if (ITemplateLibrary* library = Context().Services().Find<ITemplateLibrary>()) {
        // On success the container is closed and reopened on the same key so that it shows the
        // copied rows.
        if (library->ApplyTemplatesToSheet(Context(), this, FAMID)) {
            FSubTemplateInfo->CloseDataSet();
            FSubTemplateInfo->SetTemplateMID(FAMID);
            Context().Notices().Info(Txt(TTextId::Done));
        }
    } else {
        warnModuleMissing();
    }
    // Refresh runs in every case, also when nothing was copied or the service is missing.
    FSubTemplateInfo->Refresh();
}

void TSizeFrm::AddStylePicture()
{
    // A picture can only be attached to an existing sheet key.
    if (FAMID.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    ISheetPictures* pictures = Context().Services().Find<ISheetPictures>();
    if (!pictures) {
        warnModuleMissing();
        return;
    }
    // Only JPEG files are offered, and an empty path means the user cancelled.
    const QString path = Context().Dialogs().openFileName(
        this, QString(), QString(), Txt(TTextId::JpegPictures) + QStringLiteral(" (*.jpg *.jpeg)"));
    if (path.isEmpty())
        return;
    if (Status s = pictures->AddStylePicture(Context(), FAMID, path); !s) {
        // When the service gives a message, it appears on a second line after the generic failure
        // text.
        const QString reason = s.message().isEmpty() ? QString() : LineBreak + s.message();
        Context().Notices().Warning(Txt(TTextId::OperationFailed) + reason);
        return;
    }
    showPicture();
    Context().Notices().Info(Txt(TTextId::Done));
}

void TSizeFrm::DeleteStylePicture()
{
    if (FAMID.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    ISheetPictures* pictures = Context().Services().Find<ISheetPictures>();
    if (!pictures) {
        warnModuleMissing();
        return;
    }
    // The service receives this dialog as parent, and the label is reloaded only when the service
    // returns true.
    if (pictures->DeleteStylePicture(Context(), this, FAMID))
        showPicture();
}

void TSizeFrm::warnModuleMissing()
{
    Context().Notices().Warning(FormText(SheetEditorTexts::ModuleMissing));
}

void TSizeFrm::reject()
{
    // Closing is refused while the header or any tab has a pending edit. Escape while browsing
    // also ends up here through the base dialog.
    if (FEditing || FSubTemplateInfo->IsEditing()) {
        Context().Notices().Warning(FormText(SheetEditorTexts::CloseWhileEditing));
        return;
    }
    TModuleDialog::reject();
}

void TSizeFrm::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels an edit of the header, and otherwise closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && FEditing) {
        Cancel();
        return;
    }
    // Every other key, including Escape while browsing, goes to the base dialog.
    TModuleDialog::keyPressEvent(event);
}
