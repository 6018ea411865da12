/*
 * Checks that the sub-table container builds each tab's form from the registry only when that tab
 * is first shown, hands it the template key, and shares, reloads, owns and hides forms as the tabs
 * and key change. The fixture holds one registry that each test fills before making a container.
 * StandInTabForm records what each form loaded, closed and was configured with, so the tests read
 * the container's calls back from those lists. Each container is put in sheet mode, which is why
 * the after-key hook records the suffix sheet.
 */
#include "StandInTabForm.h"
#include "modulekit/ModuleTestContext.h"

#include "sheets/ui/TSubTemplateInfoFrm.h"
#include "shell/TModuleUnavailablePage.h"

#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

class SubTemplateInfoFrmTest : public ::testing::Test
{
protected:
    // Sheet mode makes the host report Operate4Template as true, so StandInKind's after-key hook
    // appends :after:sheet, which is the text the tests compare against.
    std::unique_ptr<TSubTemplateInfoFrm> NewContainer()
    {
        auto container = std::make_unique<TSubTemplateInfoFrm>(Ctx.Context, nullptr, Registry);
        container->SetOperate4Template(true);
        return container;
    }
    // The cast holds only for kinds registered through StandInKind; a kind with no form yields
    // null, which the tests check before using the result.
    static StandInTabForm* StandIn(TSubTemplateInfoFrm& container, TSubTableKind kind)
    {
        return static_cast<StandInTabForm*>(container.Form(kind));
    }

    ModuleTestContext Ctx;
    TTabFormRegistry Registry;
};

TEST_F(SubTemplateInfoFrmTest, a_tab_form_is_made_when_its_tab_is_first_shown_and_takes_the_key)
{
    Registry.Register(TSubTableKind::ColorAndSize, StandInKind(QStringLiteral("colour")));
    const auto container = NewContainer();
    EXPECT_EQ(container->PageControl()->count(), SubTableKindCount);
    EXPECT_EQ(container->PageControl()->tabPosition(), QTabWidget::South);
    EXPECT_EQ(container->Form(TSubTableKind::ColorAndSize), nullptr);

    // Setting the key makes the form of the current tab, index 0 here. It runs that kind's
    // before-key and after-key hooks and loads the key once.
    container->SetTemplateMID(QStringLiteral("k1"));
    StandInTabForm* colour = StandIn(*container, TSubTableKind::ColorAndSize);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->Loaded, QStringList{QStringLiteral("k1")});
    EXPECT_EQ(colour->Configured, QStringList({"colour:before", "colour:after:sheet"}));
    EXPECT_EQ(colour->parentWidget(), container->PageControl()->widget(0));

    // A kind no module registered shows the "not available" page.
    container->PageControl()->setCurrentIndex(int(TSubTableKind::WorkupGuide));
    EXPECT_EQ(container->Form(TSubTableKind::WorkupGuide), nullptr);
    EXPECT_NE(container->PageControl()->widget(int(TSubTableKind::WorkupGuide))->findChild<TModuleUnavailablePage*>(),
              nullptr);

    // Back on the first tab: the same form, no reload for the same key.
    container->PageControl()->setCurrentIndex(0);
    EXPECT_EQ(StandIn(*container, TSubTableKind::ColorAndSize), colour);
    // Loaded still holds one entry, because returning to a tab with an unchanged key does not call
    // LoadData again.
    EXPECT_EQ(colour->Loaded.size(), 1);
}

TEST_F(SubTemplateInfoFrmTest, size_and_increment_share_one_form_and_a_size_list_change_reloads_it)
{
    Registry.Register(TSubTableKind::ColorAndSize, StandInKind(QStringLiteral("colour")));
    Registry.Register(TSubTableKind::Size, StandInKind(QStringLiteral("size")));
    // The increment kind names the size kind as SharedWith, so showing either tab reuses a single
    // form instead of creating a second one.
    Registry.Register(TSubTableKind::Incrument, StandInKind(QStringLiteral("incrument"), int(TSubTableKind::Size)));
    Registry.Register(TSubTableKind::DownFill, StandInKind(QStringLiteral("downfill")));
    const auto container = NewContainer();
    container->SetTemplateMID(QStringLiteral("k1"));
    QTabWidget* tabs = container->PageControl();
    tabs->setCurrentIndex(int(TSubTableKind::Size));
    StandInTabForm* size = StandIn(*container, TSubTableKind::Size);
    ASSERT_NE(size, nullptr);
    tabs->setCurrentIndex(int(TSubTableKind::Incrument));
    EXPECT_EQ(StandIn(*container, TSubTableKind::Incrument), size);
    // The shared form moves into the page of the tab now shown and is configured by that tab's
    // kind, so its last record is the increment's after-key entry.
    EXPECT_EQ(size->parentWidget(), tabs->widget(int(TSubTableKind::Incrument)));
    EXPECT_EQ(size->Configured.last(), QStringLiteral("incrument:after:sheet"));

    tabs->setCurrentIndex(int(TSubTableKind::DownFill));
    StandInTabForm* downFill = StandIn(*container, TSubTableKind::DownFill);
    // Clearing the lists separates the loads the size-list signal causes from the earlier ones.
    size->Loaded.clear();
    downFill->Loaded.clear();
    // The colour form exists because tab 0 was current when the key was set. Its SizeListChanged
    // signal drives the reload of the other forms made so far.
    emit StandIn(*container, TSubTableKind::ColorAndSize)->SizeListChanged();
    // Both close their data and take the key again, configured for the tab they were on.
    EXPECT_EQ(size->Closed, 1);
    EXPECT_EQ(size->Loaded, QStringList{QStringLiteral("k1")});
    EXPECT_EQ(size->Configured.last(), QStringLiteral("incrument:after:sheet"));
    EXPECT_EQ(downFill->Closed, 1);
    EXPECT_EQ(downFill->Loaded, QStringList{QStringLiteral("k1")});
}

