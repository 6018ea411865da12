/*
 * Keeps the session of the logged-in user and derives connections from it. InitializeConnection
 * copies the session into the connection factory before opening. Contexts, ad-hoc statements and
 * the server clock all go through the factory's connections.
 */
#include "db/TDMSystem.h"

#include "db/ServerClock.h"
#include "db/SqlIdentifiers.h"

void TDMSystem::SetUserRole(TUserRole role)
{
    FSession.UserRole = role;
    if (FUserRoleWriter)
        FUserRoleWriter(role);
}

QString TDMSystem::connectionString(const QString& database) const
{
    // The earlier arg calls fill %1 and %2, so the three-string arg fills %3, %4 and %5. A
    // non-empty password shows as six asterisks and an empty one as nothing.
    return QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=%1;Port=%2;Database=%3;User=%4;Password=%5;Option=3;")
        .arg(FSession.SvrIPAddress)
        .arg(FSession.SvrPort)
        .arg(database, FSession.DBUser, FSession.DBPassword.isEmpty() ? QString() : QStringLiteral("******"));
}

QString TDMSystem::ConnectionString_Data() const
{
    return connectionString(FSession.DBName);
}

QString TDMSystem::ConnectionString_Picture() const
{
    return connectionString(FSession.PictureDBName);
}

Status TDMSystem::InitializeConnection()
{
    // The parameters are set before opening, so the main connections and every later worker
    // connection use this session.
    FConnections.SetParams(TConnectionParams::of(FSession));
    return FConnections.OpenMain();
}

bool TDMSystem::IsConnected() const
{
    return FConnections.IsMainOpen();
}

TDbContext TDMSystem::Context() const
{
    return TDbContext(Data(), Picture(), FSession.PictureDBName, FSession.UserCode);
}

Result<TDbContext> TDMSystem::ContextForCurrentThread() const
{
    // The data connection is obtained first; if that fails, no picture connection is opened for
    // this thread.
    Result<SqlExecutor> data = FConnections.ForCurrentThread(TDbKind::Data);
    if (!data)
        return Result<TDbContext>::failure(data.code(), data.message());
    Result<SqlExecutor> picture = FConnections.ForCurrentThread(TDbKind::Picture);
    if (!picture)
        return Result<TDbContext>::failure(picture.code(), picture.message());
    return TDbContext(data.value(), picture.value(), FSession.PictureDBName, FSession.UserCode);
}

Result<int> TDMSystem::ExecSql(const QString& statement, const QVariantList& values) const
{
    return Data().exec(statement, values);
}

Result<QDateTime> TDMSystem::ServerNow() const
{
    return ServerClock::now(Data());
}

Result<QString> TDMSystem::GetServerNow() const
{
    Result<QDateTime> t = ServerNow();
    if (!t)
        return Result<QString>::failure(t.code(), t.message());
    return t.value().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString TDMSystem::PictureTable(const QString& table) const
{
    // The schema infix is empty on this server; the qualified name is the database's.
    return SqlIdentifiers::pictureTable(FSession.PictureDBName + SqlSchemaInfix(), table);
}
