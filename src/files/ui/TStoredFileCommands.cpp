/*
 * Carries out the stored-file commands that hand files to outside programs: editing a record,
 * creating a new file of a kind, and opening marker or layout programs. Each command chooses its
 * path by extension (Tessel ".vsf", Orlan ".enc"/".men", drawing ".vsd", any other type by its
 * configured program). It checks that the program is present, prepares any local copy, and starts
 * the program through the seams' gateway. The constructor fills every empty dialog or lookup hook
 * with a default, but Gateway, Payloads and Watch are used without checks and must be set.
 * Failures end as a warning notice or an error box.
 */
#include "files/ui/TStoredFileCommands.h"

#include "base/AppPaths.h"
#include "base/ResourceLibrary.h"
#include "config/FileKeys.h"
#include "config/SysConfig.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "files/IProgramGateway.h"
#include "files/TEditCopy.h"
#include "files/THandOutLaunches.h"
#include "files/THandOutTexts.h"
#include "files/TLocalNames.h"
#include "files/TNewFileStore.h"
#include "files/TStoredFileRow.h"
#include "files/TWatchState.h"
#include "files/ui/TNewTesselFileFrm.h"
#include "files/ui/TOpenMarkFrm.h"
#include "lang/Texts.h"
#include "lists/ISheetCreator.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {
QString with(const TFormText& text, const QString& value)
{
    return FormText(text).replace(QLatin1String("%s"), value);
}

void warn(TModuleContext& context, const QString& text)
{
    context.Notices().Warning(text);
}

bool isOrlan(const QString& extension)
{
    return extension == QLatin1String(".enc") || extension == QLatin1String(".men");
}

bool isDrawingKind(const QString& hint)
{
    return hint == QLatin1String("Spec") || hint == QLatin1String("WorkUp");
}
} // namespace

TStoredFileCommands::TStoredFileCommands(TStoredFileSeams seams) : FSeams(std::move(seams))
{
    if (!FSeams.AskExePath)
        FSeams.AskExePath = [](TModuleContext& context, QWidget*, const QString& extension) {
            const QString program = FileKeys::ReadExePath(context.Config(), extension);
            if (HandOutLaunch::IsProgram(program))
                return program;
            warn(context, with(HandOutTexts::NoProgram, extension));
            return QString();
        };
    if (!FSeams.ChooseTemplates)
        FSeams.ChooseTemplates = [](TModuleContext&, QWidget*) { return std::optional<QStringList>(); };
    if (!FSeams.DownloadPatternFiles)
        FSeams.DownloadPatternFiles = [](TModuleContext& context, QWidget*) {
            warn(context, FormText(HandOutTexts::ModuleMissing));
        };
    if (!FSeams.AskTesselName)
        FSeams.AskTesselName = [](TModuleContext& context, QWidget* parent) -> std::optional<QString> {
            TNewTesselFileFrm form(context, parent);
            if (form.exec() != QDialog::Accepted)
                return std::nullopt;
            return form.FileName();
        };
    if (!FSeams.RunOpenMarkFrm)
        FSeams.RunOpenMarkFrm = [](TOpenMarkFrm& form) { form.exec(); };
    if (!FSeams.OpenDocument)
        FSeams.OpenDocument = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    if (!FSeams.EmptyTesselFile)
        FSeams.EmptyTesselFile = [] {
            // Reads the empty Tessel file from the main resource library; empty bytes mean it is
            // not there.
            return TResourceLibrary::readFrom(TResourceLibrary::mainLibraryPath(), QStringLiteral("EmptyTesselFile"));
        };
}

bool TStoredFileCommands::launch(TModuleContext& context, QWidget* parent, const TProgramLaunch& launch) const
{
    // Every start goes through the gateway. A failure shows the gateway's message inside the
    // start-failed text. The return value tells callers whether to take follow-up steps such as
    // showing the sheet viewer.
    const Result<IProgramGateway::TDelivery> delivered = FSeams.Gateway->Launch(launch);
    if (!delivered) {
        context.Dialogs().error(parent, with(HandOutTexts::StartFailed, delivered.message()));
        return false;
    }
    return true;
}

