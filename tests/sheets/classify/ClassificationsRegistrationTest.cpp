/*
 * Checks that the classification reference dialogs are registered with the expected classification
 * and caption. It also checks that generating the dialog's language file reproduces the texts of
 * the shipped Chinese file. Each registered dialog is opened modally, and a `WhenShown` callback
 * reads it and rejects it. The language tests switch the process-wide `TLanguage` folder and
 * restore the Chinese one at the end.
 */
#include "ClassifyFixture.h"

#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/SheetsRegistration.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QToolBar>

namespace {
// Returns the folder path with a trailing slash, because callers append the file name directly.
QString shippedFolder(const char* language)
{
    return QDir(TestEnvironment::sourceDir())
               .filePath(QStringLiteral("resources/Language/") + QLatin1String(language)) +
           QLatin1Char('/');
}

class ClassificationsRegistrationTest : public ClassifyFixture
{
};
} // namespace

TEST_F(ClassificationsRegistrationTest, the_basic_data_tiles_open_their_classification)
{
    TModuleRegistrar registrar;
    RegisterClassifications(registrar);
    struct Expected
    {
        QString Key;
        QString NormalType;
        QString Caption;
    };
    // The order matters: entries are compared by index with `ReferenceDialogs()`.
    const QList<Expected> expected{
        {"tc_BasicDataItem2", "品牌", "规范数据"},         {"tc_BasicDataItem3", "季节", "规范数据"},
        {"tc_BasicDataItem5", "款式", "设定分类及品类"}, {"tc_BasicDataItem11", "设计进度", "设定设计进度"},
        {"tc_BasicDataItem12", "样板分类", "设定打版进度"},
    };
    ASSERT_EQ(registrar.ReferenceDialogs().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected.at(i).Key.toStdString());
        EXPECT_EQ(registrar.ReferenceDialogs().at(i).Key, expected.at(i).Key);
        QString normalType;
        QString caption;
        bool toolbar = false;
        // The callback is set before `Open` because `Open` blocks in the modal dialog until the
        // callback rejects it.
        WhenShown<TNormalDataFrm>([&](TNormalDataFrm& dialog) {
            normalType = dialog.NormalType;
            caption = dialog.windowTitle();
            toolbar = dialog.ToolBar1->isVisible();
            dialog.reject();
        });
        registrar.ReferenceDialogs().at(i).Open(Ctx->Context, nullptr);
        EXPECT_EQ(normalType, expected.at(i).NormalType);
        EXPECT_EQ(caption, expected.at(i).Caption);
        EXPECT_TRUE(toolbar);
    }
}

TEST_F(ClassificationsRegistrationTest, generation_writes_the_texts_the_shipped_files_carry)
{
    // The file is generated into the test's own directory, so the shipped files are never
    // overwritten.
    const QString folder = Ctx->Dir.filePath(QStringLiteral("Language/NEW/"));
    QDir().mkpath(folder);
    TLanguage::instance().setFilePath(folder);
    TLanguage::instance().setGenerationMode(true);
    Ctx->Dm.SetWriteLanguage(true);
    GenerateClassificationsLanguage(Ctx->Context);
    // Generation mode is switched off again before the files are read back.
    TLanguage::instance().setGenerationMode(false);
    const QString file = QStringLiteral("TNormalDataFrm.ini");
    const std::optional<IniDocument> written = IniDocumentFile::load(folder + file);
    const std::optional<IniDocument> shipped = IniDocumentFile::load(shippedFolder("CH_CN") + file);
    ASSERT_TRUE(written && shipped);
    int keys = 0;
    for (const QString& section : written->sectionNames())
        for (const QString& key : written->keyNames(section))
            if (!written->value(section, key)->isEmpty()) {
                EXPECT_EQ(shipped->value(section, key), written->value(section, key)) << key.toStdString();
                ++keys;
            }
    // This guards against a generation that wrote almost nothing and so passed trivially.
    EXPECT_GT(keys, 15);

    // A newly built dialog takes its texts from the current folder, so switching to EN_US should
    // give English captions.
    TLanguage::instance().setFilePath(shippedFolder("EN_US"));
    TNormalDataFrm dialog(Ctx->Context);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reference data"));
    EXPECT_EQ(dialog.tb_New->text(), QStringLiteral("New"));
    EXPECT_EQ(dialog.btn_OK->text(), QStringLiteral("&OK"));
    // Restores the Chinese folder, because `TLanguage` is shared by later tests in the process.
    TLanguage::instance().setFilePath(shippedFolder("CH_CN"));
}
