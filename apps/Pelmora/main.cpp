// Pelmora, the main program: runs the start-up sequence. The account-service
// echo, the data modules with the main window and the language-file pass are
// provided by their modules through TStartupSteps; until they are wired the
// sequence ends at the service check, as it does when the service is down.
#include "core/SysConfig.h"
#include "core/ui/Startup.h"
#include "core/ui/UnattendedDialogs.h"
#include "widgets/IUserDialogs.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));

    std::unique_ptr<TUnattendedDialogs> unattended;
    if (TUnattendedDialogs::requested()) {
        unattended = std::make_unique<TUnattendedDialogs>();
        SetUserDialogs(unattended.get());
    }

    TStartupSteps steps;
    const int exitCode = TStartup(steps, TSysConfig::instance()).Run(QApplication::arguments());
    SetUserDialogs(nullptr);
    return exitCode;
}
