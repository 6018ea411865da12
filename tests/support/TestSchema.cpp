#include "support/TestSchema.h"

#include "db/TDMSystem.h"
#include "support/TestEnvironment.h"

TestSchema::TestSchema(const QString& tag) : FServer(tag)
{
    FNames.Data = FServer.createDatabase(QStringLiteral("smart"));
    FNames.Picture = FServer.createDatabase(QStringLiteral("pic"));
    FNames.Web = FServer.createDatabase(QStringLiteral("web"));
    SchemaInstaller installer(adminConnectionName(), FNames);
    if (Status s = installer.Install(); !s)
        FError = s.message();
}

QString TestSchema::adminConnectionName()
{
    return FServer.connection().connectionName();
}

QSqlDatabase TestSchema::dataConnection()
{
    return FServer.connection(FNames.Data);
}

void TestSchema::applyTo(TDMSystem& dm) const
{
    const TestEnvironment::DbServer s = TestEnvironment::dbServer();
    dm.SetSvrIPAddress(s.host);
    dm.SetSvrPort(s.port);
    dm.SetDBUser(s.user);
    dm.SetDBPassword(s.password);
    dm.SetDBName(FNames.Data);
    dm.SetPictureDBName(FNames.Picture);
}
