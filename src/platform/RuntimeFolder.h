#pragma once

#include "base/Result.h"

#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

// The private folder for Pelmora's local sockets: $XDG_RUNTIME_DIR/pelmora, or
// /tmp/pelmora-<uid> when the session has no runtime folder. It is created with
// mode 0700; an existing one must be a real folder of this user, and is set to 0700.
class QLocalServer;
class QLocalSocket;

namespace RuntimeFolder {
[[nodiscard]] Result<QString> Path();

// The user id of the process at the other end of a connected local socket, from the
// kernel (SO_PEERCRED); none when the descriptor is no connected local socket.
std::optional<uid_t> PeerUid(qintptr socketDescriptor);
// Only a peer of this very user may hand secrets over or receive them.
bool IsPeerOfThisUser(qintptr socketDescriptor);
// Takes the server's pending connections: a peer of another user is dropped, every other
// socket goes to `serve` and is freed when it disconnects.
void AcceptOwnPeers(QLocalServer& server, const std::function<void(QLocalSocket*)>& serve);

// A short hash of the installation folder (its canonical path), so that the sockets of
// two installations of the same user never mix.
QString InstallationHash(const QString& installDir);
} // namespace RuntimeFolder
