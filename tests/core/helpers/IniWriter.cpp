// core_ini_writer FILE SECTION COUNT
// Writes COUNT keys (K0=0, K1=1, ...) into SECTION of the INI file, one write at a time,
// as one of several processes sharing the file; exit code 1 when a write failed.
#include "base/IniFile.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    TIniFile ini(args.at(1));
    const int count = args.at(3).toInt();
    for (int i = 0; i < count; ++i)
        if (!ini.WriteInteger(args.at(2), QStringLiteral("K%1").arg(i), i))
            return 1;
    return 0;
}
