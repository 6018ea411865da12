/*
 * Checks that registering the work-up part wires the editor tab, the read-only list tab and one
 * reference dialog, and that its texts match the language files shipped in the source tree. The
 * generation test writes ini files into the context folder and compares every non-empty key with
 * the Chinese files, then points at the English folder to check translated captions. The message
 * test walks the declared form texts of the two work-up forms and checks that each is present, and
 * differs, in both languages. The generation test changes the global TLanguage path and mode, then
 * sets them back to the Chinese folder and off.
 */
#include "WorkupFormFixture.h"

#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/SheetListTabs.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm_WorkupGuide.h"
#include "sheets/ui/TWorkupGuideTemplateFrm.h"
#include "sheets/ui/TWorkupStepPanel.h"
#include "sheets/ui/WorkupTexts.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QSet>
#include <QToolBar>

namespace {
// The trailing slash is needed because callers append a file name directly.
QString ShippedFolder(const char* language)
{
    return QDir(TestEnvironment::sourceDir())
               .filePath(QStringLiteral("resources/Language/") + QLatin1String(language)) +
           QLatin1Char('/');
}

class WorkupRegistrationTest : public WorkupFormFixture
{
};
} // namespace

TEST_F(WorkupRegistrationTest, the_part_brings_the_editor_tab_the_list_tab_and_the_library_dialog)
{
    TModuleRegistrar registrar;
    RegisterWorkup(registrar);
    // The part registers exactly one reference dialog.
    ASSERT_EQ(registrar.ReferenceDialogs().size(), 1);
    EXPECT_EQ(registrar.ReferenceDialogs().first().Key, QStringLiteral("tc_BasicDataItem13"));

    const TTabFormKind* kind = TabFormRegistry().Find(TSubTableKind::WorkupGuide);
    ASSERT_NE(kind, nullptr);
    // The registry creates the editor in edit mode; the list tab below builds the same form class
    // in view mode.
    std::unique_ptr<TTemplateInfoFrm> editor(kind->Create(Ctx->Context, nullptr, TTabFormHost()));
    ASSERT_NE(qobject_cast<TTemplateInfoFrm_WorkupGuide*>(editor.get()), nullptr);
    EXPECT_EQ(editor->EditType(), TEditType::etEdit);

    QWidget host;
    const TSheetTabForm tab = SheetListTabs().CreateTab(Ctx->Context, &host, TSheetTab::WorkUpGuide);
    auto* viewer = qobject_cast<TTemplateInfoFrm_WorkupGuide*>(tab.Widget);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->EditType(), TEditType::etView);
    // ShowSheet loads the sheet's three steps, including the one on its drawing.
    tab.ShowSheet(Sheet);
    EXPECT_EQ(viewer->Model()->rowCount(), 3);
}

// What the forms write in the generation pass is what the shipped Chinese files hold, and
// the English files translate them.
TEST_F(WorkupRegistrationTest, generation_writes_the_texts_the_shipped_files_carry)
{
    // Generation writes into a folder under the context's own folder, so the shipped files are
    // never overwritten.
    const QString folder = Ctx->Dir.filePath(QStringLiteral("Language/NEW/"));
    QDir().mkpath(folder);
    TLanguage::instance().setFilePath(folder);
    TLanguage::instance().setGenerationMode(true);
    Ctx->Dm.SetWriteLanguage(true);
    GenerateWorkupLanguage(Ctx->Context);
    TLanguage::instance().setGenerationMode(false);
    for (const char* form : {"TTemplateInfoFrm_WorkupGuide", "TWorkupGuideTemplateFrm"}) {
        SCOPED_TRACE(form);
        const QString file = QLatin1String(form) + QStringLiteral(".ini");
        const std::optional<IniDocument> written = IniDocumentFile::load(folder + file);
        const std::optional<IniDocument> shipped = IniDocumentFile::load(ShippedFolder("CH_CN") + file);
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

    // Forms built after this point take their captions from the English folder.
    TLanguage::instance().setFilePath(ShippedFolder("EN_US"));
    TTemplateInfoFrm_WorkupGuide guide(Ctx->Context);
    EXPECT_EQ(guide.findChild<QAction*>(QStringLiteral("btn_Template"))->text(), QStringLiteral("Templates"));
    TWorkupGuideTemplateFrm library(Ctx->Context, TWorkupGuideTemplateFrm::EditState);
    EXPECT_EQ(library.windowTitle(), QStringLiteral("Work-up templates"));
    EXPECT_EQ(library.pnl_Edit->lbl_Picture->text(), QStringLiteral("Picture (right-click):"));
    // Restores the global path to the Chinese folder for later tests.
    TLanguage::instance().setFilePath(ShippedFolder("CH_CN"));
}

TEST_F(WorkupRegistrationTest, every_message_of_the_part_is_shipped_in_both_languages)
{
    const QSet<QString> forms = {QStringLiteral("TTemplateInfoFrm_WorkupGuide"),
                                 QStringLiteral("TWorkupGuideTemplateFrm")};
    int checked = 0;
    for (const TFormText* text : TFormText::declared()) {
        if (!forms.contains(text->formClass()))
            continue;
        SCOPED_TRACE(text->key().toStdString());
        // A missing file loads as an empty document, so its keys read as empty and fail the checks
        // below instead of crashing.
        const auto load = [text](const char* language) {
            return IniDocumentFile::load(ShippedFolder(language) + text->formClass() + QStringLiteral(".ini"))
                .value_or(IniDocument());
        };
        const QString chinese =
            load("CH_CN").value(QString::fromLatin1(TFormText::Section), text->key()).value_or(QString());
        const QString english =
            load("EN_US").value(QString::fromLatin1(TFormText::Section), text->key()).value_or(QString());
        EXPECT_EQ(chinese, text->builtIn());
        EXPECT_FALSE(english.trimmed().isEmpty());
        // An English value equal to the Chinese one would mean the text was left untranslated.
        EXPECT_NE(english, chinese);
        ++checked;
    }
    // Seven texts are declared for the two forms; a new one has to be added to both shipped files
    // to keep this count and these checks passing.
    EXPECT_EQ(checked, 7);
}
