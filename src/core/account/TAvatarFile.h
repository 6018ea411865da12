#pragma once

#include <QString>

// The cached avatar of a user: Resource/<user code>/<user code>.png.
namespace TAvatarFile {

// The path for a trimmed user code; empty when the code is empty or is not a
// plain file name (it would lead out of Resource/).
QString PathFor(const QString& userCode);
// PathFor() when that file exists, else empty (the "Anonymous" picture applies).
QString ExistingPathFor(const QString& userCode);

} // namespace TAvatarFile
