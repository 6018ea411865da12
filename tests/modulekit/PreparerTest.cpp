/*
 * Tests what happens when a form is created: texts are translated from a per-form language file or
 * written into it, a grid's layout is saved and restored per user, and theme colours and a skin
 * are applied. TBindFrm copies a program form with named children and calls CreateFormEvent last;
 * the checks read the prepared result once construction returns. The fixture points
 * TFormPreparer::Current() at a preparation for user "u7" and resets it in TearDown, so no later
 * test inherits it. A language file is written before the form is built so that it is read during
 * construction.
 */
#include "widgets/QtPrinters.h"
#include "base/AppPaths.h"
#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "widgets/TCheckTree.h"
#include "modulekit/TAppTheme.h"
#include "modulekit/TPreparation.h"
#include "support/TestInstallation.h"
#include "widgets/TGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <gtest/gtest.h>

// Stand-ins for a form and a frame of the program, named as the real ones.
class TBindFrm : public QWidget
{
    Q_OBJECT
public:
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
        // Created without a parent; addTab reparents it into the tab widget.
        auto* page = new QWidget;
        page->setObjectName("TabSheet_A");
        tabs->addTab(page, QStringLiteral("尺寸表"));
        auto* combo = new QComboBox(this);
        combo->setObjectName("rg_Kind");
        // Items are keyed by index in the language file, as rg_KindItems0 and rg_KindItems1.
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        grid = new TGrid(this);
        grid->setObjectName("MainGrid");
        // The view name forms both the layout file name and the band keys such as
        // MainGridDBTableView1_Band1.
        grid->setViewName("MainGridDBTableView1");
        model.setColumnCount(2);
        grid->setModel(&model);
        grid->setColumns({{"cName", QStringLiteral("名称")}, {"dQty", QStringLiteral("数量"), TColumnKind::Number}});
        grid->setBands({{1, QStringLiteral("基本")}});
        tree = new TCheckTree(this);
        tree->setObjectName("vtType");
        // Called after every child exists, so preparation finds all the named controls.
        CreateFormEvent(this);
    }
    QStandardItemModel model;
    TGrid* grid = nullptr;
    TCheckTree* tree = nullptr;
};

