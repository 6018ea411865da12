/*
 * Tests the form preparer, which forms reach by calling CreateFormEvent as the last step of their
 * constructors. The checks cover: writing or applying language texts keyed by object names,
 * binding queries through a callback in settings(), restoring saved grid layouts per user, and
 * passing theme colours on to trees. Every test runs inside a temporary install directory with
 * EN_US as the language, user code u7 and a BindQuery callback that records "name=tag". settings()
 * and the language are shared across tests, so TearDown and some tests reset them. The language
 * menu, check-tree model and theme skin are tested here as well.
 */
#include "QtPrinters.h"
#include "base/AppPaths.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "widgets/TCheckTree.h"
#include "widgets/TFormPreparer.h"
#include "widgets/TGrid.h"
#include "widgets/TLanguageMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Stand-ins for a form and a frame of the program, named as the real ones.
class TBindFrm : public QWidget
{
    Q_OBJECT
public:
    // Creates one child of each kind the preparer handles; the object names are the keys in the
    // language file, so renaming a child changes the keys the tests expect.
    TBindFrm()
    {
        setObjectName("BindFrm");
        setWindowTitle(QStringLiteral("任务绑定"));
        auto* ok = new QPushButton(QStringLiteral("确 定(&O)"), this);
        ok->setObjectName("btn_OK");
        auto* label = new QLabel(QStringLiteral("名称"), this);
        label->setObjectName("lbl_Name");
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName("cxPageControl1");
        auto* page = new QWidget;
        page->setObjectName("TabSheet_A");
        tabs->addTab(page, QStringLiteral("尺寸表"));
        auto* combo = new QComboBox(this);
        combo->setObjectName("rg_Kind");
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        grid = new TGrid(this);
        grid->setObjectName("MainGrid");
        // The view name, not the widget name, prefixes band keys and the saved layout file name.
        grid->setViewName("MainGridDBTableView1");
        model.setColumnCount(2);
        grid->setModel(&model);
        grid->setColumns({{"cName", QStringLiteral("名称")}, {"dQty", QStringLiteral("数量"), TColumnKind::Number}});
        grid->setBands({{1, QStringLiteral("基本")}});
        query = new QObject(this);
        query->setObjectName("Qry_Main");
        // The "tag" property reaches BindQuery as its int argument.
        query->setProperty("tag", 1);
        tree = new TCheckTree(this);
        tree->setObjectName("vtType");
        // Called last so that every child, column and band already exists when the form is
        // prepared.
        CreateFormEvent(this);
    }
    QStandardItemModel model;
    TGrid* grid = nullptr;
    QObject* query = nullptr;
    TCheckTree* tree = nullptr;
};

class TOtherFrm : public QWidget
{
    Q_OBJECT
public:
    TOtherFrm()
    {
        setObjectName("OtherFrm");
        auto* query = new QObject(this);
        query->setObjectName("Qry_Other");
        query->setProperty("tag", 0);
        // Its query carries tag 0; if it were bound, it would show up in FBound.
        CreateFormEvent(this);
    }
};

