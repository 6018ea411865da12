/*
 * Builds the file-type settings form. It has a grid of the user's file-type rows with assign and
 * cancel buttons in each row, a label showing the current row's program, two option panels tied to
 * certain extensions, and a footer with a restart link and a show-again checkbox. The constructor
 * only builds widgets. Initialize must run before the grid has content: it loads rows and icons
 * from FRepository, adds the row buttons, and fills the checkboxes and path edits from the config.
 * Selection changes set FCurrentRow, and showCurrent redraws the label and panels from it. Program
 * and folder commands write through FLocal or the config and call notSaved when a write fails.
 */
#include "files/ui/TFileTypeFrm.h"

#include "base/AppPaths.h"
#include "config/FileKeys.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "files/TSysFileType.h"
#include "files/ui/FileTypeFrmTexts.h"
#include "files/ui/TFileTypeModel.h"
#include "files/ui/TProgramIcon.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Compares whole extensions, dot included, without regard to case. For example ".PLA" matches
// ".pla" but "pla" does not.
bool isOneOf(const QString& extension, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (extension.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The Orlan programs sit at fixed places: their types take no program.
bool isOrlan(const QString& extension)
{
    // showCurrent uses this to pick pnl_Orlan. AssignProgram and CancelProgram use it to refuse
    // any program for these two extensions.
    return isOneOf(extension, {".enc", ".men"});
}

// autoDefault is off so that, when the form sits in a QDialog, none of these buttons becomes the
// default button and takes the Enter key.
QPushButton* smallButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Paths are shown read-only because they change only through the choose buttons, which check and
// store them first.
QLineEdit* readOnlyEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}
} // namespace

// FOpenUrl starts as the desktop's URL handler and FRelogin as a restart. Both are std::function
// fields, so SetUrlOpener and SetReloginHandler can replace them.
TFileTypeFrm::TFileTypeFrm(TModuleContext& context, const TFileTypeFrmOptions& options, QWidget* parent)
    : TModuleFrame(context, parent), FOptions(options), FRepository(context.DM().Data()), FLocal(context.Config()),
      FOpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("FileTypeFrm"));
    setWindowTitle(Txt(TTextId::FileTypeSetup));
    setFrameShape(QFrame::NoFrame);
    // The default relogin starts the restarter detached, with this executable's path as its only
    // argument, and only then quits. If the start fails, the error is shown and the application
    // keeps running.
    FRelogin = [this] {
        if (!QProcess::startDetached(AppPaths::path(InstallPath::Restarter),
                                     {QCoreApplication::applicationFilePath()})) {
            Context().Dialogs().error(this, Txt(TTextId::OperationFailed));
            return;
        }
        QCoreApplication::quit();
    };

    // The grid must exist before the layout adds grd_FileType. Both panels start hidden; the
    // extension lists of pnl_ET and isOrlan do not overlap, so showCurrent shows at most one of
    // them.
    buildGrid();
    lbl_ExePath = new QLabel(this);
    lbl_ExePath->setObjectName(QStringLiteral("lbl_ExePathValue"));
    lbl_ExePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pnl_ET = buildEtPanel();
    pnl_Orlan = buildOrlanPanel();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grd_FileType, 1);
    layout->addWidget(lbl_ExePath);
    layout->addWidget(pnl_ET);
    layout->addWidget(pnl_Orlan);
    layout->addWidget(buildFoot());
    pnl_ET->hide();
    pnl_Orlan->hide();
    Prepare();
}

