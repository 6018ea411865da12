#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString env(const char* name, const QString& fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}
} // namespace

QString TestEnvironment::sourceDir()
{
    return env("PELMORA_SOURCE_DIR", QStringLiteral(PELMORA_SOURCE_DIR));
}

QString TestEnvironment::buildDir()
{
    // Always this build's own tree: its generated files must match the test programs.
    return QStringLiteral(PELMORA_BUILD_DIR);
}

QString TestEnvironment::installDir()
{
    return env("PELMORA_INSTALL_DIR", QStringLiteral(PELMORA_INSTALL_DIR));
}

TestEnvironment::DbServer TestEnvironment::dbServer()
{
    DbServer s;
    s.host = env("PELMORA_DB_HOST", QStringLiteral("127.0.0.1"));
    s.port = env("PELMORA_DB_PORT", QStringLiteral("3399")).toInt();
    s.socket = env("PELMORA_DB_SOCKET", sourceDir() + QStringLiteral("/var/db/mysqld.sock"));
    s.user = env("PELMORA_DB_USER", QStringLiteral("root"));
    s.password = qEnvironmentVariable("PELMORA_DB_PASSWORD");
    s.clientUser = qEnvironmentVariable("PELMORA_DB_CLIENT_USER");
    s.clientPassword = qEnvironmentVariable("PELMORA_DB_CLIENT_PASSWORD");
    if (s.clientUser.isEmpty()) {
        // The secret the entry script made with the private instance, beside its socket (so
        // that the tests of any checkout find the one instance). An instance made before
        // there was one still lets the administrator in over TCP.
        QFile secret(QFileInfo(s.socket).dir().filePath(QStringLiteral("test-client.secret")));
        if (secret.open(QIODevice::ReadOnly)) {
            s.clientUser = QStringLiteral("pelmora_test");
            s.clientPassword = QString::fromUtf8(secret.readAll()).trimmed();
        } else {
            s.clientUser = s.user;
            s.clientPassword = s.password;
        }
    }
    return s;
}
