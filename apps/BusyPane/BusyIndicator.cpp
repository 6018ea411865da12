/*
 * A timer advances a step every 80 ms and repaints. Painting draws twelve dots round the centre,
 * fully opaque at the current step and fading behind it.
 */
#include "BusyIndicator.h"

#include <QPainter>

namespace {
constexpr int DotCount = 12;
}

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    connect(&FTimer, &QTimer::timeout, this, [this] {
        FStep = (FStep + 1) % DotCount;
        update();
    });
    FTimer.start(80);
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < DotCount; ++i) {
        // With FStep 2, dot 2 has age 0 and is opaque, while dot 3 has age (2 - 3 + 12) % 12 = 11
        // and alpha 1/12.
        const int age = (FStep - i + DotCount) % DotCount;
        QColor c(0x2A, 0x9F, 0xE0);
        c.setAlphaF(1.0 - age / double(DotCount));
        p.setBrush(c);
        p.save();
        p.rotate(i * 360.0 / DotCount);
        p.drawEllipse(QPointF(0, -13), 3.2, 3.2);
        p.restore();
    }
}
