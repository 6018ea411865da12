#pragma once

#include <QString>

class TDMSystem;

// The local copy of a user's avatar, Resource/<code>/<code>.png.
namespace TAvatarCache {
// Replaces the local copy by the picture stored for the user (the first picture row whose
// LID is the code): the old file goes first, so a user without a stored picture ends up
// without a local one. Returns the file, or empty when there is none.
QString FetchUserPicture(const TDMSystem& dm, const QString& userCode);
} // namespace TAvatarCache
