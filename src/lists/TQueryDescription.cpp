/*
 * Composes a list's query description from texts in the interface language, filling each format's
 * %s with the chosen preset or condition captions.
 */
#include "lists/TQueryDescription.h"

#include "lang/Texts.h"

namespace {
QString filled(TTextId format, const QString& value)
{
    // Every %s in the format is replaced, not only the first.
    return Txt(format).replace(QLatin1String("%s"), value);
}
} // namespace

QString TQueryDescription::Navigation(const QString& presetText, const QStringList& conditionCaptions)
{
    QStringList parts;
    if (!presetText.isEmpty())
        parts << filled(TTextId::QueryTime, presetText);
    if (!conditionCaptions.isEmpty())
        parts << filled(TTextId::QueryType, conditionCaptions.join(QLatin1Char('+')));
    if (parts.isEmpty())
        return {};
    // Example: preset "今天" with captions a and b gives the method part, then ';', then the time
    // part and the type part "a+b" joined by a space.
    return filled(TTextId::QueryMethod, Txt(TTextId::DataNavigation)) + QLatin1Char(';') +
           filled(TTextId::QueryCondition, parts.join(QLatin1Char(' ')));
}

QString TQueryDescription::Filter()
{
    return filled(TTextId::QueryMethod, Txt(TTextId::DataFilter));
}
