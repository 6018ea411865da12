#include "core/account/ui/TVersionHandOver.h"

#include "base/AppPaths.h"
#include "core/account/TVersionCheck.h"
#include "lang/TMultiLang.h"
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
        UserDialogs().information(parent, MultiLang().tr(QString::fromUtf8(
                                              "检测到新版本,为不影响更新,程序将暂时退出\n更新完成后将自动重启")));
        QProcess::startDetached(TVersionCheck::UpdaterProgram(installDir),
                                TVersionCheck::UpdaterArguments(QCoreApplication::applicationPid(),
                                                                QCoreApplication::applicationFilePath()));
        return false;
    case TVersionCheck::Outcome::UpdaterMissing:
        UserDialogs().warning(
            parent, MultiLang().tr(QString::fromUtf8("检测到新版本, 但缺失在线升级程序(TorvaneUp.exe), 无法继续运行")));
        return false;
    }
    return true;
}
