#pragma once

#include <QString>

// One point of the size-template library (KmSizeTemplete).
struct TSizeTemplatePoint
{
    QString MID;
    QString LID; // the category's node in the "尺寸分类" tree
    int SerialNo = 0;
    QString Type;       // cType: the category name
    QString Number;     // cNumber: the measurement code
    QString PositionCN; // cPositionCN
    QString PositionEN; // cPositionEN
    QString Tolerance;  // cTolerance
    QString Desc;       // cdesc
    QString KSize;      // cKsize: the measurement of the base size
    QString Unit;       // cUnit
};