bool TStoredFileCommands::launchOrlan(TModuleContext& context, QWidget* parent, const QString& command,
                                      const QString& arguments, const QString& extension) const
{
    // The extension selects the Orlan program. If it is absent, the warning names the marker or
    // the CAD program to match; the command text is built only for a program that is present.
    const HandOutLaunch::TOrlanProgram program = HandOutLaunch::OrlanProgramFor(extension);
    if (!HandOutLaunch::IsProgram(HandOutLaunch::OrlanProgramPath(program))) {
        warn(context, FormText(program == HandOutLaunch::TOrlanProgram::Marker ? HandOutTexts::OrlanMarkMissing
                                                                                : HandOutTexts::OrlanCadMissing));
        return false;
    }
    return launch(context, parent, HandOutLaunch::Orlan(program, FSeams.Payloads->OrlanText(command, arguments)));
}

bool TStoredFileCommands::openDrawingProgram(TModuleContext& context, QWidget* parent, const QString& program,
                                             const TDrawingRequest& request) const
{
    // The program is checked before its fields are built, so nothing is started with a path that
    // is not a program.
    if (!HandOutLaunch::IsProgram(program)) {
        warn(context, FormText(HandOutTexts::DrawingMissing));
        return false;
    }
    return launch(context, parent, HandOutLaunch::Drawing(program, FSeams.Payloads->DrawingFields(request)));
}

void TStoredFileCommands::ShowSheetViewer(TModuleContext& context, QWidget* parent, const QString& sheetMid)
{
    showSheetViewer(context, parent, sheetMid);
}

void TStoredFileCommands::showSheetViewer(TModuleContext& context, QWidget* parent, const QString& sheetMid) const
{
    // Unlike most checks here, a missing viewer shows a warning box on the parent rather than a
    // notice.
    if (!HandOutLaunch::IsProgram(HandOutLaunch::SheetViewerPath())) {
        context.Dialogs().warning(parent, FormText(HandOutTexts::SheetViewerMissing));
        return;
    }
    launch(context, parent, HandOutLaunch::SheetViewer(sheetMid));
}

void TStoredFileCommands::showSheetViewerIfSynchronised(TModuleContext& context, QWidget* parent,
                                                        const QString& sheetMid) const
{
    // The viewer is shown only when a sheet is given and the config option is on; an empty sheet
    // mid skips even the config read.
    if (!sheetMid.isEmpty() && context.Config().Read(FileKeys::SyncShowTemplateInfo))
        showSheetViewer(context, parent, sheetMid);
}

// ---- editing -------------------------------------------------------------------------