void TFileTypeFrm::buildGrid()
{
    grd_FileType = new TGrid(this);
    grd_FileType->setObjectName(QStringLiteral("grd_FileType"));
    grd_FileType->setViewName(QStringLiteral("tv_FileType"));
    grd_FileType->setColumns({
        TGridColumn(QStringLiteral("col_Use"), Txt(TTextId::UseFileType), TColumnKind::Check, 40),
        TGridColumn(QStringLiteral("col_Icon"), Txt(TTextId::IconColumn), TColumnKind::Text, 40),
        TGridColumn(QStringLiteral("col_Name"), QStringLiteral("扩展名"), TColumnKind::Text, 70),
        TGridColumn(QStringLiteral("col_FileType"), Txt(TTextId::FileTypeColumn), TColumnKind::Text, 90),
        TGridColumn(QStringLiteral("col_Memo"), QStringLiteral("描述"), TColumnKind::Text, 260),
        TGridColumn(QStringLiteral("col_Program"), QStringLiteral("指定程序"), TColumnKind::Text, 180),
    });
    FModel = new TFileTypeModel(this);
    // The model does not store a use change itself. It calls changeUse and flips its box only when
    // that returns true.
    FModel->SetUseChanger([this](const TFileTypeRow& row, bool used) { return changeUse(row, used); });
    grd_FileType->setModel(FModel);
    connect(grd_FileType->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The view reports indexes in filter-model order. Mapping to the source gives the
                // model row that rowExtension and the commands expect. An invalid current index
                // maps to row -1, which rowExtension turns into an empty extension.
                FCurrentRow = grd_FileType->filterModel()->mapToSource(current).row();
                showCurrent();
            });
}

QFrame* TFileTypeFrm::buildEtPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnl_ET"));
    cb_DelPrjAfterSavePla = new QCheckBox(QStringLiteral("保存排料文件后删除关联的本地打版文件 "), panel);
    cb_DelPrjAfterSavePla->setObjectName(QStringLiteral("cb_DelPrjAfterSavePla"));
    te_FileLoadDir = readOnlyEdit(QStringLiteral("te_FileLoadDir"), panel);
    te_OutputPath = readOnlyEdit(QStringLiteral("te_OutputPath"), panel);
    te_OutputExe = readOnlyEdit(QStringLiteral("te_OutputExe"), panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(cb_DelPrjAfterSavePla, 0, 0, 1, 4);
    // Each path row puts its label in column 0 and its edit in column 1. The buttons take columns
    // 2 and 3, and row 0 holds the checkbox across all four columns.
    const auto addRow = [&](int line, const QString& name, const QString& caption, QLineEdit* edit) {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(name);
        grid->addWidget(label, line, 0);
        grid->addWidget(edit, line, 1);
    };
    addRow(1, QStringLiteral("lbl_FileLoadDir"), QStringLiteral("ET打版文件排料下载目录："), te_FileLoadDir);
    addRow(2, QStringLiteral("lbl_OutputPath"), QStringLiteral("ET打版文件打印输出目录："), te_OutputPath);
    addRow(3, QStringLiteral("lbl_OutputExe"), QStringLiteral("ET打版文件打印关联程序："), te_OutputExe);
    using F = TFileTypeLocal::TFolder;
    const QString assign = Txt(TTextId::AssignProgram);
    const QString open = Txt(TTextId::OpenFolder);
    auto* setLoad = smallButton(QStringLiteral("btn_SetFileLoadDir"), assign, panel);
    auto* openLoad = smallButton(QStringLiteral("btn_OpenFileLoadDir"), open, panel);
    auto* setOutput = smallButton(QStringLiteral("btn_SetOutputPath"), assign, panel);
    auto* openOutput = smallButton(QStringLiteral("btn_OpenOutputPath"), open, panel);
    auto* setExe = smallButton(QStringLiteral("btn_SetOutputExe"), assign, panel);
    grid->addWidget(setLoad, 1, 2);
    grid->addWidget(openLoad, 1, 3);
    grid->addWidget(setOutput, 2, 2);
    grid->addWidget(openOutput, 2, 3);
    grid->addWidget(setExe, 3, 2);
    // Download and Output share ChooseFolder and OpenFolder; folderEdit maps the enum back to the
    // matching edit.
    connect(setLoad, &QPushButton::clicked, this, [this] { ChooseFolder(F::Download); });
    connect(openLoad, &QPushButton::clicked, this, [this] { OpenFolder(F::Download); });
    connect(setOutput, &QPushButton::clicked, this, [this] { ChooseFolder(F::Output); });
    connect(openOutput, &QPushButton::clicked, this, [this] { OpenFolder(F::Output); });
    connect(setExe, &QPushButton::clicked, this, &TFileTypeFrm::ChooseOutputExe);
    // Each toggle writes straight to the config, so Initialize blocks this signal while loading. A
    // failed write is only reported through notSaved, and the box keeps its new state.
    connect(cb_DelPrjAfterSavePla, &QCheckBox::toggled, this, [this](bool on) {
        if (!Context().Config().Write(FileKeys::DelPrjAfterSavePla, on))
            notSaved();
    });
    return panel;
}

