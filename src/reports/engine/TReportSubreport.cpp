/*
 * Gives the subreport an inner page without margins whose paper width follows the box width
 * whenever the box's geometry changes.
 */
#include "reports/engine/TReportSubreport.h"

#include "reports/engine/TReportPage.h"

TReportSubreport::TReportSubreport(QObject* parent) : TReportObject(parent), FPage(new TReportPage(this))
{
    FPage->setLeftMargin(0);
    FPage->setTopMargin(0);
    FPage->setRightMargin(0);
    FPage->setBottomMargin(0);
    setGeometry(QRectF(0, 0, 80, 20));
}

void TReportSubreport::geometryChanged()
{
    FPage->setPaperWidth(width());
}
