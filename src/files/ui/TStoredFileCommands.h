#pragma once

#include "lists/IStoredFileCommands.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class IHandOverPayloads;
class IProgramGateway;
class TOpenMarkFrm;
class TWatchState;
struct TDrawingRequest;
struct TProgramLaunch;
struct TStoredFileRow;

// What the stored-file commands reach beyond the hand-out logic. Gateway, Payloads and
// Watch are required; an empty function takes the default written beside it.
struct TStoredFileSeams
{
    IProgramGateway* Gateway = nullptr;
    const IHandOverPayloads* Payloads = nullptr;
    TWatchState* Watch = nullptr;
    // The program assigned to an extension, asking the user when none is (or it is gone);
    // empty ends the command silently. Default: the assignment as it is, else a warning.
    std::function<QString(TModuleContext&, QWidget*, const QString& extension)> AskExePath;
    // The pattern-template library in selection mode: the chosen keys; nothing when the
    // library is not available. Default: not available.
    std::function<std::optional<QStringList>(TModuleContext&, QWidget*)> ChooseTemplates;
    // The pattern-file download dialog for ".pla". Default: "not available" notice.
    std::function<void(TModuleContext&, QWidget*)> DownloadPatternFiles;
    // The new Tessel file's name (without ".vsf"); nothing on cancel. Default: TNewTesselFileFrm.
    std::function<std::optional<QString>(TModuleContext&, QWidget*)> AskTesselName;
    // Runs the marker-type dialog. Default: exec().
    std::function<void(TOpenMarkFrm&)> RunOpenMarkFrm;
    // Hands a document to the desktop's handler. Default: QDesktopServices.
    std::function<bool(const QString& path)> OpenDocument;
    // The bytes of an empty Tessel file. Default: the resource library's "EmptyTesselFile".
    std::function<QByteArray()> EmptyTesselFile;
};

// The stored-file commands with their questions and messages; the decisions and writes
// are the files library's. Registered as the lists' IStoredFileCommands.
class TStoredFileCommands : public IStoredFileCommands
{
public:
    explicit TStoredFileCommands(TStoredFileSeams seams);

    void EditStoredFile(TModuleContext& context, QWidget* parent, const QStringList& selectedMids, bool designMode,
                        bool asTemplate) override;
    QString NewStoredFile(TModuleContext& context, QWidget* parent, const QString& extensionOrKind,
                          const QString& sheetMid, bool designMode) override;
    void OpenWithMarker(TModuleContext& context, QWidget* parent, const QStringList& mids) override;
    void OpenMarkerProgram(TModuleContext& context, QWidget* parent) override;
    void ShowSheetViewer(TModuleContext& context, QWidget* parent, const QString& sheetMid) override;

private:
    bool launch(TModuleContext& context, QWidget* parent, const TProgramLaunch& launch) const;
    bool launchOrlan(TModuleContext& context, QWidget* parent, const QString& command, const QString& arguments,
                     const QString& extension) const;
    bool openDrawingProgram(TModuleContext& context, QWidget* parent, const QString& program,
                            const TDrawingRequest& request) const;
    void editOnDisk(TModuleContext& context, QWidget* parent, const TStoredFileRow& row) const;
    QString newOrlanFile(TModuleContext& context, QWidget* parent, const QString& extension,
                         const QString& sheetMid) const;
    QString newTesselFile(TModuleContext& context, QWidget* parent) const;
    QString newDrawings(TModuleContext& context, QWidget* parent) const;
    bool startLayoutProgram(TModuleContext& context, QWidget* parent, const QString& extension) const;
    void showSheetViewer(TModuleContext& context, QWidget* parent, const QString& sheetMid) const;
    void showSheetViewerIfSynchronised(TModuleContext& context, QWidget* parent, const QString& sheetMid) const;
    QByteArray emptyTesselFile(TModuleContext& context) const;

    TStoredFileSeams FSeams;
};
