#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the picture viewer is opened on: the table, its picture, thumbnail and name
// columns, whether the table lives in the picture database, the keys and an extra
// condition. Travels as the parameter text "Table=…&PicFld=…&MinPicFld=…&PicNameFld=…&
// PicDB=0|1&MIDs=…&More="…"".
struct TPictureViewerRequest
{
    QString Table;
    QString PicField;
    QString MinPicField;
    QString NameField;
    bool PictureDatabase = false;
    QStringList Mids;
    QString More;

    QString ToParameterText() const;
    static TPictureViewerRequest FromParameterText(const QString& text);
};

struct TViewerPicture
{
    QString Mid;
    QByteArray Picture;
    QByteArray Thumbnail;
    QString Name;
};

// Reads the viewer's pictures. Tables and columns come from a fixed list in the code;
// the keys are bound; the extra condition is accepted only as "column = value" terms
// joined by AND, on columns of that list, each value bound. Anything else is refused.
class TPictureViewerSource
{
public:
    explicit TPictureViewerSource(TDbContext db) : FDb(std::move(db)) {}

    [[nodiscard]] Result<QString> Statement(const TPictureViewerRequest& request, QVariantList& values) const;
    [[nodiscard]] Result<QList<TViewerPicture>> Load(const TPictureViewerRequest& request) const;

private:
    TDbContext FDb;
};
