#pragma once

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QString>

class TRowTableModel;
class QObject;

// Demo data of the gallery: a style list, a size chart and pictures.
namespace TGalleryData {
enum StyleColumn
{
    StyleNo,
    StyleName,
    Category,
    Season,
    Amount,
    OrderDate,
    State,
    Audited,
    Picture,
    ColumnCount
};

TRowTableModel* styleList(int rows, QObject* parent);
// A size chart with `sizes` sizes of `measures` measurements each, one column per pair.
TRowTableModel* sizeChart(int sizes, int measures, QObject* parent);
// A JPEG swatch drawn for a picture key (thread-safe: QImage only).
QByteArray swatch(const QString& key);
// A white line glyph for a tile.
QPixmap glyph(int kind, int side, const QColor& color = Qt::white);
QColor tileColor(int index);
} // namespace TGalleryData
