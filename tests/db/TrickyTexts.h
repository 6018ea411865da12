#pragma once

#include <QStringList>

// Texts that break naive quoting or narrow character sets.
inline const QStringList& TrickyTexts()
{
    static const QStringList texts = {
        QStringLiteral("O'Brien's \"best\""),
        QStringLiteral("back\\slash"),
        QStringLiteral("trailing\\"),
        QStringLiteral("款号-甲乙丙"),
        QStringLiteral("emoji 👗👜"),
        QStringLiteral("'; DROP TABLE KmTemplete; --"),
        QStringLiteral("50%_off"),
    };
    return texts;
}
