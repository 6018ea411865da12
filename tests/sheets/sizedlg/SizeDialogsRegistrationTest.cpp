/*
 * Checks how the sheets module registers its size dialogs and how another module uses them. The
 * system parameter page reaches the basic size picker through the ISizeChooser service in the
 * shared context. It also checks that the language texts the forms write in generation mode match
 * the shipped Chinese files, and that the shipped English files are picked up.
 */
#include "SizeDialogFixture.h"

#include "core/sysparams/ISizeChooser.h"
#include "core/sysparams/ui/TSysParamFrm.h"
#include "core/sysparams/ui/TSysParamsModule.h"
#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/TBasicSizeModel.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TBasicSizeFrm.h"
#include "sheets/ui/TSizeTemplateFrm.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Returns the shipped language folder with a trailing slash, because callers append file names
// directly and hand the folder to TLanguage as is.
QString shippedFolder(const char* language)
{
    return QDir(TestEnvironment::sourceDir())
               .filePath(QStringLiteral("resources/Language/") + QLatin1String(language)) +
           QLatin1Char('/');
}

class SizeDialogsRegistrationTest : public SizeDialogFixture
{
};
} // namespace

// The picker opens with the sizes typed in the field, "M|XL", already ticked. After S is ticked as
// well, the field reads "S|M|XL", with the sizes joined in list order.
TEST_F(SizeDialogsRegistrationTest, the_system_parameter_page_chooses_default_sizes_with_the_basic_size_picker)
{
    TModuleRegistrar sheets;
    RegisterSizeDialogs(sheets);
    QStringList dialogs;
    for (const TReferenceDialogEntry& entry : sheets.ReferenceDialogs())
        dialogs << entry.Key;
    EXPECT_EQ(dialogs, QStringList({"tc_BasicDataItem6", "tc_BasicDataItem9"}));
    ASSERT_NE(sheets.Services().Find<ISizeChooser>(), nullptr);
    // The parameter page finds the chooser through the context's services, so they must be set
    // before the page is created.
    Ctx->Context.SetServices(&sheets.Services());

    TModuleRegistrar sysparams;
    TSysParamsModule().Register(sysparams);
    ASSERT_EQ(sysparams.SettingsPages().size(), 1);
    std::unique_ptr<QWidget> page(sysparams.SettingsPages().first().Create(Ctx->Context, nullptr));
    auto* frame = qobject_cast<TSysParamFrm*>(page.get());
    ASSERT_NE(frame, nullptr);
    frame->findChild<QLineEdit*>(QStringLiteral("te_DefaultSizes"))->setText(QStringLiteral("M|XL"));
    WhenShown<TBasicSizeFrm>([](TBasicSizeFrm& picker) {
        EXPECT_EQ(picker.TickedSizes(), QStringList({"M", "XL"}));
        picker.Model()->Toggle(0); // S
        QTest::mouseClick(picker.btn_OK, Qt::LeftButton);
    });
    frame->ChooseDefaultSizes();
    EXPECT_EQ(frame->findChild<QLineEdit*>(QStringLiteral("te_DefaultSizes"))->text(), QStringLiteral("S|M|XL"));
}

// What the forms write in the generation pass is what the shipped Chinese files hold, and
// the English files translate them.
TEST_F(SizeDialogsRegistrationTest, generation_writes_the_texts_the_shipped_files_carry)
{
    // Texts are written into a new folder under the test directory. Generation mode is switched
    // off right after, so the forms built later read their texts instead of writing them.
    const QString folder = Ctx->Dir.filePath(QStringLiteral("Language/NEW/"));
    QDir().mkpath(folder);
    TLanguage::instance().setFilePath(folder);
    TLanguage::instance().setGenerationMode(true);
    Ctx->Dm.SetWriteLanguage(true);
    GenerateSizeDialogsLanguage(Ctx->Context);
    TLanguage::instance().setGenerationMode(false);
    for (const char* form : {"TSizeTemplateFrm", "TBasicSizeFrm"}) {
        SCOPED_TRACE(form);
        const QString file = QLatin1String(form) + QStringLiteral(".ini");
        const std::optional<IniDocument> written = IniDocumentFile::load(folder + file);
        const std::optional<IniDocument> shipped = IniDocumentFile::load(shippedFolder("CH_CN") + file);
        ASSERT_TRUE(written && shipped);
        int keys = 0;
        // Only non-empty written values are compared. Requiring more than ten such keys per form
        // stops an almost empty generation from passing.
        for (const QString& section : written->sectionNames())
            for (const QString& key : written->keyNames(section))
                if (!written->value(section, key)->isEmpty()) {
                    EXPECT_EQ(shipped->value(section, key), written->value(section, key)) << key.toStdString();
                    ++keys;
                }
        EXPECT_GT(keys, 10);
    }

    TLanguage::instance().setFilePath(shippedFolder("EN_US"));
    TSizeTemplateFrm templates(Ctx->Context, TSizeTemplateEditType::stetEdit);
    EXPECT_EQ(templates.windowTitle(), QStringLiteral("Size templates"));
    EXPECT_EQ(templates.tb_New->text(), QStringLiteral("New"));
    TBasicSizeFrm sizes(Ctx->Context, true);
    EXPECT_EQ(sizes.btn_OK->text(), QStringLiteral("&OK"));
    // TLanguage is a process-wide instance, so the Chinese folder is restored for later tests.
    TLanguage::instance().setFilePath(shippedFolder("CH_CN"));
}
