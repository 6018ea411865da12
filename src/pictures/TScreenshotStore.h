#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QString>

// What a screenshot becomes, by the kind the caller asked for.
enum class TScreenshotKind : int
{
    FilePreview = 1,   // the preview of a stored file (the store's preview replacement)
    TemplateThumbnail, // the thumbnail of a design template
    SnapshotDialog,    // handed to the screenshot dialog
    DesignElement,     // a new design element (DesignBOM)
    Annotation,        // a new annotation picture in KmPicture
};

// The writes of the screenshot kinds that land in this library's tables (2, 4 and 5);
// each one statement with bound values.
class TScreenshotStore
{
public:
    explicit TScreenshotStore(TDbContext db) : FDb(std::move(db)) {}

    // The design template's thumbnail; refused when the template is gone.
    [[nodiscard]] Status SetTemplateThumbnail(const QString& templateMid, const QByteArray& thumbnail) const;
    // A new design element of `ownerMid` holding the picture; its key.
    [[nodiscard]] Result<QString> AddDesignElement(const QString& ownerMid, const QByteArray& picture,
                                                   const QByteArray& thumbnail) const;
    // A new annotation ("款图批注") of `ownerMid`; its key.
    [[nodiscard]] Result<QString> AddAnnotation(const QString& ownerMid, const QByteArray& picture,
                                                const QByteArray& thumbnail) const;

private:
    TDbContext FDb;
};
