#pragma once

#include "base/Result.h"
#include "db/TConnectionFactory.h"
#include "db/TDbContext.h"
#include "files/TProgramLogin.h"

#include <memory>

// The database connection of a stand-in program, opened with the login Pelmora handed
// over. The program writes as the handed-over user.
class TToolDatabase
{
public:
    [[nodiscard]] static Result<std::shared_ptr<TToolDatabase>> Open(const TProgramLogin& login);

    TDbContext Context() const;
    const SqlExecutor& Data() const { return FConnections.Main(TDbKind::Data); }

    explicit TToolDatabase(const TProgramLogin& login);

private:
    TConnectionFactory FConnections;
    QString FUserCode;
};