TEST_F(SubTemplateInfoFrmTest, each_container_owns_its_forms)
{
    Registry.Register(TSubTableKind::ColorAndSize, StandInKind(QStringLiteral("colour")));
    auto first = NewContainer();
    const auto second = NewContainer();
    first->SetTemplateMID(QStringLiteral("k1"));
    second->SetTemplateMID(QStringLiteral("k2"));
    // A QPointer becomes null when its object is destroyed, which lets the test see that resetting
    // the first container deletes the form it made.
    const QPointer<TTemplateInfoFrm> firstForm = first->Form(TSubTableKind::ColorAndSize);
    StandInTabForm* secondForm = StandIn(*second, TSubTableKind::ColorAndSize);
    ASSERT_TRUE(firstForm && secondForm);
    EXPECT_NE(firstForm.data(), secondForm);

    first.reset();
    EXPECT_TRUE(firstForm.isNull());
    second->SetTemplateMID(QStringLiteral("k3"));
    EXPECT_EQ(StandIn(*second, TSubTableKind::ColorAndSize), secondForm);
    // A new key reloads the existing form, so Loaded holds both keys in order.
    EXPECT_EQ(secondForm->Loaded, QStringList({"k2", "k3"}));
    // Refresh after the data was closed loads the key again.
    second->CloseDataSet();
    second->Refresh();
    EXPECT_EQ(secondForm->Loaded.last(), QStringLiteral("k3"));
}

TEST_F(SubTemplateInfoFrmTest, sub_table_right_needs_exactly_twelve_flags)
{
    Registry.Register(TSubTableKind::ColorAndSize, StandInKind(QStringLiteral("colour")));
    const auto container = NewContainer();
    container->SetTemplateMID(QStringLiteral("k1"));
    QTabWidget* tabs = container->PageControl();
    const auto visible = [tabs] {
        QString flags;
        for (int i = 0; i < tabs->count(); ++i)
            flags += tabs->isTabVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    };
    // Eleven flags for twelve tabs: the value is refused, every tab stays visible and
    // SubTableRight reads back empty.
    container->SetSubTableRight(QStringLiteral("0;0;0;0;0;0;0;0;0;0;0"));
    EXPECT_EQ(visible(), QStringLiteral("111111111111"));
    EXPECT_TRUE(container->SubTableRight().isEmpty());

    // With twelve flags each one sets one tab's visibility in order, so the leading 0 hides the
    // first tab.
    container->SetSubTableRight(QStringLiteral("0;1;1;1;1;1;1;1;1;1;1;1"));
    EXPECT_EQ(visible(), QStringLiteral("011111111111"));
    // Without showing any tab.
    EXPECT_EQ(container->Form(TSubTableKind::Size), nullptr);
    EXPECT_EQ(StandIn(*container, TSubTableKind::ColorAndSize)->Loaded.size(), 1);
}

TEST_F(SubTemplateInfoFrmTest, pending_edits_and_selection_reach_the_forms_made)
{
    Registry.Register(TSubTableKind::ColorAndSize, StandInKind(QStringLiteral("colour")));
    const auto container = NewContainer();
    container->SetTemplateMID(QStringLiteral("k1"));
    StandInTabForm* colour = StandIn(*container, TSubTableKind::ColorAndSize);
    EXPECT_FALSE(container->IsEditing());
    // The container reports editing as soon as a form it made leaves browse state. Setting browse
    // back restores the state for the rest of the test.
    colour->SetBrowseState(false);
    EXPECT_TRUE(container->IsEditing());
    colour->SetBrowseState(true);

    // SetSelect is passed on to the forms already made, which then hide their tool bars.
    container->SetSelect(true);
    EXPECT_TRUE(colour->Select());
    EXPECT_TRUE(colour->ToolBar()->isHidden());
}
