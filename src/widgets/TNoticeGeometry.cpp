/*
 * Computes notice positions. startPosition puts a notice just past one edge of the work area.
 * slideIn and slideOut move it by a given number of pixels along that edge's axis and report when
 * it reaches the edge or is back outside.
 */
#include "widgets/TNoticeGeometry.h"

#include <algorithm>

namespace {
struct Edges
{
    int L, T, R, B;
};
Edges edges(const QRect& wa)
{
    return {wa.x(), wa.y(), wa.x() + wa.width(), wa.y() + wa.height()};
}
} // namespace

QPoint TNoticeGeometry::startPosition(TShowPos pos, const QRect& workArea, const QSize& size)
{
    const auto [L, T, R, B] = edges(workArea);
    const int W = size.width();
    const int H = size.height();
    const int middleY = T + (B - T - H) / 2;
    const int middleX = L + (R - L - W) / 2;
    switch (pos) {
    case spLeft:
        // One pixel column or row of the notice starts inside the work area. Example: work area
        // 0,0 1920×1040 and size 276×74 with spRightBottom give (1644, 1039).
        return {L - W + 1, middleY};
    case spRight:
        return {R - 1, middleY};
    case spMiddleTop:
        return {middleX, T - H + 1};
    case spRightTop:
        return {R - W, T - H + 1};
    case spRightBottom:
        return {R - W, B - 1};
    }
    // Reached only for a value outside the enum.
    return {L, T};
}

int TNoticeGeometry::stepPixels(int step)
{
    return step * 3 / 11 + 1;
}

QPoint TNoticeGeometry::slideIn(TShowPos pos, const QRect& workArea, const QSize& size, const QPoint& at, int pixels,
                                bool* atEdge)
{
    const auto [L, T, R, B] = edges(workArea);
    QPoint next = at;
    int edge = 0;
    switch (pos) {
    case spLeft:
        // edge is assigned inside the call, so the same target serves the clamp and the atEdge
        // test; in the example above, spRightBottom stops at y = 1040 − 74 = 966.
        next.setX(std::min(at.x() + pixels, edge = L));
        break;
    case spRight:
        next.setX(std::max(at.x() - pixels, edge = R - size.width()));
        break;
    case spMiddleTop:
    case spRightTop:
        next.setY(std::min(at.y() + pixels, edge = T));
        break;
    case spRightBottom:
        next.setY(std::max(at.y() - pixels, edge = B - size.height()));
        break;
    }
    if (atEdge)
        *atEdge = (pos == spLeft || pos == spRight) ? next.x() == edge : next.y() == edge;
    return next;
}

QPoint TNoticeGeometry::slideOut(TShowPos pos, const QRect& workArea, const QSize& size, const QPoint& at, int pixels,
                                 bool* gone)
{
    const auto [L, T, R, B] = edges(workArea);
    QPoint next = at;
    bool out = false;
    switch (pos) {
    case spLeft:
        next.rx() -= pixels;
        // Each test ends the slide once the notice is back within a pixel of its start position.
        out = next.x() <= L - size.width() + 2;
        break;
    case spRight:
        next.rx() += pixels;
        out = next.x() >= R - 2;
        break;
    case spMiddleTop:
    case spRightTop:
        next.ry() -= pixels;
        out = next.y() <= T - size.height() + 1;
        break;
    case spRightBottom:
        next.ry() += pixels;
        out = next.y() >= B - 2;
        break;
    }
    if (gone)
        *gone = out;
    return next;
}
