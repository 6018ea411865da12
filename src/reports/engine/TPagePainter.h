#pragma once

struct TPreparedPage;
struct TItemStyle;
class QPainter;
class QString;
class QFontMetricsF;

// Draws finished pages with QPainter on any device (screen image, printer,
// PDF, JPEG). The painter must be untransformed; `dotsPerMm` is the device's
// resolution, so that fonts given in points keep their size.
namespace TPagePainter {

// Space between a memo's frame and its text, millimetres.
inline constexpr double TextPadding = 0.5;

void paint(QPainter& painter, const TPreparedPage& page, double dotsPerMm);

// Font metrics on the fixed measuring device the layout uses.
QFontMetricsF measuringMetrics(const TItemStyle& style);
// Height in millimetres that `text` takes at `widthMm` (padding included).
double textHeight(const QFontMetricsF& metrics, const TItemStyle& style, const QString& text, double widthMm);

} // namespace TPagePainter