void TStoredFileCommands::EditStoredFile(TModuleContext& context, QWidget* parent, const QStringList& selectedMids,
                                         bool designMode, bool asTemplate)
{
    // Exactly one record is needed: none gives the no-record warning, and two or more give the
    // only-one warning.
    if (selectedMids.isEmpty()) {
        warn(context, Txt(TTextId::NoRecord));
        return;
    }
    if (selectedMids.size() > 1) {
        warn(context, FormText(HandOutTexts::OnlyOneRecord));
        return;
    }
    const TDMSystem& dm = context.DM();
    const Result<std::optional<TStoredFileRow>> read = TStoredFileRow::Read(dm.Data(), selectedMids.first());
    // A read failure shows an error box with its message, while a row that no longer exists gives
    // a warning.
    if (!read) {
        context.Dialogs().error(parent, read.message());
        return;
    }
    if (!read.value()) {
        warn(context, Txt(TTextId::RecordVanished));
        return;
    }
    const TStoredFileRow& row = *read.value();
    // CheckEdit decides from the row, the user's code, name and right, and the mode. An allowed
    // verdict may still carry a text, which is shown as information before editing goes on.
    const TEditVerdict verdict = CheckEdit(row, {dm.UserCode(), dm.UserName(), dm.UserRight(), designMode});
    if (!verdict.Allowed) {
        warn(context, verdict.Text);
        return;
    }
    if (!verdict.Text.isEmpty())
        context.Dialogs().information(parent, verdict.Text);

    // The copy is made only after the Tessel program is found, so a missing program creates no
    // local copy. The launch flag is true here and false for a new file.
    if (row.Extension == QLatin1String(".vsf")) {
        if (!HandOutLaunch::IsProgram(HandOutLaunch::TesselPath())) {
            warn(context, FormText(HandOutTexts::TesselMissing));
            return;
        }
        const Result<TEditCopy> copy = MaterializeForEdit(dm, *FSeams.Watch, row.Mid, row.FileName);
        if (!copy) {
            warn(context, copy.message());
            return;
        }
        launch(context, parent, HandOutLaunch::Tessel(copy->Path, true));
    } else if (isOrlan(row.Extension)) {
        // The sheet viewer follows only when the Orlan start succeeded.
        if (launchOrlan(context, parent, QStringLiteral("Edit"), OrlanEditArguments(row, asTemplate), row.Extension))
            showSheetViewerIfSynchronised(context, parent, row.OwnerMid);
    } else if (row.Extension == QLatin1String(".vsd")) {
        // Design mode uses the user's configured program with the fixed "ProductStyle" role and no
        // owner. Otherwise the built-in drawing program gets the row's own role and owner; the
        // last field follows designMode.
        if (designMode) {
            const QString program = FSeams.AskExePath(context, parent, row.Extension);
            if (!program.isEmpty())
                openDrawingProgram(context, parent, program,
                                   {row.Mid, QStringLiteral("ProductStyle"), QString(), true});
        } else {
            openDrawingProgram(context, parent, HandOutLaunch::DrawingProgramPath(),
                               {row.Mid, row.Role, row.OwnerMid, false});
        }
    } else {
        // Any other extension is copied out and opened by its configured program or by the
        // desktop.
        editOnDisk(context, parent, row);
    }
}

void TStoredFileCommands::editOnDisk(TModuleContext& context, QWidget* parent, const TStoredFileRow& row) const
{
    const Result<TEditCopy> copy = MaterializeForEdit(context.DM(), *FSeams.Watch, row.Mid, row.FileName);
    if (!copy) {
        warn(context, copy.message());
        return;
    }
    // The category is compared ignoring case, so "pattern" also triggers the sheet viewer, and
    // that happens before the program starts.
    if (row.Category.compare(QLatin1String("Pattern"), Qt::CaseInsensitive) == 0)
        showSheetViewerIfSynchronised(context, parent, row.OwnerMid);
    // An assigned program edits the copy; without one only a document goes to the
    // desktop's handler.
    const QString program = FileKeys::ReadExePath(context.Config(), row.Extension);
    if (HandOutLaunch::IsProgram(program)) {
        TProgramLaunch start = HandOutLaunch::Program(program, {copy->Path});
        start.Maximized = true;
        launch(context, parent, start);
        return;
    }
    // With no configured program, the document-open policy decides whether the desktop handler may
    // get the copy. A refusal names the stored file name, while a failed open names the copy's
    // path.
    if (!TNewFileStore(context.DM().Context()).DocumentOpenPolicy().MayOpen(copy->Path)) {
        warn(context, with(HandOutTexts::NotADocument, row.FileName));
        return;
    }
    if (!FSeams.OpenDocument(copy->Path))
        context.Dialogs().error(parent, with(HandOutTexts::StartFailed, copy->Path));
}

// ---- new files -----------------------------------------------------------------------

