/*
 * Checks the new-record module's language texts in two ways. A generation pass writes each form's
 * ini file into a scratch folder, and every non-empty key is compared with the shipped CH_CN file.
 * A TPublicFrm built against the shipped EN_US folder must show translated captions. Both tests
 * change the process-wide TLanguage instance, so each sets the file path it needs, and the second
 * puts the CH_CN folder back at the end.
 */
#include "modulekit/ModuleTestContext.h"
#include "support/TestEnvironment.h"

#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "newrecord/ui/TNewRecordModule.h"
#include "newrecord/ui/TPublicFrm.h"

#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// Returns one language's shipped folder with a trailing slash, because callers append the file
// name directly; "CH_CN" gives <sourceDir>/resources/Language/CH_CN/.
QString shippedFolder(const char* language)
{
    return QDir(TestEnvironment::sourceDir())
               .filePath(QStringLiteral("resources/Language/") + QLatin1String(language)) +
           QLatin1Char('/');
}
} // namespace

// What the forms write in the generation pass is what the shipped Chinese files hold.
TEST(NewRecordLanguageTest, generation_writes_the_texts_the_shipped_files_carry)
{
    ModuleTestContext ctx;
    const QString folder = ctx.Dir.filePath(QStringLiteral("Language/NEW/"));
    QDir().mkpath(folder);
    // Pointing TLanguage at the scratch folder keeps the generation pass from writing into the
    // shipped files.
    TLanguage::instance().setFilePath(folder);
    TLanguage::instance().setGenerationMode(true);
    ctx.Dm.SetWriteLanguage(true);
    TNewRecordModule().GenerateLanguageFiles(ctx.Context);
    TLanguage::instance().setGenerationMode(false);
    for (const char* form : {"TPublicFrm", "TTemplateSelectFrm"}) {
        SCOPED_TRACE(form);
        const QString file = QLatin1String(form) + QStringLiteral(".ini");
        const std::optional<IniDocument> written = IniDocumentFile::load(folder + file);
        const std::optional<IniDocument> shipped = IniDocumentFile::load(shippedFolder("CH_CN") + file);
        // An empty optional from either load ends the whole test here, not just this form's check.
        ASSERT_TRUE(written && shipped);
        for (const QString& section : written->sectionNames())
            for (const QString& key : written->keyNames(section))
                if (!written->value(section, key)->isEmpty()) { // controls without text (a tab bar's arrows)
                    // value returns an optional, so a key absent from the shipped file compares
                    // unequal and fails; keys the shipped file has beyond the written ones are not
                    // checked.
                    EXPECT_EQ(shipped->value(section, key), written->value(section, key)) << key.toStdString();
                }
    }
}

TEST(NewRecordLanguageTest, the_english_files_translate_the_dialog)
{
    ModuleTestContext ctx;
    ctx.Dm.SetWriteLanguage(true); // no database
    TLanguage::instance().setFilePath(shippedFolder("EN_US"));
    TPublicFrm dialog(ctx.Context);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Shared form"));
    EXPECT_EQ(dialog.NewCraftPages()->tabText(1), QStringLiteral("Choose a sheet"));
    // Restores the Chinese folder so later tests in the same process read the Chinese texts again.
    TLanguage::instance().setFilePath(shippedFolder("CH_CN"));
}
