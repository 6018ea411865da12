#pragma once

#include <QString>

// Argon2id password hashes in libsodium's self-describing text form.
namespace TPasswordHash {

// Empty when libsodium cannot be initialised or runs out of memory.
QString hash(const QString& password);
bool verify(const QString& storedHash, const QString& password);

} // namespace TPasswordHash
