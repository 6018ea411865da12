/*
 * Stores current under the property on the first call and returns it; every later call returns the
 * stored value and ignores current.
 */
#include "core/account/ui/TDesignedText.h"

#include <QObject>
#include <QVariant>

QString DesignedText(QObject* control, const char* property, const QString& current)
{
    const QVariant kept = control->property(property);
    if (kept.isValid())
        return kept.toString();
    control->setProperty(property, current);
    return current;
}
