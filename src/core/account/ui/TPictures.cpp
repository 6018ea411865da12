/*
 * Loads named pictures from the main resource library and redraws a picture's shape in one colour.
 */
#include "core/account/ui/TPictures.h"

#include "base/ResourceLibrary.h"

#include <QPainter>

QPixmap TPictures::Named(const QString& name)
{
    QPixmap picture;
    picture.loadFromData(TResourceLibrary::readFrom(TResourceLibrary::mainLibraryPath(), name));
    return picture;
}

QPixmap TPictures::Tinted(const QPixmap& picture, const QColor& color)
{
    if (picture.isNull())
        return picture;
    QPixmap tinted = picture;
    QPainter painter(&tinted);
    // SourceIn keeps each pixel's alpha but replaces its colour with the fill.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    return tinted;
}
