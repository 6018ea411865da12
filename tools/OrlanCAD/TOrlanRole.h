#pragma once

#include <QString>

// What tells the pattern CAD and the marker apart; one program, built twice.
struct TOrlanRole
{
    QString Channel;     // running-instance channel
    QString TitlePrefix; // "CAD" or "MARK": the window title is "<prefix> - <file>"
    QString Extension;   // the files it makes
    QString Category;    // cFileType_ of the files it makes

    static TOrlanRole PatternCad()
    {
        return {QStringLiteral("OrlanCAD"), QStringLiteral("CAD"), QStringLiteral(".enc"), QStringLiteral("Pattern")};
    }
    static TOrlanRole Marker()
    {
        return {QStringLiteral("OrlanMark"), QStringLiteral("MARK"), QStringLiteral(".men"), QStringLiteral("Layout")};
    }
};
