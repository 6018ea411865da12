#pragma once

#include "base/Result.h"
#include "files/IStoredFileOpener.h"
#include "lists/IStoredFileCommands.h"
#include "pictures/IFolderExclusions.h"
#include "pictures/IPreviewReplacer.h"

#include <QHash>
#include <QPair>
#include <memory>

class THandOverServer;
class TModuleContext;
class TProgramGateway;
class TStoredFileCommands;
class TWatchState;
class IHandOverPayloads;

// The files module's state of one login: the hand-over socket, the program gateway, the
// watch state and the stored-file commands. It is the object behind every service the
// module provides, so callers keep one pointer across re-logins; before the first login
// the commands do nothing.
class TFilesSession : public IStoredFileCommands,
                      public IStoredFileOpener,
                      public IFolderExclusions,
                      public IPreviewReplacer
{
public:
    TFilesSession();
    ~TFilesSession() override;

    // Starts (or restarts, for another user) the session's parts; a hand-over socket that
    // cannot listen is reported, and programs that need a secret then refuse to start.
    [[nodiscard]] Status Start(TModuleContext& context);
    void Stop();

    TWatchState* Watch() const { return FWatch.get(); }

    // IStoredFileCommands
    void EditStoredFile(TModuleContext& context, QWidget* parent, const QStringList& selectedMids, bool designMode,
                        bool asTemplate) override;
    QString NewStoredFile(TModuleContext& context, QWidget* parent, const QString& extensionOrKind,
                          const QString& sheetMid, bool designMode) override;
    void OpenWithMarker(TModuleContext& context, QWidget* parent, const QStringList& mids) override;
    void OpenMarkerProgram(TModuleContext& context, QWidget* parent) override;
    void ShowSheetViewer(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;

    // IStoredFileOpener
    [[nodiscard]] Status OpenDocument(const QString& path) override;
    [[nodiscard]] Status ViewInOrlan(const QString& fileMid) override;

    // IFolderExclusions
    void Hold(const QString& folder, const QString& holder) override;
    void Release(const QString& folder, const QString& holder) override;

    // IPreviewReplacer: with the store's questions, on the active window.
    [[nodiscard]] Status ReplacePreview(const QString& fileMid, const QByteArray& preview,
                                        const QByteArray& thumbnail) override;

private:
    TModuleContext* FContext = nullptr;
    std::unique_ptr<THandOverServer> FHandOver;
    std::unique_ptr<TProgramGateway> FGateway;
    std::unique_ptr<IHandOverPayloads> FPayloads;
    std::unique_ptr<TWatchState> FWatch;
    std::unique_ptr<TStoredFileCommands> FCommands;
    QHash<QPair<QString, QString>, quint64> FHolders;
};
