#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QString>

// Pictures of KmPicture written out as files. Names that come from the database become
// plain names inside the folder meant for them, else the write is refused.
class TPictureFiles
{
public:
    explicit TPictureFiles(TDbContext db) : FDb(std::move(db)) {}

    // Writes the picture `pictureMid` into `folder` as <cPictureName>.<format> (jpeg, png,
    // bmp or emf; a row without a name is named by its key); the file name written.
    [[nodiscard]] Result<QString> ExportPicture(const QString& folder, const QString& pictureMid) const;

    // The user's own picture written to Resource/<user>/<user>.png of the installation;
    // its path, or empty when the user has none (or the code is no plain name).
    [[nodiscard]] Result<QString> FetchUserPicture(const QString& userCode) const;

private:
    TDbContext FDb;
};
