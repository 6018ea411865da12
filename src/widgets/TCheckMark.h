#pragma once

#include <QPalette>
#include <QRectF>

class QPainter;

// The check box of grid cells and check-box trees: a rounded box, filled with
// the accent colour and ticked when checked, with a bar when partly checked.
namespace TCheckMark {
void paint(QPainter* painter, const QRectF& box, Qt::CheckState state, const QPalette& palette);
}
