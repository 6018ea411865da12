#pragma once

#include "base/Result.h"

#include <QString>

// How a read-only copy of a stored file is shown: a document through the desktop's
// handler for its type, an Orlan file in the Orlan CAD with the view command (the Orlan
// programs read the store themselves). The hand-out side implements it.
class IStoredFileOpener
{
public:
    virtual ~IStoredFileOpener() = default;
    // Opens the local read-only copy at `path`; a refusal or a failed start comes back.
    [[nodiscard]] virtual Status OpenDocument(const QString& path) = 0;
    // Shows the store row `fileMid` in the Orlan CAD.
    [[nodiscard]] virtual Status ViewInOrlan(const QString& fileMid) = 0;
};
