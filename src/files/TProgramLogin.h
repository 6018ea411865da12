#pragma once

#include "base/Result.h"

#include <QString>
#include <optional>

struct TSession;

// What an external program needs to work on the store as the logged-in user: the
// database server and account, the data database and the user's own login. Handed over
// encrypted behind the hand-over socket only; never logged or shown.
struct TProgramLogin
{
    QString Host;
    int Port = 3306;
    QString Database;
    QString DBUser;
    QString DBPassword;
    QString UserCode;
    QString UserPassword;

    static TProgramLogin Of(const TSession& session);

    // The server address field: the host, with ":<port>" when the port is not the
    // standard one (the parameter texts carry no field of their own for it).
    QString ServerAddress() const;
    // Splits a server address field into Host and Port; false for a bad port.
    bool SetServerAddress(const QString& address);
};

// DecryptText for a hand-over field, where an empty value (a record of its length alone)
// is a value too.
Result<QString> DecryptField(const QString& cipherText, const QString& key, int selector);
