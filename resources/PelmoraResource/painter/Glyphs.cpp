/*
 * Draws each line-art symbol by placing points at fractions of the target rectangle, so one set of
 * coordinates scales to any size. The helpers at and part turn fractions into points and
 * sub-rectangles. Most symbols build a path or polygon from them and draw it with whatever pen and
 * brush the caller set. Symbols that rotate or need their own brush or font wrap that in save and
 * restore, so every function returns the painter in the state it received.
 */
#include "Glyphs.h"

#include <QPainterPath>
#include <QtMath>

namespace {
// Point at fractions (fx, fy) of the rectangle.
QPointF at(const QRectF& r, double fx, double fy)
{
    // Fractions count from the top-left corner: for r = (10, 20, 100 × 50), fx = fy = 0.5 gives
    // (60, 45); values outside 0..1 land outside r.
    return {r.left() + r.width() * fx, r.top() + r.height() * fy};
}
QRectF part(const QRectF& r, double fx, double fy, double fw, double fh)
{
    // Origin and size are both fractions of the whole of r, not of what remains: part(r, 0.33,
    // 0.12, 0.34, 0.34) on a 100-wide square gives a box from x 33 to 67, centred at 50.
    return {at(r, fx, fy), QSizeF(r.width() * fw, r.height() * fh)};
}
} // namespace

namespace Glyphs {

void person(QPainter& p, const QRectF& r)
{
    p.drawEllipse(part(r, 0.33, 0.12, 0.34, 0.34));
    QPainterPath body;
    body.moveTo(at(r, 0.16, 0.9));
    // Both control points sit at 0.55, which pulls the curve up into a dome between the bottom
    // corners; closeSubpath adds the straight base at y 0.9.
    body.cubicTo(at(r, 0.16, 0.55), at(r, 0.84, 0.55), at(r, 0.84, 0.9));
    body.closeSubpath();
    p.drawPath(body);
}

void people(QPainter& p, const QRectF& r)
{
    // The back figure is drawn first and the front one second, so with a filled brush the
    // lower-left figure covers the overlap; each copy is 72% of r, and together they span x 0 to
    // 1.
    person(p, part(r, 0.28, 0.05, 0.72, 0.72));
    person(p, part(r, 0.0, 0.26, 0.72, 0.72));
}

void document(QPainter& p, const QRectF& r)
{
    QPainterPath page;
    // The outline skips the top-right corner and replaces it with the diagonal from (0.62, 0.08)
    // to (0.8, 0.26), which the fold below reuses.
    page.moveTo(at(r, 0.2, 0.08));
    page.lineTo(at(r, 0.62, 0.08));
    page.lineTo(at(r, 0.8, 0.26));
    page.lineTo(at(r, 0.8, 0.92));
    page.lineTo(at(r, 0.2, 0.92));
    page.closeSubpath();
    p.drawPath(page);
    // The fold is an open polyline, so only its two inner edges are stroked.
    p.drawPolyline(QPolygonF{at(r, 0.62, 0.08), at(r, 0.62, 0.26), at(r, 0.8, 0.26)});
    for (double y : {0.42, 0.56, 0.7})
        p.drawLine(at(r, 0.32, y), at(r, 0.68, y));
}

void ruler(QPainter& p, const QRectF& r)
{
    // Restore undoes the translate and rotate, so the caller's later drawing is not rotated.
    p.save();
    p.translate(r.center());
    // A negative angle turns counter-clockwise on screen, so the bar runs from lower left to upper
    // right.
    p.rotate(-45);
    // On a square r the rotated bar spans (0.9 + 0.26) / √2 ≈ 0.82 of the width, so it stays
    // inside r.
    const double w = r.width() * 0.9, h = r.height() * 0.26;
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    for (int i = 1; i < 8; ++i) {
        const double x = -w / 2 + w * i / 8;
        // Seven ticks at each eighth of the length, hanging from the top edge; odd ones reach 35%
        // of the thickness and even ones 60%.
        p.drawLine(QPointF(x, -h / 2), QPointF(x, -h / 2 + h * (i % 2 ? 0.35 : 0.6)));
    }
    p.restore();
}

void pencil(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.center());
    // The tip is built at the bottom and ends up at the lower left after this turn.
    p.rotate(45);
    const double w = r.width() * 0.2, h = r.height() * 0.8;
    QPainterPath path;
    path.moveTo(-w / 2, -h / 2);
    path.lineTo(w / 2, -h / 2);
    // The taper starts one body-width above the tip, so the point is as long as the pencil is
    // wide.
    path.lineTo(w / 2, h / 2 - w);
    path.lineTo(0, h / 2);
    path.lineTo(-w / 2, h / 2 - w);
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(-w / 2, -h / 2 + w), QPointF(w / 2, -h / 2 + w));
    p.restore();
}

