// platform_single_instance_child KEY RELEASE_FILE
// Registers as an instance of KEY and prints PRIMARY or SECONDARY; a primary stays (and
// answers later instances) until RELEASE_FILE exists, at most 30 seconds.
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    TSingleInstance instance(args.at(1));
    const bool primary = instance.tryRegister();
    std::printf("%s\n", primary ? "PRIMARY" : "SECONDARY");
    std::fflush(stdout);
    const QDeadlineTimer deadline(30000);
    while (primary && !QFile::exists(args.at(2)) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return 0;
}
