// Shows "版本管理" or "更改管理" on a pattern file with copies of every kind, against a
// pooled schema, for a look at them:
// FilesDemo [--backup] [--white] [--language EN_US] [--grab FILE]
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "db/FileHistoryRepository.h"
#include "files/ui/TFileBackupFrm.h"
#include "files/ui/TFileHistoryVersionFrm.h"
#include "lang/TLanguage.h"
#include "lang/TMultiLang.h"
#include "modulekit/ModuleTestContext.h"
#include "modulekit/TAppTheme.h"
#include "support/TestInstallation.h"
#include "support/TestSchema.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {
// A fixed MID lets the seeded rows and the form's SetParentMID refer to the same file.
const QString FileMid = QStringLiteral("{F11E0000-0000-4000-8000-000000000001}");

// The loop takes a copy and then replaces the content, five times. The Version copy holds the
// first content, Modify holds "revision 2", and so on up to ExceptionModify with "revision 5"; the
// file ends at "revision 6". The loop returns false at the first failing call.
bool addFileWithHistory(TDMSystem& dm)
{
    const SqlExecutor& sql = dm.Data();
    // The make date is set nine days back, and the content is a small byte array bound as iFile.
    if (!sql.exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileExt, cType, iFile, SerialNo, cMaker, "
                                 "cModifyMan, cFileType_, cSort, cStyleNo, cTempletNo, tMakeDate) VALUES (?, '', "
                                 "'T24002.enc', '.enc', 'Orlan', ?, 1, 'admin', 'admin', 'Pattern', '初版', "
                                 "'ST-24002', 'T24002', NOW() - INTERVAL 9 DAY)"),
                  {FileMid, QByteArray("ORLAN ENC 1\npiece 前片 52x70")}))
        return false;
    const FileHistoryRepository history(dm.Context());
    int revision = 1;
    for (const char* kind : {"Version", "Modify", "OutputPrint", "Grading", "ExceptionModify"}) {
        if (!history.TakeCopy(FileMid, QString::fromLatin1(kind), QStringLiteral("演示: %1").arg(kind)))
            return false;
        if (!history.ReplaceContent(FileMid, QByteArray("ORLAN ENC 1\nrevision ") + QByteArray::number(++revision),
                                    QString(), QString()))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // This returns the argument after the flag, or the fallback when the flag is absent or last.
    // at > 0 skips index 0, the program path.
    auto option = [&](const char* name, const QString& fallback) {
        const int at = args.indexOf(QString::fromLatin1(name));
        return at > 0 ? args.value(at + 1, fallback) : fallback;
    };
    TestInstallation installation({.skins = true, .languages = TestInstallation::checkoutLanguages(), .current = true});
    ModuleTestContext ctx;
    // The language key defaults to CH_CN unless --language names another.
    ctx.Config.Write(CoreKeys::Language, option("--language", "CH_CN"));
    TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder(CoreKeys::ReadLanguage(ctx.Config)));
    MultiLang().SetLanguageStr();
    // TAppTheme::Apply gets false when --white is given and true otherwise.
    TAppTheme::Apply(!args.contains("--white"));

    TestSchema schema(QStringLiteral("filesdemo"));
    if (!schema.isValid()) {
        std::fprintf(stderr, "database: %s\n", qPrintable(schema.error()));
        return 1;
    }
    schema.applyTo(ctx.Dm);
    // The schema must be applied to the context's TDMSystem before it connects.
    if (!ctx.Dm.InitializeConnection()) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    ctx.Dm.SetUserCode(QStringLiteral("admin"));
    if (!addFileWithHistory(ctx.Dm)) {
        std::fprintf(stderr, "cannot store the demo file\n");
        return 1;
    }

    // --backup opens the change-management form; without it the version-management form opens.
    std::unique_ptr<TFileHistoryFrm> form;
    if (args.contains("--backup"))
        form = std::make_unique<TFileBackupFrm>(ctx.Context, nullptr);
    else
        form = std::make_unique<TFileHistoryVersionFrm>(ctx.Context, nullptr);
    form->SetParentMID(FileMid);
    form->show();
    // The form is grabbed after 800 ms, so it has been shown and painted before it is saved and
    // the application quits.
    if (const QString file = option("--grab", ""); !file.isEmpty())
        QTimer::singleShot(800, form.get(), [&] {
            form->grab().save(file);
            QApplication::quit();
        });
    return app.exec();
}
