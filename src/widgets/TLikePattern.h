#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A LIKE pattern as the grid's filter row uses it: "%" stands for any run of
// characters, "_" for one character; comparison ignores case. A filter-row
// pattern matches the start of a value (an implicit "%" at its end), so
// "%abc" finds abc anywhere.
class TLikePattern
{
public:
    TLikePattern() = default;
    explicit TLikePattern(const QString& pattern, bool implicitTrailingWildcard = true);

    bool isEmpty() const { return FEmpty; }
    bool matches(QStringView text) const;

private:
    static bool segmentAt(QStringView text, qsizetype pos, const QString& segment);
    static qsizetype findSegment(QStringView text, qsizetype from, const QString& segment);
    QStringList FSegments; // pieces between "%", folded to lower case
    bool FAnchoredStart = true;
    bool FAnchoredEnd = true;
    bool FEmpty = true;
};
