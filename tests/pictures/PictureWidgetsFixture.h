/*
 * Extends the picture database fixture with a test installation and a module context. SetUp runs
 * the base setup first, because the schema it prepares is then applied to the context's data
 * module. It then opens the connection, sets user code "tester" and hands over the fixture's
 * Services. TearDown drops the context. The two accessors expose the recorded notices and the
 * scripted dialogs.
 */
#pragma once

#include "PictureDbFixture.h"
#include "modulekit/ModuleTestContext.h"
#include "support/TestInstallation.h"

#include <memory>

// The picture fixture with a module context (scripted dialogs, recorded notices) and a
// test installation with the resource library.
class PictureWidgetsFixture : public PictureDbFixture
{
protected:
    void SetUp() override
    {
        PictureDbFixture::SetUp();
        Installation =
            std::make_unique<TestInstallation>(TestInstallation::Options{.resourceLibraries = true, .current = true});
        ASSERT_TRUE(Installation->isValid()) << Installation->error().toStdString();
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        Ctx->Context.SetServices(&Services);
    }
    void TearDown() override { Ctx.reset(); }

    QStringList& Notices() { return Ctx->Workspace.Notices; }
    ScriptedDialogs& Dialogs() { return Ctx->Dialogs; }

    std::unique_ptr<TestInstallation> Installation;
    std::unique_ptr<ModuleTestContext> Ctx;
    TModuleServices Services;
};
