/*
 * A new line is 50 mm wide and zero high, which makes it horizontal.
 */
#include "reports/engine/TReportLine.h"

TReportLine::TReportLine(QObject* parent) : TReportObject(parent)
{
    setGeometry(QRectF(0, 0, 50, 0));
}