void gear(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    // The radii come from the width alone, so the gear stays circular on a non-square r.
    const double outer = r.width() * 0.44, inner = r.width() * 0.33;
    QPainterPath path;
    // Sixteen 22.5° steps alternate outer and inner radius, giving eight teeth. Each step adds a
    // chord at its radius, and the next step's lineTo(p0) draws the radial edge: step 0 runs at
    // the outer radius from 0° to 22.5°, and step 1 drops to the inner radius at 22.5° and runs on
    // to 45°.
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = (i + 1) * M_PI / 8;
        const double rad = i % 2 ? inner : outer;
        const QPointF p0 = c + QPointF(qCos(a0) * rad, qSin(a0) * rad);
        const QPointF p1 = c + QPointF(qCos(a1) * rad, qSin(a1) * rad);
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    p.drawPath(path);
    p.drawEllipse(c, r.width() * 0.13, r.width() * 0.13);
}

void globe(QPainter& p, const QRectF& r)
{
    const QRectF g = part(r, 0.1, 0.1, 0.8, 0.8);
    p.save();
    // With no brush the overlapping ellipses are outlines only and are not filled twice.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(g);
    p.drawEllipse(QRectF(g.center().x() - g.width() * 0.2, g.top(), g.width() * 0.4, g.height()));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
    // At y 0.27 the circle spans about 0.056 to 0.944 of g, because its half-width is √(0.25 −
    // 0.23²) ≈ 0.444. These parallels from 0.1 to 0.9 therefore stay inside it.
    p.drawLine(at(g, 0.1, 0.27), at(g, 0.9, 0.27));
    p.drawLine(at(g, 0.1, 0.73), at(g, 0.9, 0.73));
    p.restore();
}

void chat(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.addRoundedRect(part(r, 0.08, 0.14, 0.84, 0.56), r.width() * 0.12, r.width() * 0.12);
    QPainterPath tail;
    tail.moveTo(at(r, 0.28, 0.66));
    tail.lineTo(at(r, 0.22, 0.88));
    tail.lineTo(at(r, 0.46, 0.68));
    // united merges the tail into the bubble, so the stroke follows one combined outline instead
    // of crossing at the join; for the union the open tail path counts as a closed triangle.
    p.drawPath(path.united(tail));
    p.save();
    p.setBrush(p.pen().color());
    // y 0.42 is the bubble's vertical centre (0.14 + 0.56 / 2).
    for (double x : {0.32, 0.5, 0.68})
        p.drawEllipse(at(r, x, 0.42), r.width() * 0.04, r.width() * 0.04);
    p.restore();
}

void book(QPainter& p, const QRectF& r)
{
    QPainterPath left, right;
    // Two closed pages meet at the spine x = 0.5; right mirrors left about that line (0.38↔0.62,
    // 0.2↔0.8, 0.08↔0.92).
    left.moveTo(at(r, 0.5, 0.24));
    left.cubicTo(at(r, 0.38, 0.16), at(r, 0.2, 0.16), at(r, 0.08, 0.22));
    left.lineTo(at(r, 0.08, 0.84));
    left.cubicTo(at(r, 0.2, 0.78), at(r, 0.38, 0.78), at(r, 0.5, 0.86));
    left.closeSubpath();
    right.moveTo(at(r, 0.5, 0.24));
    right.cubicTo(at(r, 0.62, 0.16), at(r, 0.8, 0.16), at(r, 0.92, 0.22));
    right.lineTo(at(r, 0.92, 0.84));
    right.cubicTo(at(r, 0.8, 0.78), at(r, 0.62, 0.78), at(r, 0.5, 0.86));
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
}