QFrame* TFileTypeFrm::buildOrlanPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnl_Orlan"));
    cb_ShowCADTemplate = new QCheckBox(QStringLiteral("新建Orlan打版文件时首先弹出CAD模板库选择窗口"), panel);
    cb_ShowCADTemplate->setObjectName(QStringLiteral("cb_ShowCADTemplate"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cb_ShowCADTemplate);
    layout->addStretch();
    // Same write-on-toggle pattern as the checkbox in pnl_ET, with its own config key.
    connect(cb_ShowCADTemplate, &QCheckBox::toggled, this, [this](bool on) {
        if (!Context().Config().Write(FileKeys::ShowCADTemplateWhenCreateCADFile, on))
            notSaved();
    });
    return panel;
}

QWidget* TFileTypeFrm::buildFoot()
{
    auto* foot = new QWidget(this);
    auto* hint = new QLabel(QStringLiteral("启用/禁用文件类型后，请"), foot);
    hint->setObjectName(QStringLiteral("lbl_ReloginHint"));
    lbl_Relogin = new QLabel(Txt(TTextId::Relogin), foot);
    lbl_Relogin->setObjectName(QStringLiteral("lbl_Relogin"));
    lbl_Relogin->setStyleSheet(QStringLiteral("color: red; text-decoration: underline;"));
    lbl_Relogin->setCursor(Qt::PointingHandCursor);
    lbl_Relogin->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    img_Arrow = new QLabel(QStringLiteral("◀"), foot);
    img_Arrow->setObjectName(QStringLiteral("img_Arrow"));
    img_Arrow->setStyleSheet(QStringLiteral("color: red;"));
    cb_NoMoreShow = new QCheckBox(QStringLiteral("下次不再显示"), foot);
    cb_NoMoreShow->setObjectName(QStringLiteral("cb_NoMoreShow"));
    // The checkbox is visible only when FOptions.OpenedAtStart is set, as OfferFileTypeSetup sets
    // it.
    cb_NoMoreShow->setVisible(FOptions.OpenedAtStart);
    auto* layout = new QHBoxLayout(foot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hint);
    layout->addWidget(lbl_Relogin);
    layout->addWidget(img_Arrow);
    layout->addStretch();
    layout->addWidget(cb_NoMoreShow);
    // A label has no click signal; the link reacts to a release over it.
    lbl_Relogin->installEventFilter(this);
    // The stored key has the opposite sense to the box. Ticking it writes AlertFileTypeSetup as
    // false, and OfferFileTypeSetup then returns at once on later logins.
    connect(cb_NoMoreShow, &QCheckBox::toggled, this, [this](bool on) {
        if (!Context().Config().Write(FileKeys::AlertFileTypeSetup, !on))
            notSaved();
    });
    // Every 300 ms the arrow's right margin switches between 3 and 5 pixels so it appears to move.
    // Any value other than 3 becomes 3. The timer runs only between showEvent and hideEvent.
    FArrowTimer = new QTimer(this);
    FArrowTimer->setInterval(300);
    connect(FArrowTimer, &QTimer::timeout, this, [this] {
        const int right = img_Arrow->contentsMargins().right() == 3 ? 5 : 3;
        img_Arrow->setContentsMargins(0, 0, right, 0);
    });
    img_Arrow->setContentsMargins(0, 0, 3, 0);
    return foot;
}

