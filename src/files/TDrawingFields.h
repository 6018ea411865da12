#pragma once

#include "base/Result.h"
#include "files/TProgramLogin.h"

#include <QString>

// The twelve blank-separated fields the drawing program works from: the drawing,
// the login (encrypted), the table and column it writes (encrypted), the drawing's
// role (encrypted), the owning record and the word "smart". Encrypted fields use the
// text cipher, selector 2, under the configuration word.
struct TDrawingFields
{
    QString DrawingMid; // or "NewProductStylePic" in design mode
    TProgramLogin Login;
    QString Table = QStringLiteral("NAD_File");
    QString Column = QStringLiteral("iImage");
    QString Role;     // cFileType, or "ProductStyle" in design mode
    QString OwnerMid; // "qpwrmtvbn" in design mode

    static inline const QString NewStylePicture = QStringLiteral("NewProductStylePic");
    static inline const QString DesignOwner = QStringLiteral("qpwrmtvbn");

    QString Build(const QString& word) const;
    // Fails unless there are twelve fields that decrypt, the last being "smart".
    [[nodiscard]] static Result<TDrawingFields> Parse(const QString& text, const QString& word);
    // The program writes pictures of stored files only: NAD_File.iImage.
    bool TargetsStorePicture() const;
};