void grid(QPainter& p, const QRectF& r)
{
    // Squares 0.36 wide at 0.1 and 0.54 leave a 0.08 gap between them and a 0.1 margin on every
    // side (0.54 + 0.36 = 0.9).
    for (double x : {0.1, 0.54})
        for (double y : {0.1, 0.54})
            p.drawRoundedRect(part(r, x, y, 0.36, 0.36), r.width() * 0.05, r.width() * 0.05);
}

void chart(QPainter& p, const QRectF& r)
{
    p.drawPolyline(QPolygonF{at(r, 0.1, 0.1), at(r, 0.1, 0.9), at(r, 0.92, 0.9)});
    // Each row is {left x, top y}; a bar is 0.1 wide and runs from its top down to the baseline
    // 0.9.
    const double bars[][2] = {{0.2, 0.55}, {0.42, 0.35}, {0.64, 0.6}, {0.8, 0.2}};
    for (const auto& b : bars)
        p.drawRect(QRectF(at(r, b[0], b[1]), at(r, b[0] + 0.1, 0.9)));
}

void brush(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.center());
    p.rotate(40);
    const double w = r.width();
    // All sizes scale by the width. The handle spans y −0.46w to 0.04w, just above the bristles,
    // which start at 0.08w.
    p.drawRoundedRect(QRectF(-w * 0.06, -w * 0.46, w * 0.12, w * 0.5), w * 0.04, w * 0.04);
    QPainterPath tip;
    tip.moveTo(-w * 0.13, w * 0.08);
    tip.lineTo(w * 0.13, w * 0.08);
    // The second curve ends back at the start point, so the bristle outline closes without
    // closeSubpath; its point lies slightly left of the axis.
    tip.cubicTo(QPointF(w * 0.14, w * 0.3), QPointF(0, w * 0.4), QPointF(-w * 0.02, w * 0.46));
    tip.cubicTo(QPointF(-w * 0.1, w * 0.36), QPointF(-w * 0.14, w * 0.25), QPointF(-w * 0.13, w * 0.08));
    p.drawPath(tip);
    p.restore();
}

void tag(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(at(r, 0.5, 0.08));
    path.lineTo(at(r, 0.9, 0.08));
    path.lineTo(at(r, 0.9, 0.48));
    path.lineTo(at(r, 0.48, 0.9));
    path.lineTo(at(r, 0.08, 0.5));
    path.closeSubpath();
    p.drawPath(path);
    p.drawEllipse(at(r, 0.72, 0.26), r.width() * 0.06, r.width() * 0.06);
}

void fabric(QPainter& p, const QRectF& r)
{
    p.drawEllipse(part(r, 0.08, 0.12, 0.3, 0.5));
    p.drawEllipse(part(r, 0.17, 0.3, 0.12, 0.14));
    QPainterPath cloth;
    // The cloth starts at the roll's top point (0.23, 0.12) and stops at its bottom point (0.23,
    // 0.62). It is left open, so no stroke runs down through the roll; a brush still fills it as
    // if it were closed.
    cloth.moveTo(at(r, 0.23, 0.12));
    cloth.lineTo(at(r, 0.88, 0.12));
    cloth.lineTo(at(r, 0.88, 0.88));
    cloth.lineTo(at(r, 0.56, 0.88));
    cloth.lineTo(at(r, 0.56, 0.62));
    cloth.lineTo(at(r, 0.23, 0.62));
    p.drawPath(cloth);
}

void layers(QPainter& p, const QRectF& r)
{
    // The diamonds are drawn bottom to top, so each higher one paints over the one below. Each
    // spans y − 0.12 to y + 0.28, so the stack covers 0.08 to 0.84.
    for (double y : {0.56, 0.38, 0.2}) {
        QPolygonF d{at(r, 0.5, y - 0.12), at(r, 0.92, y + 0.08), at(r, 0.5, y + 0.28), at(r, 0.08, y + 0.08)};
        p.drawPolygon(d);
    }
}

void refresh(QPainter& p, const QRectF& r)
{
    const QRectF c = part(r, 0.16, 0.16, 0.68, 0.68);
    p.save();
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. The arcs cover
    // 30°–170° and 210°–350°, which leaves 40° gaps on the right and left for the arrowheads.
    p.drawArc(c, 30 * 16, 140 * 16);
    p.drawArc(c, 210 * 16, 140 * 16);
    p.restore();
    // The first restore brings back the caller's brush before this block switches to a
    // pen-coloured fill for the heads.
    p.save();
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF{at(r, 0.84, 0.22), at(r, 0.86, 0.46), at(r, 0.64, 0.38)});
    // This head is the first reflected through the centre: (0.84, 0.22) becomes (0.16, 0.78).
    p.drawPolygon(QPolygonF{at(r, 0.16, 0.78), at(r, 0.14, 0.54), at(r, 0.36, 0.62)});
    p.restore();
}

