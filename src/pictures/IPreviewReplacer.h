#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

// The file store's preview replacement, which a screenshot of the kind "file preview"
// goes through: the stored file's preview and thumbnail are replaced in one transaction.
// The files module provides it as a service. A failure without a message has been
// answered or reported already (the user declined a question).
class IPreviewReplacer
{
public:
    static constexpr const char* ServiceKey = "PreviewReplacer";
    virtual ~IPreviewReplacer() = default;
    [[nodiscard]] virtual Status ReplacePreview(const QString& fileMid, const QByteArray& preview,
                                                const QByteArray& thumbnail) = 0;
};
