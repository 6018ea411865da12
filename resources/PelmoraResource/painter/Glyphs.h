/*
 * Declares the symbol functions shared by the resource painter, each of which draws one symbol
 * into r with the painter's current pen, brush and font. Draw is their function-pointer type, so
 * callers can keep symbols in tables; every function restores any brush, font or transform it
 * changes.
 */
#pragma once

#include <QPainter>
#include <QRectF>

// Line-art symbols drawn into a square; the caller sets pen and brush.
namespace Glyphs {

using Draw = void (*)(QPainter&, const QRectF&);

// Shapes are laid out as fractions of r, but gear, star, brush and needle take their size from r's
// width alone.
void person(QPainter& p, const QRectF& r);
void people(QPainter& p, const QRectF& r);
void document(QPainter& p, const QRectF& r);
void ruler(QPainter& p, const QRectF& r);
void pencil(QPainter& p, const QRectF& r);
void gear(QPainter& p, const QRectF& r);
void globe(QPainter& p, const QRectF& r);
void chat(QPainter& p, const QRectF& r);
void book(QPainter& p, const QRectF& r);
void grid(QPainter& p, const QRectF& r);
void chart(QPainter& p, const QRectF& r);
void brush(QPainter& p, const QRectF& r);
void tag(QPainter& p, const QRectF& r);
void fabric(QPainter& p, const QRectF& r);
void layers(QPainter& p, const QRectF& r);
void refresh(QPainter& p, const QRectF& r);
void language(QPainter& p, const QRectF& r);
void closeMark(QPainter& p, const QRectF& r);
void disk(QPainter& p, const QRectF& r);
void server(QPainter& p, const QRectF& r);
void scissors(QPainter& p, const QRectF& r);
void needle(QPainter& p, const QRectF& r);
void bag(QPainter& p, const QRectF& r);
void briefcase(QPainter& p, const QRectF& r);
void star(QPainter& p, const QRectF& r);
void monitor(QPainter& p, const QRectF& r);
void calendar(QPainter& p, const QRectF& r);
void filter(QPainter& p, const QRectF& r);
void picture(QPainter& p, const QRectF& r);
void palette(QPainter& p, const QRectF& r);
void shirt(QPainter& p, const QRectF& r);

} // namespace Glyphs
