/*
 * band() returns the parent object when it is a TReportBand, otherwise null.
 */
#include "reports/engine/TReportObject.h"

#include "reports/engine/TReportBand.h"

TReportObject::TReportObject(QObject* parent) : QObject(parent) {}

TReportBand* TReportObject::band() const
{
    return qobject_cast<TReportBand*>(parent());
}
