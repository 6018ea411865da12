#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Pictures of the login panel read by name from Resource/PelmoraResource.rcc;
// a missing library or name gives a null pixmap (the control stays empty).
namespace TPictures {
QPixmap Named(const QString& name);
// The picture's shape in one colour: the library's light symbols for the white theme.
QPixmap Tinted(const QPixmap& picture, const QColor& color);
} // namespace TPictures
