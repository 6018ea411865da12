/*
 * Builds a TModuleContext for tests without a main window. The recording workspace serves as both
 * the workspace and the notices sink, the configuration file lives in a temporary directory, and
 * dialogs follow a script. Members of ModuleTestContext are built in declaration order: Dir exists
 * before Config takes a path inside it, and Context comes last because it takes references to all
 * the others.
 */
#pragma once

#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "modulekit/INotices.h"
#include "modulekit/IWorkspace.h"
#include "modulekit/TModuleContext.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>

// A module context outside the main window: a workspace that records what
// modules ask of it, notices kept in a list, scripted dialogs.
class TRecordingWorkspace : public IWorkspace, public INotices
{
public:
    void OpenTile(const QString& key) override { Opened << key; }
    // Refuses a MID already selected, so tests can see duplicates turned away; the second argument
    // is ignored.
    bool AddSelectedOrlanCADFile(const QString& mid, const QString&) override
    {
        if (Selected.contains(mid))
            return false;
        Selected << mid;
        return true;
    }
    void SetSelectedFilesOpener(std::function<void(const QStringList& mids)> opener) override
    {
        // Kept for the test to call in place of the real file opener.
        SelectedFilesOpener = std::move(opener);
    }
    int TaskCheckInterval() const override { return Interval; }
    void SetTaskCheckInterval(int minutes) override { Interval = minutes; }
    const TCurrentLink& CurrentLink() const override { return Link; }
    void SetCurrentLink(const TCurrentLink& link) override { Link = link; }
    QString TileCaption(const QString& key) const override { return key; }
    void RefreshUserAvatar() override {}

    // All three levels go into the same list, so tests compare the text and not its severity.
    void Info(const QString& text) override { Notices << text; }
    void Warning(const QString& text) override { Notices << text; }
    void Error(const QString& text) override { Notices << text; }

    QStringList Opened;
    QStringList Selected;
    std::function<void(const QStringList&)> SelectedFilesOpener;
    QStringList Notices;
    int Interval = 1;
    TCurrentLink Link;
};

struct ModuleTestContext
{
    // Workspace is passed twice, once as the IWorkspace and once as the INotices.
    ModuleTestContext() : Config(Dir.filePath("SoftConfig.ini")), Context(Dm, Config, Dialogs, Workspace, Workspace) {}

    QTemporaryDir Dir;
    TDMSystem Dm;
    TSysConfig Config;
    ScriptedDialogs Dialogs;
    TRecordingWorkspace Workspace;
    TModuleContext Context;
};
