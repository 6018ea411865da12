/*
 * Provides the per-user folder for local sockets and the checks around it. Path picks the folder
 * and makePrivateFolder creates it or vets an existing one. PeerUid and IsPeerOfThisUser ask the
 * kernel who sits at the other end of a socket, and AcceptOwnPeers applies that to each pending
 * connection. InstallationHash derives a short name part per installation folder.
 */
#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Status makePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is tolerated so an existing folder is reused, but only after the checks below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return Status::failure(errno, QStringLiteral("Cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info{};
    // lstat: a link planted under the name is refused, not followed.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Status::failure(1, QStringLiteral("%1 is not a folder").arg(path));
    // A folder created by another user under the same name is refused rather than shared.
    if (info.st_uid != ::getuid())
        return Status::failure(1, QStringLiteral("%1 belongs to another user").arg(path));
    // chmod is called only when the mode differs from 0700.
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return Status::failure(errno, QStringLiteral("Cannot make %1 private").arg(path));
    return {};
}
} // namespace

Result<QString> RuntimeFolder::Path()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The fallback carries the uid, so users sharing /tmp get separate folders, for example
    // /tmp/pelmora-1000.
    const QString folder = runtime.isEmpty() ? QStringLiteral("/tmp/pelmora-%1").arg(::getuid())
                                             : QDir(runtime).filePath(QStringLiteral("pelmora"));
    if (Status s = makePrivateFolder(folder); !s)
        return Result<QString>::failure(s.code(), s.message());
    return folder;
}

std::optional<uid_t> RuntimeFolder::PeerUid(qintptr socketDescriptor)
{
    struct ucred credentials{};
    socklen_t size = sizeof credentials;
    // A negative descriptor or a short credential block gives no answer, and no answer is never
    // taken as a match.
    if (socketDescriptor < 0 ||
        ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool RuntimeFolder::IsPeerOfThisUser(qintptr socketDescriptor)
{
    const std::optional<uid_t> uid = PeerUid(socketDescriptor);
    return uid && *uid == ::getuid();
}

void RuntimeFolder::AcceptOwnPeers(QLocalServer& server, const std::function<void(QLocalSocket*)>& serve)
{
    // Drains every pending connection. Cleanup is hooked before the peer check, so rejected
    // sockets are covered by the same deleteLater.
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsPeerOfThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        serve(socket);
    }
}

QString RuntimeFolder::InstallationHash(const QString& installDir)
{
    const QFileInfo info(installDir);
    // A folder whose canonical path cannot be resolved falls back to its absolute path. The hash
    // keeps the first 16 hex digits, which is 64 bits of SHA-256.
    const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}
