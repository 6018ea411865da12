#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

enum TMsgKind
{
    mkError,
    mkInfo,
    mkWarning,
    mkSystem
};
enum TShowPos
{
    spLeft,
    spRight,
    spMiddleTop,
    spRightTop,
    spRightBottom
};

// Where a notice starts, how it slides in to its edge of the work area and
// out again. Work-area edges: left L, top T, right R, bottom B, with R and B
// one past the last pixel; the work area need not start at 0,0.
namespace TNoticeGeometry {
// Just outside the work area at the edge of `pos`.
QPoint startPosition(TShowPos pos, const QRect& workArea, const QSize& size);
// Pixels of the step-th move: step × 3 div 11 + 1.
int stepPixels(int step);
// One move inwards, never past the edge; `atEdge` tells when it sits there.
QPoint slideIn(TShowPos pos, const QRect& workArea, const QSize& size, const QPoint& at, int pixels, bool* atEdge);
// One move outwards; `gone` tells when it has left the work area.
QPoint slideOut(TShowPos pos, const QRect& workArea, const QSize& size, const QPoint& at, int pixels, bool* gone);
} // namespace TNoticeGeometry
