/*
 * Owns what a logged-in session needs to hand stored files to external programs: a hand-over
 * server, a program gateway on it, payloads built from the session's login, a per-user watch
 * state, and the stored-file commands built on these. Start builds them in that order and Stop
 * tears them down in reverse. Each public command forwards to TStoredFileCommands, or does nothing
 * (or fails as not logged in) when the session is not started. Hold and Release are paired per
 * folder and holder.
 */
#include "files/ui/TFilesSession.h"

#include "config/CoreKeys.h"
#include "db/TDMSystem.h"
#include "files/ProgramKeys.h"
#include "files/TDrawingFields.h"
#include "files/THandOutLaunches.h"
#include "files/TNewFileStore.h"
#include "files/TOrlanParameters.h"
#include "files/TProgramGateway.h"
#include "files/TProgramLogin.h"
#include "files/TWatchState.h"
#include "files/ui/AskFileTypeExePath.h"
#include "files/ui/TStoreCommands.h"
#include "files/ui/TStoredFileCommands.h"
#include "modulekit/TModuleContext.h"
#include "platform/LocalFrame.h"
#include "platform/THandOverServer.h"
#include "base/AppPaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {
// The secrets handed to the Orlan programs and the drawing program, made from the
// session's login when a program is started.
class TSessionPayloads : public IHandOverPayloads
{
public:
    explicit TSessionPayloads(TModuleContext& context) : FContext(context) {}

    // An unknown command word falls back to View. Arguments are split on commas, so "a,b" gives
    // two entries and an empty string gives one empty entry. The result is built with a key read
    // from the config and wrapped by TLocalFrame.
    QByteArray OrlanText(const QString& command, const QString& arguments) const override
    {
        TOrlanParameters parameters;
        parameters.Login = TProgramLogin::Of(FContext.DM().Session());
        parameters.Command = TOrlanParameters::CommandOfWord(command).value_or(TOrlanCommand::View);
        parameters.Arguments = arguments.split(QLatin1Char(','));
        return TLocalFrame::TextPayload(parameters.Build(ProgramKeys::ReadCadHandOverKey(FContext.Config())), true);
    }

    // Uses the same wrapping as OrlanText, but with a different config key and the request's
    // drawing, role and owner fields.
    QByteArray DrawingFields(const TDrawingRequest& request) const override
    {
        TDrawingFields fields;
        fields.DrawingMid = request.DrawingMid;
        fields.Login = TProgramLogin::Of(FContext.DM().Session());
        fields.Role = request.Role;
        fields.OwnerMid = request.OwnerMid;
        return TLocalFrame::TextPayload(fields.Build(CoreKeys::ReadConfigWord(FContext.Config())), true);
    }

private:
    TModuleContext& FContext;
};

// The shared failure for calls made before Start or after Stop, when FContext is null.
Status notStarted()
{
    return Status::failure(1, QStringLiteral("not logged in"));
}
} // namespace

TFilesSession::TFilesSession() = default;
TFilesSession::~TFilesSession() = default;

Status TFilesSession::Start(TModuleContext& context)
{
    // Stop runs first, so a repeated login releases the previous session's objects before new ones
    // are made.
    Stop();
    FContext = &context;
    FHandOver = std::make_unique<THandOverServer>();
    // The listen result is returned at the end. A failed listen still builds the gateway and
    // commands.
    const Status listening = FHandOver->Listen();
    FGateway = std::make_unique<TProgramGateway>(*FHandOver, AppPaths::installDir());
    FPayloads = std::make_unique<TSessionPayloads>(context);
    // The watch state file is chosen by the current user's code.
    FWatch = std::make_unique<TWatchState>(TWatchState::StateFileFor(context.DM().UserCode()));

    TStoredFileSeams seams;
    seams.Gateway = FGateway.get();
    seams.Payloads = FPayloads.get();
    seams.Watch = FWatch.get();
    // A failed or cancelled question becomes an empty string for the commands.
    seams.AskExePath = [](TModuleContext& c, QWidget* parent, const QString& extension) {
        const Result<QString> program = AskFileTypeExePath(c, parent, extension);
        return program ? program.value() : QString();
    };
    FCommands = std::make_unique<TStoredFileCommands>(seams);
    return listening;
}