void TFileTypeFrm::Initialize()
{
    // Rows are read for the logged-in user's code and FOptions.Extension; the header describes
    // that form as holding only that type. If loading fails, the error is shown and nothing else
    // is filled.
    const Result<QList<TFileTypeRow>> rows = FRepository.Rows(Context().DM().UserCode(), FOptions.Extension);
    if (!rows) {
        Context().Dialogs().error(this, rows.message());
        return;
    }
    FModel->SetRows(rows.value());
    // Icons are fetched one by one, and only for rows flagged HasIcon. A failed fetch leaves that
    // row without a picture and is not reported.
    for (int r = 0; r < FModel->Rows().size(); ++r) {
        if (!FModel->Rows().at(r).HasIcon)
            continue;
        const Result<QByteArray> icon = FRepository.Icon(FModel->Rows().at(r).Mid);
        if (icon)
            FModel->SetIcon(r, icon.value());
    }
    // This must follow SetRows, because it walks the model's rows to place a widget in each
    // program cell.
    addProgramButtons();
    const TSysConfig& config = Context().Config();
    // Signals are blocked while the boxes are set from the config, so loading does not fire the
    // toggled handlers and write the same values back.
    const QSignalBlocker b1(cb_DelPrjAfterSavePla), b2(cb_ShowCADTemplate), b3(cb_NoMoreShow);
    cb_DelPrjAfterSavePla->setChecked(config.Read(FileKeys::DelPrjAfterSavePla));
    cb_ShowCADTemplate->setChecked(config.Read(FileKeys::ShowCADTemplateWhenCreateCADFile));
    cb_NoMoreShow->setChecked(!config.Read(FileKeys::AlertFileTypeSetup));
    te_FileLoadDir->setText(config.Read(FileKeys::FileLoadDir));
    te_OutputPath->setText(config.Read(FileKeys::OutputPath));
    te_OutputExe->setText(config.Read(FileKeys::OutputExe));
    // With rows, model row 0 becomes current so the label and panels match it. With none, only a
    // warning is shown.
    if (FModel->Rows().isEmpty())
        Context().Notices().Warning(Txt(TTextId::FileTypesNotSetUp));
    else
        FocusRow(0);
}

// Puts an assign and a cancel button into the program cell of each model row. setIndexWidget hands
// each cell widget to the view, which owns it from then on.
void TFileTypeFrm::addProgramButtons()
{
    QAbstractItemView* view = grd_FileType->tableView();
    for (int r = 0; r < FModel->rowCount(); ++r) {
        auto* cell = new QWidget;
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(2, 0, 2, 0);
        line->setSpacing(4);
        auto* assign = smallButton(QStringLiteral("btn_Assign"), Txt(TTextId::AssignProgram), cell);
        auto* cancel = smallButton(QStringLiteral("btn_Cancel"), FormText(FileTypeFrmTexts::CancelProgram), cell);
        assign->setFlat(true);
        cancel->setFlat(true);
        line->addWidget(assign);
        line->addWidget(cancel);
        // The MID is captured instead of r. rowOf gives -1 once no row has that MID, and
        // rowExtension turns that into an empty extension, so the commands then do nothing.
        const QString mid = FModel->Rows().at(r).Mid;
        // Rows are found again by key: sorting moves them.
        const auto rowOf = [this, mid] {
            for (int i = 0; i < FModel->Rows().size(); ++i)
                if (FModel->Rows().at(i).Mid == mid)
                    return i;
            return -1;
        };
        connect(assign, &QPushButton::clicked, this, [this, rowOf] { AssignProgram(rowOf()); });
        connect(cancel, &QPushButton::clicked, this, [this, rowOf] { CancelProgram(rowOf()); });
        // The index is mapped from source order to filter order because the widget is set on the
        // view, which shows the filter model.
        view->setIndexWidget(grd_FileType->filterModel()->mapFromSource(FModel->index(r, TFileTypeModel::ColProgram)),
                             cell);
    }
}

// Takes a model row and makes its name cell current. It also sets FCurrentRow and refreshes
// directly, because currentRowChanged is not emitted when that row is already current.
void TFileTypeFrm::FocusRow(int row)
{
    const QModelIndex index = grd_FileType->filterModel()->mapFromSource(FModel->index(row, TFileTypeModel::ColName));
    grd_FileType->tableView()->setCurrentIndex(index);
    FCurrentRow = row;
    showCurrent();
}

