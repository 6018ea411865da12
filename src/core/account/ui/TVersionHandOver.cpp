/*
 * Runs the version check on the install folder and acts on its outcome. No update lets the login
 * go ahead and returns true. A hand-over tells the user, starts the updater detached with this
 * process's id and path, and returns false. A missing updater warns the user and returns false.
 */
#include "core/account/ui/TVersionHandOver.h"

#include "base/AppPaths.h"
#include "core/account/TVersionCheck.h"
#include "lang/Texts.h"
#include "widgets/IUserDialogs.h"

#include <QCoreApplication>
#include <QProcess>

bool TVersionHandOver::Run(QWidget* parent)
{
    const QString installDir = AppPaths::installDir();
    switch (TVersionCheck::Run(installDir)) {
    case TVersionCheck::Outcome::NoUpdate:
        return true;
    case TVersionCheck::Outcome::HandOver:
        UserDialogs().information(parent, Txt(TTextId::NewVersionRestart));
        // The updater is detached so it keeps running after this program ends.
        QProcess::startDetached(TVersionCheck::UpdaterProgram(installDir),
                                TVersionCheck::UpdaterArguments(QCoreApplication::applicationPid(),
                                                                QCoreApplication::applicationFilePath()));
        return false;
    case TVersionCheck::Outcome::UpdaterMissing:
        UserDialogs().warning(parent, Txt(TTextId::NewVersionUpdaterMissing));
        return false;
    }
    // Reached only for an outcome outside the three cases; the login then goes ahead.
    return true;
}
