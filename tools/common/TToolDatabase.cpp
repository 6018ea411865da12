/*
 * Opens the main connections from a handed-over login, then exposes the data executor and a
 * context built from the data and picture connections and the login's user code.
 */
#include "TToolDatabase.h"

TToolDatabase::TToolDatabase(const TProgramLogin& login)
    : FConnections({login.Host, login.Port, login.DBUser, login.DBPassword, login.Database, QString()}),
      FUserCode(login.UserCode)
{
}

Result<std::shared_ptr<TToolDatabase>> TToolDatabase::Open(const TProgramLogin& login)
{
    auto database = std::make_shared<TToolDatabase>(login);
    // A failed open passes on its code and message.
    if (Status s = database->FConnections.OpenMain(); !s)
        return Result<std::shared_ptr<TToolDatabase>>::failure(s.code(), s.message());
    return database;
}

TDbContext TToolDatabase::Context() const
{
    return {FConnections.Main(TDbKind::Data), FConnections.Main(TDbKind::Picture), QString(), FUserCode};
}