namespace {
class PreparerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Language files, layouts and skins are all written under this temporary directory and
        // vanish with it.
        AppPaths::setInstallDir(FDir.path());
        TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder("EN_US"));
        TLanguage::instance().setGenerationMode(false);
        TFormPreparer::settings().UserCode = "u7";
        // The callback captures this, so TearDown clears it before the fixture is gone.
        TFormPreparer::settings().BindQuery = [this](QObject* q, int tag) {
            FBound << q->objectName() + "=" + QString::number(tag);
        };
    }
    void TearDown() override
    {
        TLanguage::instance().setGenerationMode(false);
        TFormPreparer::settings().BindQuery = nullptr;
    }
    void writeLanguageFile(const QByteArray& text)
    {
        // The file is named after the form's class and is read while the form is built, so tests
        // write it before constructing TBindFrm.
        QFile f(TLanguage::instance().fileFor("TBindFrm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir FDir;
    QStringList FBound;
};
} // namespace

TEST_F(PreparerTest, generation_mode_writes_every_text_under_its_key)
{
    // In generation mode the preparer writes the designed texts out instead of reading them in.
    TLanguage::instance().setGenerationMode(true);
    TBindFrm form;
    const std::optional<IniDocument> file = IniDocumentFile::load(TLanguage::instance().fileFor("TBindFrm"));
    ASSERT_TRUE(file);
    const IniDocument& doc = *file;
    // Keys follow one scheme: the caption under FormCaption by class name, controls under ConTrol
    // by object name, combo items as name + "Items" + index, grid columns by field name, and bands
    // as view name + "_Band" + number.
    EXPECT_EQ(doc.value("FormCaption", "TBindFrm"), QStringLiteral("任务绑定"));
    EXPECT_EQ(doc.value("ConTrol", "btn_OK"), QStringLiteral("确 定(&O)"));
    EXPECT_EQ(doc.value("ConTrol", "TabSheet_A"), QStringLiteral("尺寸表"));
    EXPECT_EQ(doc.value("ConTrol", "rg_KindItems1"), QStringLiteral("乙"));
    EXPECT_EQ(doc.value("ConTrol", "dQty"), QStringLiteral("数量"));
    EXPECT_EQ(doc.value("ConTrol", "MainGridDBTableView1_Band1"), QStringLiteral("基本"));
    // Controls inside the grid widget belong to the grid, so none of them gets a key.
    EXPECT_FALSE(doc.value("ConTrol", "FindButton")) << "the grid's inside is not the form's";
}

TEST_F(PreparerTest, language_file_replaces_texts_and_keeps_what_it_does_not_name)
{
    // The file empties lbl_Name and item 0, names cName but not dQty, and leaves the tab page out,
    // so clearing, ignoring and keeping are all exercised.
    writeLanguageFile("[FormCaption]\nTBindFrm=Task binding\n[ConTrol]\nbtn_OK=&OK\nlbl_Name=\n"
                      "rg_KindItems0=\nrg_KindItems1=B\ncName=Name\nMainGridDBTableView1_Band1=Basics\n");
    TBindFrm form;
    EXPECT_EQ(form.windowTitle(), "Task binding");
    EXPECT_EQ(form.findChild<QPushButton*>("btn_OK")->text(), "&OK");
    EXPECT_EQ(form.findChild<QLabel*>("lbl_Name")->text(), "") << "an empty value clears";
    auto* combo = form.findChild<QComboBox*>("rg_Kind");
    EXPECT_EQ(combo->itemText(0), QStringLiteral("甲")) << "an empty item text is ignored";
    EXPECT_EQ(combo->itemText(1), "B");
    EXPECT_EQ(form.grid->columnCaption(0), "Name");
    // dQty is not in the file, so its designed caption stays.
    EXPECT_EQ(form.grid->columnCaption(1), QStringLiteral("数量"));
    EXPECT_EQ(form.grid->bands().at(0).Caption, "Basics");
    EXPECT_EQ(form.findChild<QTabWidget*>("cxPageControl1")->tabText(0), QStringLiteral("尺寸表"));
}

TEST_F(PreparerTest, queries_are_bound_only_for_the_listed_owners)
{
    TBindFrm listed;
    TOtherFrm other;
    // Only TBindFrm's query is reported, with its tag 1.
    EXPECT_EQ(FBound, QStringList{"Qry_Main=1"});
}

TEST_F(PreparerTest, grid_layout_is_restored_for_the_owner_and_user)
{
    {
        TBindFrm form;
        form.grid->setColumnVisible(1, false);
        ASSERT_TRUE(form.grid->saveLayout());
        // The layout path is Resource/Layout/<user code>/<form name><view name>.ini, here u7 and
        // BindFrm followed by MainGridDBTableView1.
        EXPECT_TRUE(QFile::exists(AppPaths::path("Resource/Layout/u7/BindFrmMainGridDBTableView1.ini")));
    }
    TBindFrm again;
    // Column 1 was hidden when saved, so the rebuilt form shows only column 0.
    EXPECT_EQ(again.grid->visibleColumns(), QList<int>{0});
}

TEST_F(PreparerTest, theme_colours_reach_trees)
{
    // The colours are set before the form is built so the tree picks them up; they are set back to
    // black at the end because settings() outlives the test.
    TFormPreparer::settings().Colors = TThemeColors::white();
    TBindFrm form;
    EXPECT_EQ(form.tree->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(form.tree->palette().color(QPalette::Text), QColor(Qt::black));
    TFormPreparer::settings().Colors = TThemeColors::black();
}

TEST_F(PreparerTest, language_menu_lists_folders_and_reports_only_a_change)
{
    // EN_US already exists from SetUp, so the menu lists two folders.
    TLanguage::ensureLanguageFolder("CH_CN");
    TLanguageMenu menu;
    menu.rebuild("ch_cn");
    QStringList names;
    for (QAction* a : menu.actions())
        names << a->objectName() + (a->isChecked() ? "*" : "");
    EXPECT_EQ(names, QStringList({"N_CH_CN*", "N_EN_US"}));
    QStringList chosen;
    QObject::connect(&menu, &TLanguageMenu::languageChosen, [&](const QString& l) { chosen << l; });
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
    QStandardItem* y2026 = model.addTopNode("2026");
    QStandardItem* march = model.addChild(y2026, "03");
    model.addChild(y2026, "04");

    // Same tick rules as the other check-tree test, with nodes given no separate value.
    model.setData(y2025->index(), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(y2025->child(1)->checkState(), Qt::Checked);
    model.setData(march->index(), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(y2026->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(march->data(TCheckTreeModel::LevelRole).toInt(), 1);
    EXPECT_EQ(march->data(TCheckTreeModel::ParentTextRole).toString(), "2026");

    const QList<TCheckTreeModel::TNode> expected = {{0, "2025", ""}, {1, "03", "2026"}};
    EXPECT_EQ(model.countedNodes(), expected);
    model.setData(y2026->child(1)->index(), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(y2026->checkState(), Qt::Checked);
    EXPECT_EQ(model.countedNodes().size(), 2) << "a fully ticked year stands for its months";
    model.setAllChecked(false);
    EXPECT_TRUE(model.countedNodes().isEmpty());
}

TEST_F(PreparerTest, configured_theme_applies_its_skin_and_colours)
{
    // The skin is a style sheet with @ placeholders; applying the white theme replaces
    // @Background, @Text and @Border with #ffffff, #000000 and #b9b9b9, as the expected sheet
    // below shows.
    QDir().mkpath(AppPaths::path("Resource"));
    QFile skin(AppPaths::path("Resource/MetroWhite.qss"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("QWidget { background-color: @Background; color: @Text; border-color: @Border; }");
    skin.close();
    TSysConfig config(AppPaths::path("Resource/SoftConfig.ini"));
    config.Write(CoreKeys::BlackTheme, false);
    EXPECT_TRUE(TTheme::applyConfigured(config));
    EXPECT_TRUE(QFile::exists(":/pelmora/widgets/check.svg")) << "the skins' check-mark pictures are there";
    EXPECT_EQ(qApp->styleSheet(), "QWidget { background-color: #ffffff; color: #000000; border-color: #b9b9b9; }");
    // The border colour is also copied into the preparer's colours.
    EXPECT_EQ(TFormPreparer::settings().Colors.UnFocusedBorderColor, QColor(0xB9, 0xB9, 0xB9));
    config.Write(CoreKeys::BlackTheme, true);
    // No black skin file exists in the temporary directory, so applying the black theme reports
    // failure.
    EXPECT_FALSE(TTheme::applyConfigured(config)) << "a missing skin file keeps the designed look";
    // The style sheet and colours are process-wide, so both are reset here.
    qApp->setStyleSheet({});
    TFormPreparer::settings().Colors = TThemeColors::black();
}

#include "PreparerTest.moc"