QString TStoredFileCommands::NewStoredFile(TModuleContext& context, QWidget* parent, const QString& extensionOrKind,
                                           const QString& sheetMid, bool designMode)
{
    // "Spec" and "WorkUp" map to ".vsd" (this kind test is case-sensitive). Anything else is
    // lower-cased, so ".ENC" is handled as ".enc".
    const QString extension = isDrawingKind(extensionOrKind) ? QStringLiteral(".vsd") : extensionOrKind.toLower();
    if (isOrlan(extension))
        return newOrlanFile(context, parent, extension, sheetMid);
    if (extension == QLatin1String(".vsf"))
        return newTesselFile(context, parent);
    if (extension == QLatin1String(".vsd")) {
        // Outside design mode a new drawing goes through a sheet choice. In design mode only the
        // program starts, with the fixed "NewProductStylePic" request, and no record is made, so
        // "" is returned.
        if (!designMode)
            return newDrawings(context, parent);
        const QString program = FSeams.AskExePath(context, parent, extension);
        if (!program.isEmpty())
            openDrawingProgram(context, parent, program,
                               {QStringLiteral("NewProductStylePic"), QStringLiteral("ProductStyle"), QString(), true});
        return QString();
    }
    // ".pla" goes to the pattern download hook; the default hook only warns that the module is
    // missing.
    if (extension == QLatin1String(".pla")) {
        FSeams.DownloadPatternFiles(context, parent);
        return QString();
    }
    // Any other type just starts its program with no file. Only the Tessel path and the non-design
    // drawing path return a mid.
    const QString program = FSeams.AskExePath(context, parent, extension);
    if (!program.isEmpty())
        launch(context, parent, HandOutLaunch::Program(program));
    return QString();
}

QString TStoredFileCommands::newOrlanFile(TModuleContext& context, QWidget* parent, const QString& extension,
                                          const QString& sheetMid) const
{
    // Templates come from the sheet when one is given. Without a sheet, only a new ".enc" may ask,
    // and only with the template right and the config option on.
    QStringList templates;
    if (!sheetMid.isEmpty()) {
        const Result<QStringList> chosen = TNewFileStore(context.DM().Context()).ChosenTemplates(sheetMid);
        if (!chosen) {
            context.Dialogs().error(parent, chosen.message());
            return QString();
        }
        templates = chosen.value();
    } else if (extension == QLatin1String(".enc") &&
               TRights{context.DM().UserRight(), 0, false}.Has(TFunctionRight::TemplateViewUse) &&
               context.Config().Read(FileKeys::ShowCADTemplateWhenCreateCADFile)) {
        if (const std::optional<QStringList> chosen = FSeams.ChooseTemplates(context, parent))
            templates = *chosen;
    }
    // The arguments are the sheet mid followed by the template mids, all joined by commas. Sheet
    // "S1" with templates "T1","T2" gives "S1,T1,T2"; no sheet gives ",T1,T2"; neither gives "".
    QString arguments = sheetMid;
    if (!templates.isEmpty())
        arguments += QLatin1Char(',') + templates.join(QLatin1Char(','));
    if (launchOrlan(context, parent, QStringLiteral("New"), arguments, extension))
        showSheetViewerIfSynchronised(context, parent, sheetMid);
    // Returns "" even after a successful start, because no record is created here.
    return QString();
}

QByteArray TStoredFileCommands::emptyTesselFile(TModuleContext& context) const
{
    const QString path = AppPaths::path(InstallPath::EmptyTesselFile);
    QFile existing(path);
    // A file already at the install path wins; the resource library is only the fallback.
    if (existing.open(QIODevice::ReadOnly))
        return existing.readAll();
    const QByteArray content = FSeams.EmptyTesselFile();
    if (content.isEmpty()) {
        warn(context, FormText(HandOutTexts::TesselTemplateMissing));
        return QByteArray();
    }
    QSaveFile file(path);
    // QSaveFile discards an uncommitted write, so a failed or short write leaves no partial file
    // at the path.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        file.commit(); // kept for the next time; this time the bytes are at hand anyway
    return content;
}

