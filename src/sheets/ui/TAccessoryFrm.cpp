/*
 * Lists and manages the attachments of one owning record. Rows come from AttachmentStore for
 * FParentMID into a TSubTableModel, which the grid shows through its filter model. Each
 * context-menu command reads the focused row, fetches content or writes through the store, then
 * calls Reload to show the result. SetAFunc chooses the owner kind that Delete checks against.
 * Edit and Download write files while a folder exclusion is held, and they open or reveal those
 * files through replaceable callbacks.
 */
#include "sheets/ui/TAccessoryFrm.h"

#include "core/sysparams/TSysParams.h"
#include "db/DbErrors.h"
#include "db/TDMSystem.h"
#include "files/TLocalNames.h"
#include "files/TNewFileStore.h"
#include "files/ui/TRemarkFrm.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleServices.h"
#include "pictures/IFolderExclusions.h"
#include "pictures/ui/PictureCommands.h"
#include "sheets/AttachmentFiles.h"
#include "sheets/ui/AttachmentTexts.h"
#include "sheets/ui/TSubTableModel.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

namespace {
// The "%d"/"%s" marks of a text filled in order.
QString Filled(QString text, const QStringList& values)
{
    // Each value replaces the next "%d" or "%s", and any other "%" is stepped over. For example,
    // "%d of %s" with {"3","x"} gives "3 of x". Scanning resumes after the inserted value, so a
    // value that holds "%d" is not filled again. Values beyond the marks are dropped, and marks
    // beyond the values stay.
    qsizetype from = 0;
    for (const QString& value : values) {
        qsizetype at = from;
        while ((at = text.indexOf(QLatin1Char('%'), at)) >= 0 && at + 1 < text.size() && text.at(at + 1) != u'd' &&
               text.at(at + 1) != u's')
            ++at;
        if (at < 0 || at + 1 >= text.size())
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

// Reads a named column of a list row as text; the name is given as Latin-1.
QString Text(const TSubTableRow& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toString();
}

// Holders of the watcher's exclusion are told apart by a key per write.
QString Holder()
{
    return QStringLiteral("TAccessoryFrm:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

TAccessoryFrm::TAccessoryFrm(TModuleContext& context, QWidget* parent) : TModuleFrame(context, parent)
{
    setObjectName(QStringLiteral("AccessoryFrm"));
    setWindowTitle(QStringLiteral("附件管理"));
    resize(760, 420);

    // The grid columns below follow the order of AttachmentStore::ListColumns, which also names
    // the model's fields. The assertion checks only that the counts match, so a column added to
    // one must be added to the other at the same place.
    const QStringList fields = AttachmentStore::ListColumns();
    QList<TGridColumn> columns;
    const auto add = [&columns](const char* name, const char* caption, TColumnKind kind, int width) {
        columns << TGridColumn(QString::fromLatin1(name), QString::fromUtf8(caption), kind, width);
    };
    add("MID", "MID", TColumnKind::Text, 80);
    add("LID", "LID", TColumnKind::Text, 80);
    add("FileName", "名称", TColumnKind::Text, 200);
    add("FileSize", "大小(KB)", TColumnKind::Number, 70);
    add("cType", "分类", TColumnKind::Text, 70);
    add("FileType", "文件类型", TColumnKind::Text, 70);
    add("FileUser", "上传者", TColumnKind::Text, 70);
    add("FileDate", "上传日期", TColumnKind::Date, 140);
    add("cMemo", "备注", TColumnKind::Text, 160);
    add("cModifyMan", "修改人", TColumnKind::Text, 70);
    add("tModifyDate", "修改时间", TColumnKind::Date, 140);
    // MID and LID stay in the model, since Locate and the commands read MID, but they are hidden
    // from the user.
    columns[0].Visible = false;
    columns[1].Visible = false;
    Q_ASSERT(columns.size() == fields.size());

    FModel = new TSubTableModel(fields, this);
    grd_Files = new TGrid(this);
    grd_Files->setObjectName(QStringLiteral("grd_Files"));
    grd_Files->setViewName(QStringLiteral("tv_Files"));
    grd_Files->setColumns(columns);
    grd_Files->setModel(FModel);
    mm_Memo = new QPlainTextEdit(this);
    mm_Memo->setObjectName(QStringLiteral("mm_Memo"));
    mm_Memo->setReadOnly(true);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("spl_Main"));
    split->addWidget(grd_Files);
    split->addWidget(mm_Memo);
    split->setStretchFactor(0, 1);
    split->setSizes({340, 60});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    pm_Files = new QMenu(this);
    pm_Files->setObjectName(QStringLiteral("pm_Files"));
    // Each command becomes a named action of the context menu, wired to a member slot. The action
    // is kept in an N_ field; New takes its file dialog title from N_New's text without the "&".
    const auto item = [this](const char* name, const char* caption, void (TAccessoryFrm::*command)()) {
        QAction* action = pm_Files->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    N_New = item("N_New", "新增(&N)", &TAccessoryFrm::New);
    N_Edit = item("N_Edit", "编辑(&E)", &TAccessoryFrm::Edit);
    N_Delete = item("N_Delete", "删除(&D)", &TAccessoryFrm::Delete);
    N_Download = item("N_Download", "下载", &TAccessoryFrm::Download);
    N_EditMemo = item("N_EditMemo", "编辑备注", &TAccessoryFrm::EditMemo);

    QAbstractItemView* view = grd_Files->tableView();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, so it is mapped through the viewport
    // rather than the view.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& pos) { pm_Files->popup(view->viewport()->mapToGlobal(pos)); });
    connect(view, &QAbstractItemView::doubleClicked, this, &TAccessoryFrm::Edit);
    // The memo pane follows the focused row; Reload and CloseDataSet call showMemo themselves for
    // list changes.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TAccessoryFrm::showMemo);

    // These are the default callbacks. The desktop URL handler's return value becomes the "opened"
    // answer, and the picture module's reveal command shows a file in its folder.
    FOpenDocument = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    FReveal = &PictureCommands::RevealInFileManager;
    // A form: the caption comes from the language file too.
    TFormPreparer::Prepare(this, true, Context().Preparation());
}

QString TAccessoryFrm::AFunc() const
{
    // Any owner other than Plate reads back as the template function.
    return QString::fromLatin1(FOwner == TAttachmentOwner::Plate ? PlateFunc : TemplateFunc);
}

bool TAccessoryFrm::SetAFunc(const QString& func)
{
    // An unknown text leaves FOwner as it was.
    if (func == QLatin1String(TemplateFunc))
        FOwner = TAttachmentOwner::Template;
    else if (func == QLatin1String(PlateFunc))
        FOwner = TAttachmentOwner::Plate;
    else
        return false;
    return true;
}

void TAccessoryFrm::SetParentMID(const QString& mid)
{
    // Setting the same key again does not re-read the list; call Reload to refresh it.
    if (mid == FParentMID)
        return;
    FParentMID = mid;
    Reload();
}

void TAccessoryFrm::CloseDataSet()
{
    // Because the key is cleared, a later SetParentMID with the old key reloads again.
    FParentMID.clear();
    FModel->SetRows({});
    showMemo();
}

AttachmentStore TAccessoryFrm::Store() const
{
    // A store is built for each call from the data module's context.
    return AttachmentStore(Context().DM().Context());
}

void TAccessoryFrm::Reload(const QString& focusMid)
{
    QList<TSubTableRow> rows;
    // Without an owner key no query runs and the list is emptied. A failed query is reported and
    // also leaves the list empty.
    if (!FParentMID.isEmpty()) {
        const Result<QList<TSubTableRow>> listed = Store().List(FParentMID);
        if (listed)
            rows = listed.value();
        else
            Context().Notices().Error(listed.message());
    }
    FModel->SetRows(rows);
    // Focus falls back to the first row when focusMid is empty or no longer listed; an empty list
    // leaves no focus.
    if (!Locate(focusMid) && !rows.isEmpty())
        Locate(Text(rows.first(), "MID"));
    showMemo();
}

std::optional<TSubTableRow> TAccessoryFrm::CurrentRow() const
{
    const QModelIndex current = grd_Files->tableView()->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    // The view shows the filter model, so its index is mapped back to the source row before the
    // model is read.
    const int row = grd_Files->filterModel()->mapToSource(current).row();
    if (row < 0 || row >= FModel->rowCount())
        return std::nullopt;
    return FModel->RowAt(row);
}

bool TAccessoryFrm::Locate(const QString& mid)
{
    const int row = mid.isEmpty() ? -1 : FModel->RowOf(mid);
    if (row < 0)
        return false;
    // The index uses the first visible column so that focus lands on a shown cell; with no visible
    // column, value(0) gives column 0.
    const QModelIndex source = FModel->index(row, grd_Files->visibleColumns().value(0));
    grd_Files->tableView()->setCurrentIndex(grd_Files->filterModel()->mapFromSource(source));
    return true;
}

void TAccessoryFrm::showMemo()
{
    const std::optional<TSubTableRow> row = CurrentRow();
    mm_Memo->setPlainText(row ? Text(*row, "cMemo") : QString());
}

std::optional<TSubTableRow> TAccessoryFrm::RequireCurrent() const
{
    std::optional<TSubTableRow> row = CurrentRow();
    if (!row)
        Context().Notices().Warning(Txt(TTextId::NoRecord));
    return row;
}

bool TAccessoryFrm::RefuseOutput(const TSubTableRow& row) const
{
    // Only the ".out" file type is refused, in any letter case.
    if (Text(row, "FileType").compare(QLatin1String(".out"), Qt::CaseInsensitive) != 0)
        return false;
    Context().Notices().Warning(FormText(AttachmentTexts::Restricted));
    return true;
}

std::optional<TAttachmentContent> TAccessoryFrm::RequireContent(const TSubTableRow& row)
{
    // Besides the content, three outcomes are possible: a store error, a record that is gone (the
    // list is reloaded to drop it), or a record with no stored bytes.
    const Result<std::optional<TAttachmentContent>> content = Store().Content(Text(row, "MID"));
    if (!content) {
        Context().Notices().Error(content.message());
        return std::nullopt;
    }
    if (!content.value()) {
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
        Reload();
        return std::nullopt;
    }
    if (content.value()->Files.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::StoredFileEmpty));
        return std::nullopt;
    }
    return content.value();
}

void TAccessoryFrm::report(const Status& status)
{
    // NotFound means the row vanished after listing, so it is warned about and the list is
    // reloaded. Any other failure is shown as an error, and success says nothing.
    if (status.is(TDbError::NotFound)) {
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
        Reload();
    } else if (!status) {
        Context().Notices().Error(status.message());
    }
}

void TAccessoryFrm::New()
{
    // Without an owner key there is nothing to attach to, and no file dialog opens.
    if (FParentMID.isEmpty())
        return;
    const QStringList paths =
        Context().Dialogs().openFileNames(this, N_New->text().remove(QLatin1Char('&')), QString(),
                                          FormText(AttachmentTexts::AllFiles) + QStringLiteral(" (*)"));
    if (paths.isEmpty())
        return;
    // The limit is in kilobytes and comes from the system parameters. A path that is not a regular
    // file, is above the limit or cannot be opened is skipped without a message and only shows in
    // the final count.
    const qint64 limit = TSysParams(Context().DM().Data()).GetSysNumber(TSysNumberKind::AttachmentLimit);
    const AttachmentStore store = Store();
    int uploaded = 0;
    QString last;
    bool failed = false;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile() || AttachmentStore::SizeInKb(info.size()) > limit)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Read one byte past the limit: a file that grew since it was chosen is still refused.
        const QByteArray content = file.read(limit * 1024 + 1);
        // A read error, or more bytes than the limit allows, skips the file.
        if (file.error() != QFileDevice::NoError || AttachmentStore::SizeInKb(content.size()) > limit)
            continue;
        const Result<QString> mid = store.Upload(FParentMID, info.fileName(), content);
        // A refused upload is skipped like an oversized file. Any other store failure stops the
        // loop and ends the command after the reload, with no summary.
        if (mid.is(TDbError::Refused))
            continue;
        if (!mid) {
            Context().Notices().Error(mid.message());
            failed = true;
            break;
        }
        ++uploaded;
        last = mid.value();
    }
    // Files stored before a failure are still shown, with focus on the last one stored.
    if (uploaded > 0)
        Reload(last);
    if (failed)
        return;
    const QString check = FormText(AttachmentTexts::CheckFiles);
    // The summary compares the stored count with all chosen paths. If all were stored it shows an
    // info. If some were stored it fills the chosen count, then the stored count, into the marks;
    // for example, 3 chosen and 2 stored gives 3 then 2. If none were stored it adds the size
    // limit.
    if (uploaded == paths.size())
        Context().Notices().Info(Filled(FormText(AttachmentTexts::Uploaded), {QString::number(uploaded)}));
    else if (uploaded > 0)
        Context().Notices().Warning(Filled(FormText(AttachmentTexts::PartlyUploaded),
                                           {QString::number(paths.size()), QString::number(uploaded)}) +
                                    QLatin1Char('\n') + check);
    else
        Context().Notices().Warning(Txt(TTextId::OperationFailed) + QLatin1Char('\n') + check + QLatin1Char('\n') +
                                    Filled(FormText(AttachmentTexts::SizeLimit), {QString::number(limit)}));
}

void TAccessoryFrm::Edit()
{
    const std::optional<TSubTableRow> row = RequireCurrent();
    if (!row || RefuseOutput(*row))
        return;
    const std::optional<TAttachmentContent> content = RequireContent(*row);
    if (!content)
        return;
    // The local name is built from the stored name, type and key. A name that cannot serve as a
    // file name is reported using the stored name.
    const Result<QString> name = AttachmentFiles::LoadedName(content->FileName, content->FileType, content->Mid);
    if (!name) {
        Context().Notices().Warning(Filled(FormText(AttachmentTexts::UnusableName), {content->FileName}));
        return;
    }
    const QString folder = AttachmentFiles::LoadedFolder();
    if (const Status made = TLocalNames::EnsurePrivateFolder(folder); !made) {
        Context().Notices().Error(made.message());
        return;
    }
    const QString path = QDir(folder).filePath(name.value());
    // An existing copy that is still in use is not overwritten; the command stops with a warning.
    if (QFileInfo::exists(path) && AttachmentFiles::IsInUse(path)) {
        Context().Notices().Warning(FormText(AttachmentTexts::FileOpen));
        return;
    }
    Status written;
    {
        // The exclusion lasts only for the write and ends at the closing brace, before the file is
        // opened or revealed.
        const TFolderExclusionGuard held(Context().Services().Find<IFolderExclusions>(), folder, Holder());
        written = TLocalNames::WritePrivateFile(path, content->Files);
    }
    if (!written) {
        Context().Notices().Error(written.message());
        return;
    }
    // Only documents go to the desktop's handler; what it would run is shown in its folder.
    if (!TNewFileStore(Context().DM().Context()).DocumentOpenPolicy().MayOpen(path)) {
        if (FReveal)
            FReveal(path);
        return;
    }
    // With no opener set nothing happens after the write; a false answer from the opener warns
    // that no program opened the name.
    if (FOpenDocument && !FOpenDocument(path))
        Context().Notices().Warning(Filled(FormText(AttachmentTexts::NoProgram), {name.value()}));
}

void TAccessoryFrm::Delete()
{
    const std::optional<TSubTableRow> row = RequireCurrent();
    if (!row || RefuseOutput(*row))
        return;
    // Only the maker of the owning record may delete. The maker is read from the store for the
    // current owner kind and key at the moment of deleting.
    const Result<std::optional<QString>> maker = Store().OwnerMaker(FOwner, FParentMID);
    if (!maker) {
        Context().Notices().Error(maker.message());
        return;
    }
    // With the owner record gone there is nothing left to show: a window closes, and an embedded
    // frame empties its list.
    if (!maker.value()) {
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
        if (isWindow())
            close();
        else
            CloseDataSet();
        return;
    }
    // The maker and the user code are compared ignoring case, and the warning names the owner
    // kind.
    if (maker.value()->compare(Context().DM().UserCode(), Qt::CaseInsensitive) != 0) {
        const QString owner =
            FOwner == TAttachmentOwner::Plate ? Txt(TTextId::PatternDevelopment) : Txt(TTextId::SheetInfo);
        Context().Notices().Warning(Filled(FormText(AttachmentTexts::OthersContent), {owner}));
        return;
    }
    if (Context().Dialogs().question(this, Txt(TTextId::DeleteQuestion), QMessageBox::Yes | QMessageBox::Cancel) !=
        QMessageBox::Yes)
        return;
    if (const Status deleted = Store().Delete(Text(*row, "MID")); !deleted) {
        report(deleted);
        return;
    }
    Reload();
    Context().Notices().Info(Txt(TTextId::Done));
}

void TAccessoryFrm::Download()
{
    const std::optional<TSubTableRow> row = RequireCurrent();
    if (!row)
        return;
    // The folder is asked for before the content is read, so a cancelled choice reads nothing from
    // the store.
    const QString folder = Context().Dialogs().existingDirectory(this, Txt(TTextId::ChooseFolder), QString());
    if (folder.isEmpty())
        return;
    const std::optional<TAttachmentContent> content = RequireContent(*row);
    if (!content)
        return;
    // Unlike Edit, the plain stored name is used. An existing file of that name is replaced only
    // after a Yes.
    const QString name = AttachmentFiles::PlainName(content->FileName, content->Mid);
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path) &&
        Context().Dialogs().question(this,
                                     Filled(FormText(AttachmentTexts::Overwrite), {QDir::toNativeSeparators(path)}),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    bool written = false;
    {
        // The exclusion covers the chosen folder by its absolute path, for the time of the write
        // only.
        const TFolderExclusionGuard held(Context().Services().Find<IFolderExclusions>(), QDir(folder).absolutePath(),
                                         Holder());
        // Written whole or not at all: an existing file stays as it was when the write fails.
        QSaveFile file(path);
        // Opening, writing every byte and committing must each succeed in turn for the file to
        // count as written.
        written =
            file.open(QIODevice::WriteOnly) && file.write(content->Files) == content->Files.size() && file.commit();
    }
    if (!written) {
        Context().Notices().Warning(Txt(TTextId::OperationFailed));
        return;
    }
    // The message reports one file downloaded out of one. A Yes reveals the written file when a
    // revealer is set.
    const QString question = Filled(Txt(TTextId::DownloadFolder), {QDir::toNativeSeparators(folder)}) +
                             QLatin1Char('\n') +
                             Filled(FormText(AttachmentTexts::Downloaded), {QStringLiteral("1"), QStringLiteral("1")});
    if (Context().Dialogs().question(this, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes && FReveal)
        FReveal(path);
}

void TAccessoryFrm::EditMemo()
{
    const std::optional<TSubTableRow> row = RequireCurrent();
    if (!row)
        return;
    const QString mid = Text(*row, "MID");
    const QString before = Text(*row, "cMemo");
    TRemarkFrm editor(Context(), this);
    editor.SetText(before);
    // A failed read of recent memos is not reported; the editor simply opens without them.
    if (const Result<QStringList> recent = Store().RecentMemos(); recent)
        editor.SetRecent(recent.value());
    // When a runner is set it replaces exec, so the answer can be given without a modal loop.
    const int answer = FDialogRunner ? FDialogRunner(editor) : editor.exec();
    // Cancelling, or leaving the text as it was, writes nothing.
    if (answer != QDialog::Accepted || editor.Text() == before)
        return;
    if (const Status set = Store().SetMemo(mid, editor.Text()); !set) {
        report(set);
        return;
    }
    // The reload refocuses the edited row, so the memo pane shows the new text.
    Reload(mid);
    Context().Notices().Info(Txt(TTextId::Done));
}

void TAccessoryFrm::keyPressEvent(QKeyEvent* event)
{
    // Escape closes only a top-level frame; when embedded, the key goes on to the base class.
    if (event->key() == Qt::Key_Escape && isWindow()) {
        close();
        return;
    }
    TModuleFrame::keyPressEvent(event);
}