void language(QPainter& p, const QRectF& r)
{
    p.drawRoundedRect(part(r, 0.06, 0.06, 0.88, 0.88), r.width() * 0.12, r.width() * 0.12);
    QFont f = p.font();
    f.setPixelSize(int(r.height() * 0.5));
    f.setBold(true);
    // The font is set inside save, so restore brings back the caller's font; the text is centred
    // on the whole of r, not on the inset frame.
    p.save();
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("文A"));
    p.restore();
}

void closeMark(QPainter& p, const QRectF& r)
{
    p.drawEllipse(part(r, 0.08, 0.08, 0.84, 0.84));
    p.drawLine(at(r, 0.33, 0.33), at(r, 0.67, 0.67));
    p.drawLine(at(r, 0.67, 0.33), at(r, 0.33, 0.67));
}

void disk(QPainter& p, const QRectF& r)
{
    QPainterPath body;
    body.moveTo(at(r, 0.1, 0.1));
    body.lineTo(at(r, 0.74, 0.1));
    body.lineTo(at(r, 0.9, 0.26));
    body.lineTo(at(r, 0.9, 0.9));
    body.lineTo(at(r, 0.1, 0.9));
    body.closeSubpath();
    p.drawPath(body);
    // The shutter hangs from the top edge; the label reaches the bottom edge (0.52 + 0.38 = 0.9).
    p.drawRect(part(r, 0.28, 0.1, 0.4, 0.24));
    p.drawRect(part(r, 0.24, 0.52, 0.52, 0.38));
}

void server(QPainter& p, const QRectF& r)
{
    // The units sit at 0.1, 0.38 and 0.66 and are 0.24 tall, leaving 0.04 gaps; each dot is at its
    // unit's vertical centre.
    for (double y : {0.1, 0.38, 0.66}) {
        p.drawRoundedRect(part(r, 0.12, y, 0.76, 0.24), r.width() * 0.04, r.width() * 0.04);
        p.drawEllipse(at(r, 0.26, y + 0.12), r.width() * 0.03, r.width() * 0.03);
    }
}

void scissors(QPainter& p, const QRectF& r)
{
    p.drawEllipse(part(r, 0.08, 0.62, 0.26, 0.26));
    p.drawEllipse(part(r, 0.66, 0.62, 0.26, 0.26));
    // The blades are single lines that cross at x = 0.5, near y 0.38.
    p.drawLine(at(r, 0.28, 0.66), at(r, 0.74, 0.08));
    p.drawLine(at(r, 0.72, 0.66), at(r, 0.26, 0.08));
}

void needle(QPainter& p, const QRectF& r)
{
    p.save();
    p.translate(r.center());
    p.rotate(45);
    const double w = r.width();
    QPainterPath n;
    n.moveTo(0, w * 0.46);
    n.lineTo(w * 0.05, -w * 0.34);
    // arcTo first draws a short line to the arc's 0° start at (0.05w, −0.36w), then sweeps 180°
    // over the top; closeSubpath returns to the point.
    n.arcTo(QRectF(-w * 0.05, -w * 0.44, w * 0.1, w * 0.16), 0, 180);
    n.closeSubpath();
    p.drawPath(n);
    // The painter is restored before the thread, so the thread uses r's unrotated coordinates;
    // NoBrush keeps the open curve from being filled.
    p.restore();
    QPainterPath thread;
    thread.moveTo(at(r, 0.68, 0.22));
    thread.cubicTo(at(r, 0.98, 0.4), at(r, 0.3, 0.7), at(r, 0.62, 0.92));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.drawPath(thread);
    p.restore();
}

void bag(QPainter& p, const QRectF& r)
{
    QPainterPath body;
    body.moveTo(at(r, 0.16, 0.34));
    body.lineTo(at(r, 0.84, 0.34));
    body.lineTo(at(r, 0.9, 0.9));
    body.lineTo(at(r, 0.1, 0.9));
    body.closeSubpath();
    p.drawPath(body);
    p.save();
    p.setBrush(Qt::NoBrush);
    // This is the upper half of an ellipse centred at y 0.32, so the handle's ends sit just above
    // the body's top at 0.34.
    p.drawArc(part(r, 0.32, 0.1, 0.36, 0.44), 0, 180 * 16);
    p.restore();
}

