/*
 * Compiles a LIKE pattern into case-folded segments, split at "%", plus two anchor flags. Text is
 * matched by placing each segment in turn from left to right.
 */
#include "widgets/TLikePattern.h"

TLikePattern::TLikePattern(const QString& pattern, bool implicitTrailingWildcard)
{
    FEmpty = pattern.isEmpty();
    QString p = pattern.toCaseFolded();
    // With the implicit wildcard "abc" becomes "abc%", and an empty pattern becomes "%", which
    // matches everything.
    if (implicitTrailingWildcard && !p.endsWith(QLatin1Char('%')))
        p += QLatin1Char('%');
    FAnchoredStart = !p.startsWith(QLatin1Char('%'));
    FAnchoredEnd = !p.endsWith(QLatin1Char('%'));
    FSegments = p.split(QLatin1Char('%'), Qt::SkipEmptyParts);
}

bool TLikePattern::segmentAt(QStringView text, qsizetype pos, const QString& segment)
{
    if (pos + segment.size() > text.size())
        return false;
    for (qsizetype i = 0; i < segment.size(); ++i) {
        const QChar s = segment.at(i);
        if (s == QLatin1Char('_'))
            continue;
        const QChar t = text.at(pos + i);
        // The segment is folded already, so only the text character is folded; "_" was skipped
        // above and matches any one character.
        if (t != s && t.toCaseFolded() != s)
            return false;
    }
    return true;
}

qsizetype TLikePattern::findSegment(QStringView text, qsizetype from, const QString& segment)
{
    if (!segment.contains(QLatin1Char('_')))
        return text.indexOf(segment, from, Qt::CaseInsensitive);
    // A segment with "_" cannot go through indexOf, so every start position is tried.
    for (qsizetype pos = from; pos + segment.size() <= text.size(); ++pos)
        if (segmentAt(text, pos, segment))
            return pos;
    return -1;
}

bool TLikePattern::matches(QStringView text) const
{
    if (FSegments.isEmpty())
        return FAnchoredStart && FAnchoredEnd ? text.isEmpty() : true;
    qsizetype pos = 0;
    for (qsizetype i = 0; i < FSegments.size(); ++i) {
        const QString& segment = FSegments.at(i);
        const bool first = i == 0;
        const bool last = i == FSegments.size() - 1;
        if (last && FAnchoredEnd) {
            // The last segment of an end-anchored pattern must sit at the very end without
            // overlapping text taken by earlier segments. Example: "a%c" against "ac": pos is 1
            // after "a" and at is 1, so it matches; against "a", at is 0 < 1 and it fails.
            const qsizetype at = text.size() - segment.size();
            if (at < pos || !segmentAt(text, at, segment))
                return false;
            return !(first && FAnchoredStart) || at == 0;
        }
        if (first && FAnchoredStart) {
            if (!segmentAt(text, 0, segment))
                return false;
            pos = segment.size();
            continue;
        }
        const qsizetype found = findSegment(text, pos, segment);
        if (found < 0)
            return false;
        pos = found + segment.size();
    }
    return true;
}
