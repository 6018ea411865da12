#pragma once

#include "base/Result.h"
#include "modulekit/TModuleRegistrar.h"

#include <QStringList>
#include <memory>
#include <vector>

class TModule;
class TModuleContext;

// The keys a workspace can host: its tiles, settings pages and reference dialogs.
struct TModuleKeys
{
    QStringList Tiles;
    QStringList SettingsPages;
    QStringList ReferenceDialogs;
};

// Holds the program's modules, what they registered, and runs their lifecycle.
// Keys compare without case. Add() refuses a key the workspace does not have or
// that another module took, so that a misspelt key fails at start-up, and a
// service another module provides already.
class TModuleHost
{
public:
    explicit TModuleHost(TModuleKeys keys);
    ~TModuleHost();
    TModuleHost(const TModuleHost&) = delete;
    TModuleHost& operator=(const TModuleHost&) = delete;

    [[nodiscard]] Status Add(std::unique_ptr<TModule> module);

    const TTileEntry* Tile(const QString& key) const;
    const TSettingsPageEntry* SettingsPage(const QString& key) const;
    const TReferenceDialogEntry* ReferenceDialog(const QString& key) const;
    QStringList TileKeys() const;
    // What the modules offer each other; a context refers to it (TModuleContext::SetServices).
    const TModuleServices& Services() const { return FServices; }
    const std::vector<std::unique_ptr<TModule>>& Modules() const { return FModules; }

    void AfterLogin(TModuleContext& context);
    // Asks every module; the first that refuses keeps the workspace open.
    bool CanQuit(TModuleContext& context, QWidget* parent);
    void Tick(TModuleContext& context);
    // Once; later calls do nothing.
    void Shutdown();
    void GenerateLanguageFiles(TModuleContext& context);

private:
    TModuleKeys FKeys;
    std::vector<std::unique_ptr<TModule>> FModules;
    QList<TTileEntry> FTiles;
    QList<TSettingsPageEntry> FPages;
    QList<TReferenceDialogEntry> FDialogs;
    TModuleServices FServices;
    bool FShutDown = false;
};
