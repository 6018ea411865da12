// Shows the new-record dialog or the sheet chooser against a pooled schema with a few
// sheets, for a look at them:
// NewRecordDemo [--white] [--language EN_US] [--page 0|1] [--more] [--select] [--drawing]
//               [--chooser] [--grab FILE]
#include "NewSheetTestData.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "lang/TLanguage.h"
#include "lang/TMultiLang.h"
#include "modulekit/ModuleTestContext.h"
#include "modulekit/TAppTheme.h"
#include "newrecord/ui/TPublicFrm.h"
#include "newrecord/ui/TSheetHeaderGroup.h"
#include "newrecord/ui/TTemplateSelectFrm.h"
#include "support/TestInstallation.h"
#include "support/TestSchema.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace {
// Adds a style with three sizes, four sheets (the last with an empty third field), and a '衬衫' type
// under each existing '上衣' row.
void addSamples(const SqlExecutor& sql)
{
    using namespace NewSheetTestData;
    AddStyle(sql, QStringLiteral("demo-style"), QStringLiteral("ST-2024-018"),
             {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")});
    const char* sheets[][3] = {{"YB-24001", "ST-2024-001", "森屿"},
                               {"YB-24002", "ST-2024-002", "森屿"},
                               {"YB-24003", "ST-2024-007", "北岸"},
                               {"YB-24004", "ST-2024-011", ""}};
    for (const auto& s : sheets)
        AddSheet(sql, QStringLiteral("demo-") + QLatin1String(s[0]), QString::fromUtf8(s[0]), QString::fromUtf8(s[1]),
                 QString::fromUtf8(s[2]));
    // One row is inserted per '上衣' row, with that row's MID as PreMID.
    Exec(sql, QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo) SELECT UUID(), MID, "
                             "'衬衫', 1 FROM KmNormalType WHERE cTypeName = '上衣'"));
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // at > 0 skips index 0, the program name; a flag given last, with no value after it, falls
    // back.
    auto option = [&](const char* name, const QString& fallback) {
        const int at = args.indexOf(QString::fromLatin1(name));
        return at > 0 ? args.value(at + 1, fallback) : fallback;
    };
    TestInstallation installation({.skins = true, .languages = TestInstallation::checkoutLanguages(), .current = true});
    ModuleTestContext ctx;
    // The language is written to the configuration first and then read back through ReadLanguage.
    ctx.Config.Write(CoreKeys::Language, option("--language", "CH_CN"));
    TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder(CoreKeys::ReadLanguage(ctx.Config)));
    MultiLang().SetLanguageStr();
    // The dark skin unless --white is given.
    TAppTheme::Apply(!args.contains("--white"));

    TestSchema schema(QStringLiteral("newrecorddemo"));
    if (!schema.isValid()) {
        std::fprintf(stderr, "database: %s\n", qPrintable(schema.error()));
        return 1;
    }
    schema.applyTo(ctx.Dm);
    if (!ctx.Dm.InitializeConnection()) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    ctx.Dm.SetUserCode(QStringLiteral("admin"));
    // Sample rows go in only after the connection is open and the user code is set.
    addSamples(ctx.Dm.Data());

    std::unique_ptr<QDialog> dialog;
    // The chooser opens already searched, fuzzily, for "YB", which begins all four sample sheet
    // numbers.
    if (args.contains("--chooser")) {
        auto* chooser = new TTemplateSelectFrm(ctx.Context);
        chooser->SearchBox()->setText(QStringLiteral("YB"));
        chooser->FuzzyBox()->setChecked(true);
        chooser->Search();
        dialog.reset(chooser);
    } else {
        auto* form = new TPublicFrm(ctx.Context);
        form->SetPgIndex(option("--page", "0").toInt());
        form->SetUploadVisible(true);
        form->SetDrawingKindsVisible(args.contains("--drawing"));
        // A sheet number not among the samples.
        form->Header()->cxButtonEdit3->setText(QStringLiteral("YB-24005"));
        if (args.contains("--more"))
            form->Header()->SetExpanded(true);
        dialog.reset(form);
        if (args.contains("--select"))
            QTimer::singleShot(0, form, [form] {
                form->SpecBox()->setChecked(true);
                form->NewCraftPages()->setCurrentIndex(1);
            });
    }
    dialog->show();
    // With --grab, the shown dialog is saved as an image after 600 ms and the program quits.
    if (const QString file = option("--grab", ""); !file.isEmpty())
        QTimer::singleShot(600, dialog.get(), [&] {
            dialog->grab().save(file);
            QApplication::quit();
        });
    return app.exec();
}
