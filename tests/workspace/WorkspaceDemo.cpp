// Shows the workspace of a user against the private database, for a look at it:
// WorkspaceDemo [--login] [--user CODE] [--rights N] [--modules N] [--manager] [--white]
//               [--language EN_US] [--open TILE] [--page N] [--expand GROUP] [--tile-manager] [--checked TILE]
#include "WorkspaceInstallation.h"
#include "WorkspaceModules.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "lang/TLanguage.h"
#include "lang/TMultiLang.h"
#include "core/sysparams/ui/TSysParamFrm.h"
#include "core/users/TUserRepository.h"
#include "core/users/TUserRights.h"
#include "shell/TFrameSet.h"
#include "shell/TMainFrm.h"
#include "shell/TTileMngFrm.h"
#include "db/TDMSystem.h"
#include "support/TestSchema.h"
#include "widgets/TTileControl.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Returns the argument after a flag, or the fallback. For example, "--user bob" gives "bob".
    // Index 0 is the program itself, so a match there is ignored. A flag given last on the line
    // also falls back, because args.value(at + 1, fallback) finds nothing after it.
    auto option = [&](const char* name, const QString& fallback) {
        const int at = args.indexOf(QString::fromLatin1(name));
        return at > 0 ? args.value(at + 1, fallback) : fallback;
    };
    WorkspaceInstallation installation;
    TSysConfig config(installation.path("Resource/SoftConfig.ini"));
    // The dark theme is the default; only --white turns it off.
    config.Write(CoreKeys::BlackTheme, !args.contains("--white"));
    config.Write(CoreKeys::Language, option("--language", "CH_CN"));
    // The language folder must be set before any form is built, because the forms take their
    // captions when they are made.
    TLanguage::instance().setFilePath(TLanguage::ensureLanguageFolder(CoreKeys::ReadLanguage(config)));
    MultiLang().SetLanguageStr();

    // Any failure to reach the private schema ends the demo with exit code 1 before any window
    // exists.
    TestSchema schema(QStringLiteral("wsdemo"));
    if (!schema.isValid()) {
        std::fprintf(stderr, "database: %s\n", qPrintable(schema.error()));
        return 1;
    }
    TDMSystem dm;
    schema.applyTo(dm);
    if (!dm.InitializeConnection()) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    // A value that is not a number parses as 0, which means no function rights. --manager then
    // adds the manager right on top of whatever --rights gave.
    qint64 rights = option("--rights", "0").toLongLong();
    if (args.contains("--manager"))
        rights |= RightValue(TFunctionRight::Manager);
    dm.SetUserCode(option("--user", "designer01"));
    dm.SetUserRight(rights);
    dm.SetUserTabRight(option("--modules", "30").toLongLong());
    dm.SetServiceInfo(QStringLiteral("Company=Pelmora 服务中心;Addr=杭州市西湖区文三路 100 "
                                     "号;Name=王工;Phone=0571-88886666;QQ=800012345;Email=service@pelmora.net"));

    const TUserRepository users(dm);
    // Seeds three demo users. The result of AddUser is not checked, so a failed insert does not
    // stop the demo.
    for (const TUserRow& user : {TUserRow{"designer01", "林设计", 0, 8}, TUserRow{"plater02", "陈纸样", 0x7E, 2},
                                 TUserRow{"sheet03", "王工艺", 0x1FFFF06, 4}})
        users.AddUser(user, {}, QStringLiteral("demo"), {});
    TMainFrm main(dm, config, CoreModules());
    // Desktop fakes: starting a program always reports success, opening a URL does nothing, and
    // the tray is reported as unavailable.
    main.SetDesktop(
        {[](const QString&, const QStringList&) { return true; }, [](const QUrl&) {}, [] { return false; }});
    if (args.contains("--login")) {
        // The login page as the program shows it first.
        main.Start();
        main.resize(1600, 1000);
        main.show();
        return app.exec();
    }
    // Goes straight to a logged-in workspace, in the order prepare, avatar, show, without passing
    // through Start and the login page.
    main.PrepareWorkspace();
    main.ShowUserAvatar();
    main.ShowWorkspace();
    // --checked takes a comma-separated list of tile names, for example "tci_CAD,tci_Setup".
    if (const QString checked = option("--checked", ""); !checked.isEmpty())
        for (const QString& tile : checked.split(','))
            main.TileControl()->setItemChecked(tile, true);
    if (const QString tile = option("--open", ""); !tile.isEmpty()) {
        main.OpenTile(tile);
        main.TileControl()->showDetail(tile);
        // Only tiles whose frame is a TFrameSet have pages. --expand acts only when page 2 of that
        // set is the system-parameter frame.
        if (auto* set = qobject_cast<TFrameSet*>(main.ModuleFrame(tile))) {
            set->ShowPage(option("--page", "0").toInt());
            if (args.contains("--expand"))
                if (auto* page = qobject_cast<TSysParamFrm*>(set->Page(2)))
                    page->ToggleGroup(option("--expand", "0").toInt());
        }
    }
    main.resize(1600, 1000);
    main.show();
    if (args.contains("--tile-manager"))
        QTimer::singleShot(200, &main, [&] { main.ShowTileManager(); });
    return app.exec();
}
