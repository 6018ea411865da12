#pragma once

#include "modulekit/TModuleServices.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TModuleContext;

// Creates a module frame parented to `parent`; null when it could not be made
// (the module has told the user why).
using TFrameFactory = std::function<QWidget*(TModuleContext& context, QWidget* parent)>;

// A tile of the workspace that opens a module frame as its detail page. The
// frame is created at the first click and kept; `Reopened` runs at later clicks.
struct TTileEntry
{
    QString Key;
    TFrameFactory Create;
    std::function<void(TModuleContext& context, QWidget* frame)> Reopened;
};

// A page of the settings frame ("TFileTypeFrm", "TSysParamFrm"); `Shown` runs
// each time the page is brought to the front.
struct TSettingsPageEntry
{
    QString Key;
    TFrameFactory Create;
    std::function<void(TModuleContext& context, QWidget* page)> Shown;
};

// A reference-data dialog opened from the settings frame's basic-data page.
struct TReferenceDialogEntry
{
    QString Key;
    std::function<void(TModuleContext& context, QWidget* parent)> Open;
};

// What a module declares in TModule::Register. The host checks every key
// against the workspace's tables afterwards.
class TModuleRegistrar
{
public:
    void AddTile(const QString& key, TFrameFactory create, std::function<void(TModuleContext&, QWidget*)> reopened = {})
    {
        FTiles.append({key, std::move(create), std::move(reopened)});
    }
    void AddSettingsPage(const QString& key, TFrameFactory create,
                         std::function<void(TModuleContext&, QWidget*)> shown = {})
    {
        FPages.append({key, std::move(create), std::move(shown)});
    }
    void AddReferenceDialog(const QString& key, std::function<void(TModuleContext&, QWidget*)> open)
    {
        FDialogs.append({key, std::move(open)});
    }
    // An operation other modules call (see TModuleServices).
    template <typename I> void AddService(std::shared_ptr<I> service) { FServices.Provide<I>(std::move(service)); }

    const QList<TTileEntry>& Tiles() const { return FTiles; }
    const QList<TSettingsPageEntry>& SettingsPages() const { return FPages; }
    const QList<TReferenceDialogEntry>& ReferenceDialogs() const { return FDialogs; }
    const TModuleServices& Services() const { return FServices; }

private:
    QList<TTileEntry> FTiles;
    QList<TSettingsPageEntry> FPages;
    QList<TReferenceDialogEntry> FDialogs;
    TModuleServices FServices;
};
