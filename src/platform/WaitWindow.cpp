/*
 * Starts the busy window as a detached program and ends it by process name; both functions use
 * BusyPaneName.
 */
#include "platform/WaitWindow.h"
#include "base/AppPaths.h"
#include "platform/ProcessTable.h"

#include <QProcess>

namespace {
const QString BusyPaneName = QStringLiteral("BusyPane");
}

void ShowWaitWindow(bool)
{
    QProcess::startDetached(AppPaths::path(QStringLiteral("Assistant/Other/") + BusyPaneName), {});
}

void CloseWaitWindow()
{
    KillProcessByName(BusyPaneName);
}