QString TStoredFileCommands::newTesselFile(TModuleContext& context, QWidget* parent) const
{
    if (!HandOutLaunch::IsProgram(HandOutLaunch::TesselPath())) {
        warn(context, FormText(HandOutTexts::TesselMissing));
        return QString();
    }
    // The order is program check, template bytes, then the name question, so the user is not asked
    // for a name when the file cannot be made.
    const QByteArray content = emptyTesselFile(context);
    if (content.isEmpty())
        return QString();
    const std::optional<QString> name = FSeams.AskTesselName(context, parent);
    if (!name)
        return QString();
    // Cancel (nullopt) ends silently. The default dialog trims the name, so a name of only spaces
    // arrives as "" and is refused here.
    if (name->isEmpty()) {
        warn(context, FormText(HandOutTexts::TesselNameEmpty));
        return QString();
    }
    const QString fileName = *name + QStringLiteral(".vsf");
    // The check sees the full name with its ".vsf" suffix.
    if (!TLocalNames::IsPlainFileName(fileName)) {
        warn(context, with(HandOutTexts::NameRefused, fileName));
        return QString();
    }
    const Result<QString> mid = TNewFileStore(context.DM().Context()).InsertTesselFile(fileName, content);
    // A taken name gives a warning naming the file; any other insert failure gives an error box.
    if (mid.is(TNewFileError::NameTaken)) {
        warn(context, with(HandOutTexts::NameTaken, fileName));
        return QString();
    }
    if (!mid) {
        context.Dialogs().error(parent, mid.message());
        return QString();
    }
    // The copy is filled from the bytes just stored, captured by value, not read back from the
    // store.
    const Result<TEditCopy> copy =
        EditCopy::HandOut(*FSeams.Watch, AppPaths::path(InstallPath::EditingFiles), fileName, mid.value(),
                          [content] { return Result<TStoredContent>(TStoredContent{content, {}, {}, false, {}}); });
    if (!copy) {
        context.Dialogs().error(parent, copy.message());
        // The record already exists when the copy fails, so its mid is still returned even though
        // no program starts.
        return mid.value();
    }
    launch(context, parent, HandOutLaunch::Tessel(copy->Path, false));
    return mid.value();
}

QString TStoredFileCommands::newDrawings(TModuleContext& context, QWidget* parent) const
{
    // Without the sheet-creator service, the module-missing warning is shown.
    ISheetCreator* creator = context.Services().Find<ISheetCreator>();
    if (!creator) {
        warn(context, FormText(HandOutTexts::ModuleMissing));
        return QString();
    }
    const Result<TSheetChoice> choice = creator->ChooseOrCreateSheet(context, parent, true);
    if (!choice) {
        context.Dialogs().error(parent, choice.message());
        return QString();
    }
    const QString sheet = choice->SheetKey;
    // An empty sheet key in a successful result means the user chose nothing, so nothing is made.
    if (sheet.isEmpty())
        return QString();
    const TNewFileStore store(context.DM().Context());
    QString made;
    QString existing;
    QString role;
    // Empty parts and kinds other than "Spec" and "WorkUp" are skipped: "Spec;;Other;WorkUp"
    // handles Spec, then WorkUp.
    for (const QString& kind : choice->DrawingKinds.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!isDrawingKind(kind))
            continue;
        const QString caption =
            FormText(kind == QLatin1String("Spec") ? HandOutTexts::SpecDrawing : HandOutTexts::WorkUpDrawing);
        QStringList old;
        // A sheet that was just created has no drawings, so only an existing sheet is queried.
        if (!choice->Created) {
            const Result<QStringList> drawings = store.DrawingsOf(sheet, kind);
            if (!drawings) {
                context.Dialogs().error(parent, drawings.message());
                return made;
            }
            old = drawings.value();
        }
        // Declining keeps the old drawings. The last old one becomes the fallback to open, but
        // only while nothing has been made yet.
        if (!old.isEmpty() &&
            context.Dialogs().question(parent, with(HandOutTexts::OverwriteDrawing, caption),
                                       QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes) {
            if (made.isEmpty()) {
                existing = old.last();
                role = kind;
            }
            continue;
        }
        // The old list goes with the create only after the user agreed to overwrite it.
        const Result<QString> mid = store.CreateDrawing(sheet, kind, caption, old);
        if (!mid) {
            context.Dialogs().error(parent, mid.message());
            // On failure, the mid of any drawing already made is returned, and nothing is opened.
            return made;
        }
        // When both kinds are created, the later one in the list is the one opened and returned.
        made = mid.value();
        role = kind;
    }
    // A drawing that was made wins over a kept one. Spec declined and WorkUp created opens the new
    // WorkUp drawing; both declined opens the last of WorkUp's old drawings with role WorkUp.
    const QString target = made.isEmpty() ? existing : made;
    if (!target.isEmpty())
        openDrawingProgram(context, parent, HandOutLaunch::DrawingProgramPath(), {target, role, sheet, false});
    // Only a newly made mid is returned; opening a kept drawing returns "".
    return made;
}