void TFilesSession::Stop()
{
    // Teardown runs in reverse of Start. The commands go first because they hold raw pointers to
    // the gateway, payloads and watch state, and the holds are dropped before the watch state.
    FCommands.reset();
    FHolders.clear();
    FWatch.reset();
    FPayloads.reset();
    FGateway.reset();
    FHandOver.reset();
    FContext = nullptr;
}

void TFilesSession::EditStoredFile(TModuleContext& context, QWidget* parent, const QStringList& selectedMids,
                                   bool designMode, bool asTemplate)
{
    // Each command does nothing before Start or after Stop; NewStoredFile then returns an empty
    // string.
    if (FCommands)
        FCommands->EditStoredFile(context, parent, selectedMids, designMode, asTemplate);
}

QString TFilesSession::NewStoredFile(TModuleContext& context, QWidget* parent, const QString& extensionOrKind,
                                     const QString& sheetMid, bool designMode)
{
    return FCommands ? FCommands->NewStoredFile(context, parent, extensionOrKind, sheetMid, designMode) : QString();
}

void TFilesSession::OpenWithMarker(TModuleContext& context, QWidget* parent, const QStringList& mids)
{
    if (FCommands)
        FCommands->OpenWithMarker(context, parent, mids);
}

void TFilesSession::OpenMarkerProgram(TModuleContext& context, QWidget* parent)
{
    if (FCommands)
        FCommands->OpenMarkerProgram(context, parent);
}

void TFilesSession::ShowSheetViewer(TModuleContext& context, QWidget* parent, const QString& sheetMid)
{
    if (FCommands)
        FCommands->ShowSheetViewer(context, parent, sheetMid);
}

Status TFilesSession::OpenDocument(const QString& path)
{
    if (!FContext)
        return notStarted();
    // Only paths the store's open policy allows reach the desktop handler. A refused path and a
    // missing handler give different messages.
    if (!TNewFileStore(FContext->DM().Context()).DocumentOpenPolicy().MayOpen(path))
        return Status::failure(1, QStringLiteral("not a document: %1").arg(path));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return Status::failure(1, QStringLiteral("no program opens %1").arg(path));
    return {};
}

Status TFilesSession::ViewInOrlan(const QString& fileMid)
{
    // Both the context and the gateway are required. FPayloads is made in the same Start, so it
    // exists whenever FGateway does.
    if (!FContext || !FGateway)
        return notStarted();
    const TProgramLaunch launch = HandOutLaunch::Orlan(HandOutLaunch::TOrlanProgram::PatternCad,
                                                       FPayloads->OrlanText(QStringLiteral("View"), fileMid));
    return Status::from(FGateway->Launch(launch));
}

void TFilesSession::Hold(const QString& folder, const QString& holder)
{
    // A repeated Hold for the same folder and holder is ignored. A Release without a matching Hold
    // does nothing. The watch state therefore sees at most one hold per pair.
    if (FWatch && !FHolders.contains({folder, holder}))
        FHolders.insert({folder, holder}, FWatch->Hold(folder));
}

void TFilesSession::Release(const QString& folder, const QString& holder)
{
    if (FWatch && FHolders.contains({folder, holder}))
        FWatch->Release(FHolders.take({folder, holder}));
}

Status TFilesSession::ReplacePreview(const QString& fileMid, const QByteArray& preview, const QByteArray& thumbnail)
{
    if (!FContext)
        return notStarted();
    // The questions use the active window as their parent, and a false result becomes a failure
    // with an empty message.
    if (!ReplacePreviewWithQuestions(*FContext, QApplication::activeWindow(), fileMid, preview, thumbnail))
        return Status::failure(1, QString()); // answered or reported by the questions themselves
    return {};
}
