/*
 * Keeps a band's ordered list of owned report objects, reparenting each one on insert and deleting
 * it on removal, and finds the band's page through its Qt parent.
 */
#include "reports/engine/TReportBand.h"

#include "reports/engine/TReportObject.h"
#include "reports/engine/TReportPage.h"

TReportBand::TReportBand(BandType type, QObject* parent) : QObject(parent), FType(type) {}

TReportPage* TReportBand::page() const
{
    return qobject_cast<TReportPage*>(parent());
}

void TReportBand::insertObject(TReportObject* object, int index)
{
    object->setParent(this);
    if (index < 0 || index > FObjects.size())
        FObjects.append(object);
    else
        FObjects.insert(index, object);
}

void TReportBand::removeObject(TReportObject* object)
{
    if (FObjects.removeOne(object))
        delete object;
}
