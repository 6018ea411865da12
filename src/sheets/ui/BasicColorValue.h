#pragma once

#include <QColor>

// iColType keeps a colour as Windows stores it: 0x00BBGGRR. Values with a high byte (system
// colours, "no colour") name no colour of their own and show none.
inline QColor ColorOfColType(int value)
{
    if (value & 0xFF000000)
        return {};
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int ColTypeOfColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}