QString TFileTypeFrm::rowExtension(int row) const
{
    // Gives the Name of a model row, or an empty string for -1 or any row past the end. Every
    // command treats an empty result as nothing to do.
    return row >= 0 && row < FModel->Rows().size() ? FModel->Rows().at(row).Name : QString();
}

// Example: a current ".pla" row shows its assigned program path, or nothing, plus pnl_ET. ".men"
// shows pnl_Orlan. Any other extension hides both panels.
void TFileTypeFrm::showCurrent()
{
    const QString extension = rowExtension(FCurrentRow);
    const QString program = extension.isEmpty() ? QString() : FLocal.ExePath(extension);
    lbl_ExePath->setText(program);
    lbl_ExePath->setToolTip(program);
    pnl_ET->setVisible(isOneOf(extension, {".prj", ".pla"}));
    pnl_Orlan->setVisible(isOrlan(extension));
}

bool TFileTypeFrm::changeUse(const TFileTypeRow& row, bool used)
{
    // The repository write comes first, and the model's box changes only if it succeeds. A failure
    // shows the stored message and returns false.
    const Status stored = FRepository.SetEnabled(row.Mid, Context().DM().UserCode(), used);
    if (!stored) {
        Context().Dialogs().error(this, stored.message());
        return false;
    }
    // When a type is enabled that FLocal does not report as enabled, notSaved is shown, yet true
    // is still returned because the repository accepted the change.
    if (used && !FLocal.TypeEnabled(row.Name))
        notSaved();
    // The shared type list announces every stored change, both enabling and disabling.
    emit TSysFileType::Shared().FileTypesChanged();
    return true;
}

void TFileTypeFrm::AssignProgram(int row)
{
    const QString extension = rowExtension(row);
    if (extension.isEmpty())
        return;
    if (isOrlan(extension)) {
        Context().Notices().Warning(Txt(TTextId::NoProgramNeeded));
        return;
    }
    // The file dialog opens in the folder of the program already assigned, or with no folder when
    // there is none.
    const QString current = FLocal.ExePath(extension);
    const QString program = Context().Dialogs().programFileName(
        this, Txt(TTextId::ExecutablePrograms), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
        Txt(TTextId::ExecutablePrograms));
    if (program.isEmpty())
        return;
    // A chosen file that IsProgram rejects is only warned about; nothing is stored.
    if (!TFileTypeLocal::IsProgram(program)) {
        Context().Notices().Warning(FormText(FileTypeFrmTexts::NotAProgram));
        return;
    }
    // A row without an icon takes one from the program as JPEG data. No icon in the program only
    // warns and the assignment goes on. A failed icon store stops before the program is assigned.
    if (!FModel->Rows().at(row).HasIcon) {
        const QByteArray icon = TProgramIcon::JpegOf(program);
        if (icon.isEmpty()) {
            Context().Notices().Warning(Txt(TTextId::NoIconInProgram));
        } else if (const Status stored = FRepository.SetIcon(FModel->Rows().at(row).Mid, icon); !stored) {
            Context().Dialogs().error(this, stored.message());
            return;
        } else {
            FModel->SetIcon(row, icon);
        }
    }
    if (!FLocal.AssignProgram(extension, program)) {
        notSaved();
        return;
    }
    // lbl_ExePath shows only the current row, so the label is refreshed only when that row
    // changed.
    if (row == FCurrentRow)
        showCurrent();
}