// ---- marker programs -----------------------------------------------------------------

void TStoredFileCommands::OpenWithMarker(TModuleContext& context, QWidget* parent, const QStringList& mids)
{
    if (mids.isEmpty()) {
        warn(context, Txt(TTextId::NoPatternFileChosen));
        return;
    }
    const QString marker = QStringLiteral(".men");
    // Opening needs the ".men" type enabled: a failed lookup gives an error box, and a disabled
    // type gives a warning naming ".men".
    const Result<bool> enabled = TNewFileStore(context.DM().Context()).IsTypeEnabled(marker);
    if (!enabled) {
        context.Dialogs().error(parent, enabled.message());
        return;
    }
    if (!enabled.value()) {
        warn(context, with(HandOutTexts::TypeNotEnabled, marker));
        return;
    }
    // All chosen mids go, joined by commas, as the arguments of "OpenDrawWithMark".
    launchOrlan(context, parent, QStringLiteral("OpenDrawWithMark"), mids.join(QLatin1Char(',')), marker);
}

void TStoredFileCommands::OpenMarkerProgram(TModuleContext& context, QWidget* parent)
{
    const Result<QStringList> types = TNewFileStore(context.DM().Context()).EnabledLayoutTypes();
    if (!types) {
        context.Dialogs().error(parent, types.message());
        return;
    }
    if (types->isEmpty()) {
        warn(context, FormText(HandOutTexts::NoLayoutTypes));
        return;
    }
    // A single enabled type skips the dialog and goes straight to that type's program; several
    // types get one tile each.
    if (types->size() == 1) {
        const QString program = FSeams.AskExePath(context, parent, types->first());
        if (!program.isEmpty())
            launch(context, parent, HandOutLaunch::Program(program));
        return;
    }
    // The callback needs the dialog as the parent of its questions, but the dialog does not exist
    // when the callback is built. So the lambda captures this pointer by reference, and it is set
    // right after construction, before the dialog runs.
    TOpenMarkFrm* form = nullptr;
    TOpenMarkFrm dialog(
        context, types.value(),
        [this, &context, &form](const QString& extension) { return startLayoutProgram(context, form, extension); },
        parent);
    form = &dialog;
    FSeams.RunOpenMarkFrm(dialog);
}

bool TStoredFileCommands::startLayoutProgram(TModuleContext& context, QWidget* parent,
                                             const QString& extension) const
{
    QString program = FileKeys::ReadExePath(context.Config(), extension);
    // If no runnable program is configured, the user is warned and then picks one. Cancel or a
    // file that is not a program returns false, which keeps the tile dialog open.
    if (!HandOutLaunch::IsProgram(program)) {
        context.Dialogs().warning(parent, with(HandOutTexts::NoProgram, extension));
        const QString filter = FormText(HandOutTexts::ProgramFilter);
        const QString chosen =
            context.Dialogs().openFileName(parent, filter, QString(), filter + QStringLiteral(" (*)"));
        if (chosen.isEmpty())
            return false;
        if (!HandOutLaunch::IsProgram(chosen)) {
            warn(context, with(HandOutTexts::NotAProgram, chosen));
            return false;
        }
        // The absolute path is saved for the extension, so the next start finds it without asking.
        program = QFileInfo(chosen).absoluteFilePath();
        FileKeys::WriteExePath(context.Config(), extension, program);
        // Files the program writes beside itself are not the user's saves.
        QStringList excluded = FileKeys::ReadExcludePaths(context.Config());
        const QString folder = QFileInfo(program).absolutePath();
        // The folder is added to the exclude paths once; a folder already listed is not added
        // again.
        if (!excluded.contains(folder)) {
            excluded << folder;
            FileKeys::WriteExcludePaths(context.Config(), excluded);
        }
    }
    return launch(context, parent, HandOutLaunch::Program(program));
}
