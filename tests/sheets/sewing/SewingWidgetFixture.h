#pragma once

#include "SewingFixture.h"

#include "modulekit/ModuleTestContext.h"
#include "support/WhenShown.h"

#include <memory>
#include <utility>

// The sewing schema with a module context whose dialogs are scripted and whose notices are
// recorded, for the user "tester".
class SewingWidgetFixture : public SewingFixture
{
protected:
    void SetUp() override
    {
        SewingFixture::SetUp();
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
    }

    void TearDown() override { Ctx.reset(); }

    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    std::unique_ptr<ModuleTestContext> Ctx;
};
