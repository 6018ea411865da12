#pragma once

#include "Notices.h"
#include "WorkspaceInstallation.h"
#include "WorkspaceModules.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "lang/TLanguage.h"
#include "shell/TMainFrm.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/TTileControl.h"

#include <gtest/gtest.h>
#include <memory>

// A data module that is never connected, for workspace suites that do not reach the
// database: no schema is emptied and seeded for them.
class OfflineDataModule : public ::testing::Test
{
protected:
    std::unique_ptr<TDMSystem> Dm = std::make_unique<TDMSystem>();
};

// A workspace of a logged-in user in a temporary installation; nothing leaves the process
// (programs, pages and the tray are fakes). `DataModule` gives `Dm`: unconnected
// (WorkspaceFixture) or connected to a pooled schema (WorkspaceSchemaFixture).
template <class DataModule>
class WorkspaceFixtureOn : public DataModule
{
protected:
    void SetUp() override
    {
        DataModule::SetUp();
        if (this->HasFatalFailure())
            return;
        Installation = std::make_unique<WorkspaceInstallation>();
        TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder(QStringLiteral("CH_CN")));
        Config = std::make_unique<TSysConfig>(Installation->path("Resource/SoftConfig.ini"));
        this->Dm->SetUserCode(QStringLiteral("tester"));
    }

    void TearDown() override
    {
        Main.reset();
        TakeNotices();
    }

    // The workspace as the login leaves it, for the given rights.
    TMainFrm& LogIn(qint64 tabRight, qint64 userRight = 0, bool tray = true)
    {
        this->Dm->SetUserTabRight(tabRight);
        this->Dm->SetUserRight(userRight);
        std::vector<std::unique_ptr<TModule>> modules = CoreModules();
        for (auto& extra : ExtraModules)
            modules.push_back(std::move(extra));
        ExtraModules.clear();
        Main = std::make_unique<TMainFrm>(*this->Dm, *Config, std::move(modules));
        EXPECT_TRUE(Main->ModuleStatus()) << Main->ModuleStatus().message().toStdString();
        Main->SetDesktop({[this](const QString& program, const QStringList& arguments) {
                              Started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
                              return true;
                          },
                          [this](const QUrl& url) { Opened << url.toString(); }, [tray] { return tray; }});
        Main->PrepareWorkspace();
        Main->ShowWorkspace();
        return *Main;
    }
    TTileControl& Tiles() { return *Main->TileControl(); }

    std::unique_ptr<WorkspaceInstallation> Installation;
    std::unique_ptr<TSysConfig> Config;
    std::unique_ptr<TMainFrm> Main;
    // Modules the next LogIn() hosts besides those of subsystem 1.
    std::vector<std::unique_ptr<TModule>> ExtraModules;
    ScriptedDialogs Dialogs;
    QStringList Started;
    QStringList Opened;
};

using WorkspaceFixture = WorkspaceFixtureOn<OfflineDataModule>;
using WorkspaceSchemaFixture = WorkspaceFixtureOn<SchemaFixture>;
