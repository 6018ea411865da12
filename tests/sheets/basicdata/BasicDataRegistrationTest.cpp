/*
 * Tests the basic-data module registration: which reference dialogs RegisterBasicData adds and in
 * what order, and how opening them sets up the customer and colour dialogs. It also checks that
 * the language generation pass writes the same texts as the shipped Chinese files, and that every
 * one of those keys exists in the English files. shippedFolder builds a shipped language folder
 * path under the source tree. The path ends in a slash because the test appends file names to it
 * directly.
 */
#include "BasicDataFixture.h"

#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"
#include "modulekit/TModuleRegistrar.h"
#include "sheets/ui/SheetsRegistration.h"
#include "sheets/ui/TBasicColorFrm.h"
#include "sheets/ui/TCustomersFrm.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>

namespace {
QString shippedFolder(const char* language)
{
    return QDir(TestEnvironment::sourceDir())
               .filePath(QStringLiteral("resources/Language/") + QLatin1String(language)) +
           QLatin1Char('/');
}

class BasicDataRegistrationTest : public BasicDataFixture
{
};
} // namespace

TEST_F(BasicDataRegistrationTest, the_tiles_open_the_customer_dialog_titled_with_the_tile_text_and_the_colours_unpicked)
{
    TModuleRegistrar registrar;
    RegisterBasicData(registrar);
    QStringList keys;
    for (const TReferenceDialogEntry& entry : registrar.ReferenceDialogs())
        keys << entry.Key;
    // Exactly three entries in this order. The indices 0 and 2 used below depend on it.
    ASSERT_EQ(keys, QStringList({"tc_BasicDataItem1", "tc_BasicDataItem4", "tc_BasicDataItem7"}));

    QWidget page;
    // The tile carries the first entry's key as its object name, and the customer dialog must come
    // out titled with the tile's text.
    auto* tile = new QPushButton(QStringLiteral("Customers tile"), &page);
    tile->setObjectName(QStringLiteral("tc_BasicDataItem1"));
    QString title;
    WhenShown<TCustomersFrm>([&title](TCustomersFrm& dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    // Open runs the dialog modally, so the callback queued above reads the title and rejects the
    // dialog to let Open return.
    registrar.ReferenceDialogs().at(0).Open(Ctx->Context, &page);
    EXPECT_EQ(title, QStringLiteral("Customers tile"));

    // Starts as true, so the expectation below fails if the callback never ran.
    bool selectionShown = true;
    WhenShown<TBasicColorFrm>([&selectionShown](TBasicColorFrm& dialog) {
        selectionShown = dialog.pnl_Select->isVisible();
        dialog.reject();
    });
    registrar.ReferenceDialogs().at(2).Open(Ctx->Context, &page);
    EXPECT_FALSE(selectionShown);
}

// What the forms write in the generation pass is what the shipped Chinese files hold, and
// the English files translate them.
TEST_F(BasicDataRegistrationTest, generation_writes_the_texts_the_shipped_files_carry)
{
    // Generation writes into a fresh folder under the context's directory, so the shipped files
    // are only read.
    const QString folder = Ctx->Dir.filePath(QStringLiteral("Language/NEW/"));
    QDir().mkpath(folder);
    TLanguage::instance().setFilePath(folder);
    // Generation mode and language writing are both on during the pass. Generation mode is
    // switched off again before the written files are compared.
    TLanguage::instance().setGenerationMode(true);
    Ctx->Dm.SetWriteLanguage(true);
    GenerateBasicDataLanguage(Ctx->Context);
    TLanguage::instance().setGenerationMode(false);
    for (const char* form : {"TBasicColorFrm", "TBasicUnitFrm", "TCustomersFrm"}) {
        SCOPED_TRACE(form);
        const QString file = QLatin1String(form) + QStringLiteral(".ini");
        const std::optional<IniDocument> written = IniDocumentFile::load(folder + file);
        const std::optional<IniDocument> shipped = IniDocumentFile::load(shippedFolder("CH_CN") + file);
        const std::optional<IniDocument> english = IniDocumentFile::load(shippedFolder("EN_US") + file);
        ASSERT_TRUE(written && shipped && english);
        // Keys with empty written values are skipped. Requiring more than ten compared keys per
        // form catches a pass that writes almost nothing.
        int keys = 0;
        for (const QString& section : written->sectionNames())
            for (const QString& key : written->keyNames(section))
                if (!written->value(section, key)->isEmpty()) {
                    EXPECT_EQ(shipped->value(section, key), written->value(section, key)) << key.toStdString();
                    EXPECT_TRUE(english->value(section, key).has_value()) << key.toStdString();
                    ++keys;
                }
        EXPECT_GT(keys, 10);
    }

    // A form built after switching to the English folder shows English texts. The folder is set
    // back to Chinese at the end so later tests see the default texts.
    TLanguage::instance().setFilePath(shippedFolder("EN_US"));
    TCustomersFrm customers(Ctx->Context);
    EXPECT_EQ(customers.windowTitle(), QStringLiteral("Customers"));
    EXPECT_EQ(customers.chk_ShowContacts->text(), QStringLiteral("Show company details"));
    TLanguage::instance().setFilePath(shippedFolder("CH_CN"));
}
