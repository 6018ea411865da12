/*
 * Checks how the sewing forms are wired into the application and into their language files. One
 * test registers the module and opens its reference dialog entry, which must show the template
 * dialog in edit state, and builds the tab through the tab form registry. The other runs the
 * language generation pass into a fresh folder and compares each non-empty key it writes with the
 * shipped Chinese files, then loads the shipped English files to check translated texts.
 */
#include "SewingWidgetFixture.h"

#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TSewingProjectTemplateFrm.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_SewingProject.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QToolBar>

namespace {
QString shippedFolder(const char* language)
{
    // The shipped language folder under the source tree, with a trailing slash, such as
    // resources/Language/CH_CN/.
    return QDir(TestEnvironment::sourceDir())
               .filePath(QStringLiteral("resources/Language/") + QLatin1String(language)) +
           QLatin1Char('/');
}

class SewingRegistrationTest : public SewingWidgetFixture
{
};
} // namespace

TEST_F(SewingRegistrationTest, the_tab_is_registered_and_the_tile_opens_the_library_for_editing)
{
    TModuleRegistrar registrar;
    RegisterSewing(registrar);
    // Registration adds exactly one reference dialog.
    ASSERT_EQ(registrar.ReferenceDialogs().size(), 1);
    EXPECT_EQ(registrar.ReferenceDialogs().first().Key, QStringLiteral("tc_BasicDataItem10"));

    const TTabFormKind* kind = TabFormRegistry().Find(TSubTableKind::SewingProject);
    ASSERT_NE(kind, nullptr);
    // The registry builds the tab from its kind entry, which must yield the sewing subclass.
    std::unique_ptr<TTemplateInfoFrm> tab(kind->Create(Ctx->Context, nullptr, TTabFormHost()));
    EXPECT_NE(qobject_cast<TTemplateInfoFrm_SewingProject*>(tab.get()), nullptr);

    QString state;
    QString title;
    bool toolbar = false;
    WhenShown<TSewingProjectTemplateFrm>([&](TSewingProjectTemplateFrm& library) {
        state = library.State();
        title = library.windowTitle();
        toolbar = library.tb_Main->isVisible();
        library.reject();
    });
    QWidget page;
    // Opening the entry shows the template dialog; the handler records its state, title and
    // toolbar, then rejects it.
    registrar.ReferenceDialogs().first().Open(Ctx->Context, &page);
    EXPECT_EQ(state, QStringLiteral("Edit"));
    EXPECT_EQ(title, QStringLiteral("缝制工程模板"));
    EXPECT_TRUE(toolbar);
}

// What the forms write in the generation pass is what the shipped Chinese files hold, and
// the English files translate them.
TEST_F(SewingRegistrationTest, generation_writes_the_texts_the_shipped_files_carry)
{
    const QString folder = Ctx->Dir.filePath(QStringLiteral("Language/NEW/"));
    QDir().mkpath(folder);
    TLanguage::instance().setFilePath(folder);
    // Generation mode together with SetWriteLanguage makes the forms write their texts into the
    // new folder.
    TLanguage::instance().setGenerationMode(true);
    Ctx->Dm.SetWriteLanguage(true);
    GenerateSewingLanguage(Ctx->Context);
    // Generation is turned off before the English check, where the forms are constructed again.
    TLanguage::instance().setGenerationMode(false);
    for (const char* form : {"TTemplateInfoFrm_SewingProject", "TSewingProjectTemplateFrm"}) {
        SCOPED_TRACE(form);
        const QString file = QLatin1String(form) + QStringLiteral(".ini");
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
        EXPECT_GT(keys, 10);
    }

    // Points the forms built next at the English files; the Chinese folder is set again at the
    // end.
    TLanguage::instance().setFilePath(shippedFolder("EN_US"));
    TTemplateInfoFrm_SewingProject tab(Ctx->Context);
    EXPECT_EQ(tab.btn_AddToTemplate->text(), QStringLiteral("Add to templates"));
    TSewingProjectTemplateFrm library(Ctx->Context);
    EXPECT_EQ(library.windowTitle(), QStringLiteral("Sewing operation templates"));
    EXPECT_EQ(library.btn_Close->text(), QStringLiteral("&Close"));
    TLanguage::instance().setFilePath(shippedFolder("CH_CN"));
}
