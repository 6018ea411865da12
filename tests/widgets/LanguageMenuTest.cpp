/*
 * Checks two widget helpers by what they report back. One is the language menu, built from the
 * language folders of a test installation. The other is the check-tree model: how ticks spread
 * through it and which nodes it counts. Each test builds its own objects and reads their state
 * after every step.
 */
#include "lang/TLanguage.h"
#include "support/TestInstallation.h"
#include "widgets/TCheckTreeModel.h"
#include "widgets/TLanguageMenu.h"

#include <QAction>
#include <gtest/gtest.h>

TEST(LanguageMenu, lists_folders_and_reports_only_a_change)
{
    TestInstallation installation({.current = true});
    ASSERT_TRUE(installation.isValid());
    // ensureLanguageFolder returns the folder path, which here also becomes the current language
    // file path; CH_CN is only created so the menu has two folders to list.
    TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder("EN_US"));
    TLanguage::ensureLanguageFolder("CH_CN");
    TLanguageMenu menu;
    // The code passed in is lower case while the folders are upper case, so the test expects the
    // match to ignore case and mark CH_CN with "*" as the checked action.
    menu.rebuild("ch_cn");
    QStringList names;
    for (QAction* a : menu.actions())
        names << a->objectName() + (a->isChecked() ? "*" : "");
    EXPECT_EQ(names, QStringList({"N_CH_CN*", "N_EN_US"}));
    QStringList chosen;
    QObject::connect(&menu, &TLanguageMenu::languageChosen, [&](const QString& l) { chosen << l; });
    // Triggering the language that is already current (action 0) emits nothing; only the switch to
    // EN_US is reported, so chosen ends with one entry.
    menu.actions().at(0)->trigger();
    menu.actions().at(1)->trigger();
    EXPECT_EQ(chosen, QStringList{"EN_US"});
}

TEST(CheckTreeModel, ticks_flow_down_and_up_and_counted_nodes_follow_the_filter_rule)
{
    TCheckTreeModel model;
    QStandardItem* y2025 = model.addTopNode("2025");
    model.addChild(y2025, "01");
    model.addChild(y2025, "02");
    QStandardItem* y2026 = model.addTopNode("2026", 2026);
    QStandardItem* march = model.addChild(y2026, "03", 3);
    model.addChild(y2026, "04");

    // Ticking a year is expected to tick all its months, while ticking one of two months leaves
    // the year partially checked.
    model.setData(y2025->index(), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(y2025->child(1)->checkState(), Qt::Checked);
    model.setData(march->index(), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(y2026->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(march->data(TCheckTreeModel::LevelRole).toInt(), 1);
    EXPECT_EQ(march->data(TCheckTreeModel::ParentTextRole).toString(), "2026");

    // Nodes carry the value they stand for (their text unless given).
    const QList<TCheckTreeModel::TNode> expected = {{0, "2025", "", "2025", {}}, {1, "03", "2026", 3, 2026}};
    // The fully ticked 2025 is counted as one level-0 node instead of its two months, and the
    // partly ticked 2026 contributes only March, with its parent text.
    EXPECT_EQ(model.countedNodes(), expected);
    model.setData(y2026->child(1)->index(), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(y2026->checkState(), Qt::Checked);
    EXPECT_EQ(model.countedNodes().size(), 2) << "a fully ticked year stands for its months";
    // Unticking everything leaves nothing counted.
    model.setAllChecked(false);
    EXPECT_TRUE(model.countedNodes().isEmpty());
}