void briefcase(QPainter& p, const QRectF& r)
{
    p.drawRoundedRect(part(r, 0.08, 0.3, 0.84, 0.56), r.width() * 0.06, r.width() * 0.06);
    p.drawRect(part(r, 0.36, 0.16, 0.28, 0.14));
    p.drawLine(at(r, 0.08, 0.52), at(r, 0.92, 0.52));
}

void star(QPainter& p, const QRectF& r)
{
    QPolygonF s;
    for (int i = 0; i < 10; ++i) {
        // Ten vertices, one every 36°, starting straight up at −90° because y grows downward. Even
        // indices use the outer radius 0.46w and odd ones the inner radius 0.2w, giving five
        // points.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rad = (i % 2 ? 0.2 : 0.46) * r.width();
        s << r.center() + QPointF(qCos(a) * rad, qSin(a) * rad);
    }
    p.drawPolygon(s);
}

void monitor(QPainter& p, const QRectF& r)
{
    p.drawRoundedRect(part(r, 0.08, 0.12, 0.84, 0.56), r.width() * 0.04, r.width() * 0.04);
    p.drawLine(at(r, 0.5, 0.68), at(r, 0.5, 0.84));
    p.drawLine(at(r, 0.3, 0.86), at(r, 0.7, 0.86));
}

void calendar(QPainter& p, const QRectF& r)
{
    p.drawRoundedRect(part(r, 0.1, 0.16, 0.8, 0.74), r.width() * 0.06, r.width() * 0.06);
    p.drawLine(at(r, 0.1, 0.36), at(r, 0.9, 0.36));
    p.drawLine(at(r, 0.32, 0.08), at(r, 0.32, 0.22));
    p.drawLine(at(r, 0.68, 0.08), at(r, 0.68, 0.22));
}

void filter(QPainter& p, const QRectF& r)
{
    // The stem's right side reaches 0.86 and its left side 0.76, which slants the bottom.
    p.drawPolygon(QPolygonF{at(r, 0.1, 0.14), at(r, 0.9, 0.14), at(r, 0.58, 0.52), at(r, 0.58, 0.86), at(r, 0.42, 0.76),
                            at(r, 0.42, 0.52)});
}

void picture(QPainter& p, const QRectF& r)
{
    p.drawRoundedRect(part(r, 0.08, 0.16, 0.84, 0.68), r.width() * 0.05, r.width() * 0.05);
    p.drawPolyline(
        QPolygonF{at(r, 0.14, 0.76), at(r, 0.38, 0.48), at(r, 0.56, 0.66), at(r, 0.68, 0.54), at(r, 0.86, 0.76)});
    p.drawEllipse(at(r, 0.7, 0.34), r.width() * 0.06, r.width() * 0.06);
}

void palette(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.addEllipse(part(r, 0.08, 0.12, 0.84, 0.76));
    QPainterPath hole;
    hole.addEllipse(part(r, 0.6, 0.56, 0.16, 0.16));
    // subtracted makes the thumb hole a real gap in the fill rather than a circle drawn on top.
    p.drawPath(path.subtracted(hole));
    for (const QPointF& c : {at(r, 0.3, 0.36), at(r, 0.5, 0.26), at(r, 0.7, 0.36), at(r, 0.28, 0.58)})
        p.drawEllipse(c, r.width() * 0.05, r.width() * 0.05);
}

void shirt(QPainter& p, const QRectF& r)
{
    // The vertices run clockwise from the collar: V-neck at (0.5, 0.2), sleeves out to 0.92 and
    // 0.08, hem at 0.9.
    p.drawPolygon(QPolygonF{at(r, 0.36, 0.1), at(r, 0.5, 0.2), at(r, 0.64, 0.1), at(r, 0.92, 0.28), at(r, 0.82, 0.44),
                            at(r, 0.74, 0.4), at(r, 0.74, 0.9), at(r, 0.26, 0.9), at(r, 0.26, 0.4), at(r, 0.18, 0.44),
                            at(r, 0.08, 0.28)});
}

} // namespace Glyphs
