/*
 * Extends ListFixture for frame tests. It adds a test installation with the resource libraries and
 * CH_CN, and a ModuleTestContext on the same schema that records notices and shown dialogs. Preset
 * dates are built on a server time fixed at noon UTC on ServerDay. OpenList builds a fresh
 * TSimpleFrm_Template, routes its dialogs through AnswerDialog, and loads in small chunks so lists
 * pass through the background worker. SetUp must run before OpenList, which uses Ctx and Dates.
 */
#pragma once

#include "ListFixture.h"
#include "modulekit/ModuleTestContext.h"

#include "core/users/TUserRights.h"
#include "lists/TListModel.h"
#include "lists/TPresetDates.h"
#include "lists/ui/TListNavigationPage.h"
#include "lists/ui/TNavigationLabel.h"
#include "lists/ui/TSimpleFrm_Template.h"
#include "support/TestInstallation.h"

#include <QDialog>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

// The process-sheet list offscreen on the fixture's sheets: a module context of its own
// (scripted dialogs, recorded notices), a test installation, and the server's day fixed.
class ListFrameFixture : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        Installation = std::make_unique<TestInstallation>(
            TestInstallation::Options{.resourceLibraries = true, .languages = {"CH_CN"}, .current = true});
        ASSERT_TRUE(Installation->isValid()) << Installation->error().toStdString();
        Ctx = std::make_unique<ModuleTestContext>();
        // The context's data module takes the fixture's schema before connecting, so the frame
        // reads the tables the test fills.
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        // Presets such as Today are computed from ServerDay, not from the clock.
        Dates = std::make_unique<TPresetDates>(
            [] { return Result<QDateTime>(QDateTime(ServerDay, QTime(12, 0), Qt::UTC)); });
    }

    void TearDown() override
    {
        // The frame goes first, since it was built on Ctx's context.
        Frame.reset();
        Ctx.reset();
    }

    void GrantRights(std::initializer_list<TFunctionRight> rights)
    {
        // ORs together the bit of each right; an empty list grants none.
        qint64 bits = 0;
        for (TFunctionRight r : rights)
            bits |= RightValue(r);
        Ctx->Dm.SetUserRight(bits);
    }

    TSimpleFrm_Template& OpenList()
    {
        // A new call replaces the frame, so a reference returned by an earlier call no longer
        // holds.
        Frame.reset();
        Frame = std::make_unique<TSimpleFrm_Template>(Ctx->Context, *Dates);
        Frame->Initialize();
        Frame->SetDialogRunner(
            [this](QDialog& dialog) { return AnswerDialog ? AnswerDialog(dialog) : int(QDialog::Rejected); });
        Frame->MainDataSet()->SetFirstRows(3); // the rest through the worker, as with long lists
        Frame->MainDataSet()->SetChunkRows(2);
        Frame->resize(1200, 800);
        Frame->show();
        return *Frame;
    }

    // The sheet numbers listed now (every row loaded), sorted.
    QStringList Listed()
    {
        TListModel* model = Frame->MainDataSet();
        // If the wait fails, the case is marked failed and the rows loaded so far are returned.
        EXPECT_TRUE(model->WaitUntilLoaded());
        QStringList numbers;
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->Value(row, QStringLiteral("cTempleteNo")).toString();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    void Click(TNavigationLabel* label) { QTest::mouseClick(label, Qt::LeftButton); }
    TNavigationLabel* Preset(TDatePreset preset) { return Frame->TabSheet_Type->PresetLabel(preset); }

    // The notices shown since the last call.
    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }
    // Like TakeNotices, hands back the recorded dialogs and leaves the list empty for the next
    // check.
    QStringList TakeShown() { return std::exchange(Ctx->Dialogs.Shown, {}); }

    std::unique_ptr<TestInstallation> Installation;
    std::unique_ptr<ModuleTestContext> Ctx;
    std::unique_ptr<TPresetDates> Dates;
    std::unique_ptr<TSimpleFrm_Template> Frame;
    std::function<int(QDialog&)> AnswerDialog;
};
