/*
 * Takes a screenshot with an external grab program and stores it according to its kind.
 * TakeScreenshot creates the tool only when the program is executable; the tool parents itself to
 * the widget and deletes itself at the end. The steps run in this order: the constructor clears
 * the clipboard and may minimise the window, StartProcess runs after a timer, ProcessEnded reads
 * the scratch file (else the clipboard) and makes a JPEG with a thumbnail, Store hands them on by
 * kind, and Finish restores the window and emits finished.
 */
#include "pictures/ui/TScreenshotTool.h"

#include "base/AppPaths.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/IPreviewReplacer.h"
#include "pictures/PictureImaging.h"
#include "pictures/ui/ISnapshotDialog.h"
#include "pictures/ui/PictureCommands.h"
#include "pictures/ui/PicturesTexts.h"
#include "widgets/IUserDialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace {
// How long the minimised window gets to leave the screen before the tool grabs it.
constexpr int MinimiseSettleMs = 300;
} // namespace

QString TScreenshotTool::ProgramPath()
{
    return AppPaths::path(InstallPath::OtherPrograms + QStringLiteral("/ScreenGrab"));
}

QStringList& TScreenshotTool::ExtraArguments()
{
    // One list shared by every tool in the process, placed before "--out".
    static QStringList arguments;
    return arguments;
}

TScreenshotTool* TScreenshotTool::TakeScreenshot(TModuleContext& context, QWidget* parent, const QString& ownerMid,
                                                 TScreenshotKind kind, bool minimise)
{
    if (!QFileInfo(ProgramPath()).isExecutable()) {
        context.Notices().Warning(Txt(TTextId::ScreenshotToolMissing));
        return nullptr;
    }
    return new TScreenshotTool(context, parent, ownerMid, kind, minimise);
}

TScreenshotTool::TScreenshotTool(TModuleContext& context, QWidget* parent, QString ownerMid, TScreenshotKind kind,
                                 bool minimise)
    : QObject(parent), FContext(context), FParent(parent), FOwnerMid(std::move(ownerMid)), FKind(kind),
      FMinimise(minimise && parent)
{
    // Cleared so that the clipboard fallback in CapturedPicture only finds an image the grab
    // program put there.
    QGuiApplication::clipboard()->clear();
    connect(&FProcess, &QProcess::finished, this, [this] { ProcessEnded(true); });
    // Only FailedToStart is handled here: after a crash QProcess also emits finished, and handling
    // both would finish twice.
    connect(&FProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ProcessEnded(false);
    });
    if (FMinimise) {
        FWindowState = FParent->window()->windowState();
        FParent->window()->showMinimized();
        // Even without minimising, the start waits for the event loop, so the caller receives the
        // tool and can connect to finished before anything can end.
        QTimer::singleShot(MinimiseSettleMs, this, &TScreenshotTool::StartProcess);
    } else {
        QTimer::singleShot(0, this, &TScreenshotTool::StartProcess);
    }
}

void TScreenshotTool::StartProcess()
{
    // The picture's file lives in a folder only this user can enter (0700), removed afterwards.
    if (!FScratch.isValid()) {
        ProcessEnded(false);
        return;
    }
    FProcess.setProgram(ProgramPath());
    FProcess.setArguments(ExtraArguments() + QStringList{QStringLiteral("--out"), FScratch.filePath("grab.png")});
    FProcess.setProcessChannelMode(QProcess::ForwardedChannels);
    FProcess.start();
}

void TScreenshotTool::ProcessEnded(bool started)
{
    // A normal exit with any exit code goes on to look for the picture; only a crash or a failed
    // start is reported as a tool failure.
    if (!started || FProcess.exitStatus() != QProcess::NormalExit) {
        FContext.Notices().Warning(Txt(TTextId::ScreenshotToolFailed));
        Finish(false);
        return;
    }
    const QByteArray picture = CapturedPicture();
    if (picture.isEmpty()) {
        FContext.Notices().Warning(Txt(TTextId::UnknownFileFormat));
        Finish(false);
        return;
    }
    const Result<QByteArray> jpeg = PictureImaging::ConvertToJpeg(picture);
    // The thumbnail is made from the JPEG; when the conversion fails, its failure is copied so the
    // check below covers both.
    const Result<QByteArray> thumbnail = jpeg ? PictureImaging::MakeThumbnail(jpeg.value()) : jpeg;
    if (!jpeg || !thumbnail) {
        FContext.Notices().Warning(Txt(TTextId::ScreenshotSaveFailed));
        Finish(false);
        return;
    }
    Finish(Store(jpeg.value(), thumbnail.value()));
}

QByteArray TScreenshotTool::CapturedPicture() const
{
    QFile file(FScratch.filePath("grab.png"));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // A file that exists but does not decode falls through to the clipboard.
        if (!QImage::fromData(bytes).isNull())
            return bytes;
    }
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The clipboard image is encoded as PNG, so both sources give encoded bytes for ConvertToJpeg.
    image.save(&buffer, "PNG");
    return bytes;
}

bool TScreenshotTool::Store(const QByteArray& jpeg, const QByteArray& thumbnail)
{
    QWidget* parent = FParent;
    const TScreenshotStore store(FContext.DM().Context());
    Status stored;
    // A missing FilePreview or SnapshotDialog service gives a warning and false. A snapshot dialog
    // counts as stored once it opens, with no Done notice; the Result-returning store calls keep
    // only their status.
    switch (FKind) {
    case TScreenshotKind::FilePreview: {
        IPreviewReplacer* replacer = FContext.Services().Find<IPreviewReplacer>();
        if (!replacer) {
            FContext.Notices().Warning(FormText(PicturesTexts::ModuleMissing));
            return false;
        }
        stored = replacer->ReplacePreview(FOwnerMid, jpeg, thumbnail);
        break;
    }
    case TScreenshotKind::SnapshotDialog: {
        ISnapshotDialog* dialog = FContext.Services().Find<ISnapshotDialog>();
        if (!dialog) {
            FContext.Notices().Warning(FormText(PicturesTexts::ModuleMissing));
            return false;
        }
        dialog->Open(FContext, parent, jpeg, thumbnail, FOwnerMid);
        return true;
    }
    case TScreenshotKind::TemplateThumbnail:
        stored = store.SetTemplateThumbnail(FOwnerMid, thumbnail);
        break;
    case TScreenshotKind::DesignElement:
        stored = Status::from(store.AddDesignElement(FOwnerMid, jpeg, thumbnail));
        break;
    case TScreenshotKind::Annotation:
        stored = Status::from(store.AddAnnotation(FOwnerMid, jpeg, thumbnail));
        break;
    }
    if (!stored) {
        // A replacer's failure without a message was answered or reported by its own questions.
        if (!stored.message().isEmpty())
            FContext.Dialogs().error(parent, PictureCommands::FailureText(stored.code(), stored.message()));
        return false;
    }
    if (FKind != TScreenshotKind::FilePreview)
        FContext.Notices().Info(Txt(TTextId::Done));
    return true;
}

void TScreenshotTool::Finish(bool stored)
{
    // The window returns to its state before minimising, with the minimised flag removed.
    if (FMinimise && FParent)
        FParent->window()->setWindowState(FWindowState & ~Qt::WindowMinimized);
    emit finished(stored);
    // Deleted later, not directly, because Finish runs inside the process's signal handlers.
    deleteLater();
}