namespace {
class PreparerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FInstallation.isValid());
        TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder("EN_US"));
        TLanguage::instance().setGenerationMode(false);
        // "u7" becomes the folder name in the layout path checked below.
        TFormPreparer::Current() = TPreparation::For(true, "u7");
    }
    void TearDown() override
    {
        TLanguage::instance().setGenerationMode(false);
        // Resets the shared preparation so later tests do not inherit this user or its colours.
        TFormPreparer::Current() = TPreparation();
    }
    void writeLanguageFile(const QByteArray& text)
    {
        // The language file is found by the form's class name, not its object name.
        QFile f(TLanguage::instance().fileFor("TBindFrm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    TestInstallation FInstallation{{.current = true}};
};
} // namespace

TEST_F(PreparerTest, generation_mode_writes_every_text_under_its_key)
{
    TLanguage::instance().setGenerationMode(true);
    TBindFrm form;
    const std::optional<IniDocument> file = IniDocumentFile::load(TLanguage::instance().fileFor("TBindFrm"));
    ASSERT_TRUE(file);
    const IniDocument& doc = *file;
    // The window title goes under FormCaption, keyed by class name; control texts go under
    // ConTrol, keyed by object name.
    EXPECT_EQ(doc.value("FormCaption", "TBindFrm"), QStringLiteral("任务绑定"));
    EXPECT_EQ(doc.value("ConTrol", "btn_OK"), QStringLiteral("确 定(&O)"));
    EXPECT_EQ(doc.value("ConTrol", "TabSheet_A"), QStringLiteral("尺寸表"));
    EXPECT_EQ(doc.value("ConTrol", "rg_KindItems1"), QStringLiteral("乙"));
    // Grid column captions are keyed by their field name, here dQty.
    EXPECT_EQ(doc.value("ConTrol", "dQty"), QStringLiteral("数量"));
    EXPECT_EQ(doc.value("ConTrol", "MainGridDBTableView1_Band1"), QStringLiteral("基本"));
    // Controls inside the grid are not written under the form.
    EXPECT_FALSE(doc.value("ConTrol", "FindButton")) << "the grid's inside is not the form's";
}

TEST_F(PreparerTest, language_file_replaces_texts_and_keeps_what_it_does_not_name)
{
    writeLanguageFile("[FormCaption]\nTBindFrm=Task binding\n[ConTrol]\nbtn_OK=&OK\nlbl_Name=\n"
                      "rg_KindItems0=\nrg_KindItems1=B\ncName=Name\nMainGridDBTableView1_Band1=Basics\n");
    TBindFrm form;
    EXPECT_EQ(form.windowTitle(), "Task binding");
    EXPECT_EQ(form.findChild<QPushButton*>("btn_OK")->text(), "&OK");
    // For a label, an empty value replaces the text.
    EXPECT_EQ(form.findChild<QLabel*>("lbl_Name")->text(), "") << "an empty value clears";
    auto* combo = form.findChild<QComboBox*>("rg_Kind");
    // For a combo item, an empty value is skipped, so "甲" stays.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("甲")) << "an empty item text is ignored";
    EXPECT_EQ(combo->itemText(1), "B");
    EXPECT_EQ(form.grid->columnCaption(0), "Name");
    // dQty is not named in the file, so its caption keeps the designed text.
    EXPECT_EQ(form.grid->columnCaption(1), QStringLiteral("数量"));
    EXPECT_EQ(form.grid->bands().at(0).Caption, "Basics");
    EXPECT_EQ(form.findChild<QTabWidget*>("cxPageControl1")->tabText(0), QStringLiteral("尺寸表"));
}

TEST_F(PreparerTest, grid_layout_is_restored_for_the_owner_and_user)
{
    {
        TBindFrm form;
        form.grid->setColumnVisible(1, false);
        ASSERT_TRUE(form.grid->saveLayout());
        // The path is the user code as folder, then the form's object name plus the view name:
        // BindFrm + MainGridDBTableView1.ini.
        EXPECT_TRUE(QFile::exists(AppPaths::path("Resource/Layout/u7/BindFrmMainGridDBTableView1.ini")));
    }
    // The first form was destroyed with its block, so this new form must read the saved file to
    // hide column 1 again.
    TBindFrm again;
    EXPECT_EQ(again.grid->visibleColumns(), QList<int>{0});
}

TEST_F(PreparerTest, a_user_code_that_is_no_plain_name_keeps_no_grid_layout)
{
    // Codes with a separator, a parent step, a leading dot, nothing, or 21 characters are each
    // refused.
    for (const char* code : {"../x", "a/b", ".hidden", "", "abcdefghijklmnopqrstu"}) {
        TFormPreparer::Current() = TPreparation::For(true, QString::fromUtf8(code));
        TBindFrm form;
        EXPECT_TRUE(form.grid->layoutFile().isEmpty()) << code;
        EXPECT_FALSE(form.grid->saveLayout()) << code;
    }
    // "../x" did not create a folder outside the layout tree.
    EXPECT_FALSE(QDir(AppPaths::path("Resource")).exists("x"));
}

TEST_F(PreparerTest, theme_colours_reach_trees)
{
    TFormPreparer::Current().Colors = TThemeColors::white();
    TBindFrm form;
    EXPECT_EQ(form.tree->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(form.tree->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(PreparerTest, the_theme_applies_its_skin_and_colours)
{
    QDir().mkpath(AppPaths::path("Resource"));
    QFile skin(AppPaths::path("Resource/MetroWhite.qss"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    // @Background, @Text and @Border are placeholders that Apply swaps for the theme's colours.
    skin.write("QWidget { background-color: @Background; color: @Text; border-color: @Border; }");
    skin.close();
    // false selects the white skin; the file above is the one it reads.
    EXPECT_TRUE(TAppTheme::Apply(false));
    EXPECT_TRUE(QFile::exists(":/pelmora/widgets/check.svg")) << "the skins' check-mark pictures are there";
    EXPECT_EQ(qApp->styleSheet(), "QWidget { background-color: #ffffff; color: #000000; border-color: #b9b9b9; }");
    // The same border colour is also stored in the preparation's colours, not only in the style
    // sheet.
    EXPECT_EQ(TFormPreparer::Current().Colors.UnFocusedBorderColor, QColor(0xB9, 0xB9, 0xB9));
    // No skin file was written for true, so Apply fails and the style sheet is left alone.
    EXPECT_FALSE(TAppTheme::Apply(true)) << "a missing skin file keeps the designed look";
    // Clears the application style so later tests start unstyled.
    qApp->setStyleSheet({});
}

#include "PreparerTest.moc"
