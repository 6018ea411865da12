/*
 * Builds a TProgramLogin from the session, joins the host and port into the single server-address
 * field and splits that field back, and decrypts hand-over fields where an empty value is
 * legitimate.
 */
#include "files/TProgramLogin.h"

#include "base/TextCipher.h"
#include "db/TSession.h"

namespace {
constexpr int StandardPort = 3306;
}

TProgramLogin TProgramLogin::Of(const TSession& session)
{
    // Brace initialisation goes by member order: host, port, database, database user, database
    // password, user code, user password.
    return {session.SvrIPAddress, session.SvrPort, session.DBName, session.DBUser,
            session.DBPassword,   session.UserCode, session.Password};
}

QString TProgramLogin::ServerAddress() const
{
    if (Port == StandardPort)
        return Host;
    const QString host = Host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(Host) : Host;
    return QStringLiteral("%1:%2").arg(host).arg(Port);
}

bool TProgramLogin::SetServerAddress(const QString& address)
{
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    // A bare IPv6 address holds colons of its own; only "host:digits" after a name or
    // an IPv4 address (or "[v6]:digits") carries a port.
    if (colon < 0 || (address.count(QLatin1Char(':')) > 1 && !address.startsWith(QLatin1Char('[')))) {
        Host = address;
        Port = StandardPort;
        return true;
    }
    bool ok = false;
    const int port = address.mid(colon + 1).toInt(&ok);
    // For "db:abc", "db:0" or "db:70000" the method returns false and leaves Host and Port as they
    // were. "db:3307" gives host "db" and port 3307.
    if (!ok || port <= 0 || port > 65535)
        return false;
    Host = address.left(colon);
    // "[::1]:3307" is split at its last colon into "[::1]", and the brackets are then removed,
    // leaving the host "::1".
    if (Host.startsWith(QLatin1Char('[')) && Host.endsWith(QLatin1Char(']')))
        Host = Host.mid(1, Host.size() - 2);
    Port = port;
    return true;
}

Result<QString> DecryptField(const QString& cipherText, const QString& key, int selector)
{
    // A field equal to the encryption of an empty string, under the same key and selector, is
    // returned as empty without going through DecryptText.
    if (cipherText == EncryptText(QString(), key, selector))
        return QString();
    return DecryptText(cipherText, key, selector);
}
