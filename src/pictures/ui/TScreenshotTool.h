#pragma once

#include "base/Result.h"
#include "pictures/TScreenshotStore.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QWidget;
class TModuleContext;

// The screenshot tool: runs ScreenGrab (Assistant/Other), waits for it through the
// process's signals (the interface keeps running, no nested event loop), takes the picture
// from the file ScreenGrab wrote into a private folder (an X11 clipboard dies with its
// owner), else from the clipboard, and stores it as the kind asks. One object per
// screenshot; it deletes itself when done.
class TScreenshotTool : public QObject
{
    Q_OBJECT
public:
    // Starts a screenshot for `ownerMid`; null when the tool is missing (told to the user).
    // `minimise` minimises the window of `parent` while the tool runs.
    static TScreenshotTool* TakeScreenshot(TModuleContext& context, QWidget* parent, const QString& ownerMid,
                                           TScreenshotKind kind, bool minimise);

    static QString ProgramPath();
    // Arguments put before ScreenGrab's own (tests run it scripted with "--full").
    static QStringList& ExtraArguments();

signals:
    // The screenshot was stored (true) or not; the tool is gone after this.
    void finished(bool stored);

private:
    TScreenshotTool(TModuleContext& context, QWidget* parent, QString ownerMid, TScreenshotKind kind, bool minimise);

    void StartProcess();
    void ProcessEnded(bool started);
    // The captured picture: the file ScreenGrab wrote, else the clipboard's picture.
    QByteArray CapturedPicture() const;
    bool Store(const QByteArray& jpeg, const QByteArray& thumbnail);
    void Finish(bool stored);

    TModuleContext& FContext;
    QPointer<QWidget> FParent;
    QString FOwnerMid;
    TScreenshotKind FKind;
    bool FMinimise;
    Qt::WindowStates FWindowState;
    QTemporaryDir FScratch;
    QProcess FProcess;
};
