#pragma once

#include "Notices.h"
#include "WorkspaceInstallation.h"
#include "WorkspaceModules.h"
#include "config/SysConfig.h"
#include "lang/TLanguage.h"
#include "shell/TMainFrm.h"
#include "support/SchemaFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/TTileControl.h"

#include <gtest/gtest.h>
#include <memory>

// A workspace of a logged-in user in a temporary installation against a pooled schema;
// nothing leaves the process (programs, pages and the tray are fakes).
class WorkspaceFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        if (HasFatalFailure())
            return;
        Installation = std::make_unique<WorkspaceInstallation>();
        TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder(QStringLiteral("CH_CN")));
        Config = std::make_unique<TSysConfig>(Installation->path("Resource/SoftConfig.ini"));
        Dm->SetUserCode(QStringLiteral("tester"));
    }

    void TearDown() override
    {
        Main.reset();
        TakeNotices();
    }

    // The workspace as the login leaves it, for the given rights.
    TMainFrm& LogIn(qint64 tabRight, qint64 userRight = 0, bool tray = true)
    {
        Dm->SetUserTabRight(tabRight);
        Dm->SetUserRight(userRight);
        std::vector<std::unique_ptr<TModule>> modules = CoreModules();
        for (auto& extra : ExtraModules)
            modules.push_back(std::move(extra));
        ExtraModules.clear();
        Main = std::make_unique<TMainFrm>(*Dm, *Config, std::move(modules));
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
