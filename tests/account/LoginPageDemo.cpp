// Shows the login page (or with --signup the sign-up page) in a window for a
// look at it: LoginPageDemo [--signup] [--white] [--db-panel] [--language EN_US].
#include "LoginPageInstallation.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
#include "core/account/ui/TLoginPage.h"
#include "core/account/ui/TLoginPanel.h"
#include "db/TDMSystem.h"
#include "modulekit/TAppTheme.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>

// The theme and language are written into the config before the page is built and prepared, and
// TAppTheme is applied before any widget is created. Options are matched as plain strings anywhere
// in the argument list, so their order does not matter.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    TestInstallation installation(LoginPageInstallation());
    TSysConfig& config = installation.config();
    const bool black = !args.contains("--white");
    config.Write(CoreKeys::BlackTheme, black);
    // indexOf gives -1 when the option is absent, and the check for a value above 0 also skips
    // index 0, which is the program's name. If --language is the last argument, value() returns an
    // empty string.
    const int language = args.indexOf("--language");
    if (language > 0)
        config.Write(CoreKeys::Language, args.value(language + 1));
    config.Write(AccountKeys::LastLog, "designer01");
    TAppTheme::Apply(black);

    TDMSystem dm;
    TLoginPage page(dm, config);
    page.setWindowTitle("Pelmora");
    page.resize(1000, 700);
    page.loginPanel()->Prepare();
    // 12873 is above the counter's floor, so it is shown as given. counter_keeps_its_floor shows
    // that 12 would become 3050.
    page.loginPanel()->SetRegNum(12873);
    if (args.contains("--db-panel"))
        page.loginPanel()->databaseButton()->setChecked(true);
    if (args.contains("--signup"))
        page.showSignUp();
    page.show();
    // This is called after show(). In the tests, this is the step where an auto-login with a
    // remembered password starts by itself.
    page.loginPanel()->AfterShown();
    return app.exec();
}