void TFileTypeFrm::CancelProgram(int row)
{
    const QString extension = rowExtension(row);
    if (extension.isEmpty())
        return;
    if (isOrlan(extension)) {
        Context().Notices().Warning(Txt(TTextId::NoProgramNeeded));
        return;
    }
    // Cancelling refuses the isOrlan types and rows with no program. It then asks, with the
    // program path on a second line; any answer but Yes leaves the program assigned.
    const QString program = FLocal.ExePath(extension);
    if (program.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoProgramAssigned));
        return;
    }
    const QString question = FormText(FileTypeFrmTexts::CancelProgramQuestion) + QLatin1Char('\n') + program;
    if (Context().Dialogs().question(this, question, QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    if (!FLocal.CancelProgram(extension)) {
        notSaved();
        return;
    }
    Context().Notices().Info(Txt(TTextId::Done));
    if (row == FCurrentRow)
        showCurrent();
}

QLineEdit* TFileTypeFrm::folderEdit(TFileTypeLocal::TFolder which) const
{
    // Any value other than Download maps to the output edit.
    return which == TFileTypeLocal::TFolder::Download ? te_FileLoadDir : te_OutputPath;
}

void TFileTypeFrm::ChooseFolder(TFileTypeLocal::TFolder which)
{
    const QString folder =
        Context().Dialogs().existingDirectory(this, Txt(TTextId::ChooseFolder), FLocal.Folder(which));
    if (folder.isEmpty())
        return;
    // SameAsOther rejects the folder with a warning and leaves the edit unchanged. NotSaved warns
    // about the config but still refreshes the edit. Stored just refreshes.
    switch (FLocal.SetFolder(which, folder)) {
    case TFileTypeLocal::TChange::SameAsOther:
        Context().Notices().Warning(Txt(TTextId::OutputFolderEqualsWorkFolder));
        return;
    case TFileTypeLocal::TChange::NotSaved:
        notSaved();
        break;
    case TFileTypeLocal::TChange::Stored:
        break;
    }
    // The edit is refilled from FLocal rather than from the chosen string, so it shows what FLocal
    // actually holds.
    folderEdit(which)->setText(FLocal.Folder(which));
}

void TFileTypeFrm::OpenFolder(TFileTypeLocal::TFolder which)
{
    const QString folder = FLocal.Folder(which);
    // An empty setting and a path that is not an existing directory get the same warning. Only an
    // existing directory reaches FOpenUrl.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Context().Notices().Warning(Txt(TTextId::OutputFolderMissing));
        return;
    }
    FOpenUrl(QUrl::fromLocalFile(folder));
}

void TFileTypeFrm::ChooseOutputExe()
{
    // Unlike AssignProgram, this writes the OutputExe config key directly rather than going
    // through FLocal, and takes no icon.
    const QString current = Context().Config().Read(FileKeys::OutputExe);
    const QString program = Context().Dialogs().programFileName(
        this, Txt(TTextId::ExecutablePrograms), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
        Txt(TTextId::ExecutablePrograms));
    if (program.isEmpty())
        return;
    if (!TFileTypeLocal::IsProgram(program)) {
        Context().Notices().Warning(FormText(FileTypeFrmTexts::NotAProgram));
        return;
    }
    if (!Context().Config().Write(FileKeys::OutputExe, program)) {
        notSaved();
        return;
    }
    // te_OutputExe changes only after a successful write.
    te_OutputExe->setText(program);
}

void TFileTypeFrm::Relogin()
{
    // Does nothing when the handler has been replaced by an empty function.
    if (FRelogin)
        FRelogin();
}

void TFileTypeFrm::notSaved()
{
    // The config file's name is shown with native separators, so the user sees which file could
    // not be written.
    ShowSaveFailure(this, QDir::toNativeSeparators(Context().Config().FileName()));
}

bool TFileTypeFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release over lbl_Relogin counts as a click and is consumed. Every other
    // event goes to the base class.
    if (watched == lbl_Relogin && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Relogin();
        return true;
    }
    return TModuleFrame::eventFilter(watched, event);
}

void TFileTypeFrm::showEvent(QShowEvent* event)
{
    TModuleFrame::showEvent(event);
    // The arrow blinks only while the form is visible.
    FArrowTimer->start();
}

void TFileTypeFrm::hideEvent(QHideEvent* event)
{
    // The timer is stopped before the base class handles the hide.
    FArrowTimer->stop();
    TModuleFrame::hideEvent(event);
}
