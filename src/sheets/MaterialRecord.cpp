/*
 * Holds the fixed list of library columns that the details page edits. The list is built once in a
 * function-local static and handed out by reference, so every caller shares the same order.
 */
#include "sheets/MaterialRecord.h"

const QStringList& TMaterialRecord::Attributes()
{
    // The repository uses this order both for its column lists and for its bound values, so the
    // two always line up.
    static const QStringList columns = {
        QStringLiteral("cMaterialNo"), QStringLiteral("cMaterialName"), QStringLiteral("cBigType"),
        QStringLiteral("cMiddleType"), QStringLiteral("cSmallType"),    QStringLiteral("cUnit"),
        QStringLiteral("cWidth"),      QStringLiteral("cWidthUnit"),    QStringLiteral("cLength"),
        QStringLiteral("cSpecs"),      QStringLiteral("cSeriNum"),      QStringLiteral("cVariety"),
        QStringLiteral("cThickness"),  QStringLiteral("cColorNo"),      QStringLiteral("cMoneyUnit"),
        QStringLiteral("cLength2"),    QStringLiteral("cSpecs2"),       QStringLiteral("cVariety2"),
        QStringLiteral("cBatch"),      QStringLiteral("cColor"),        QStringLiteral("cGrain"),
        QStringLiteral("cSetupMode"),  QStringLiteral("cSpecs3"),       QStringLiteral("cKWeight"),
        QStringLiteral("cGauzeNum"),   QStringLiteral("cSize"),         QStringLiteral("dPrice"),
        QStringLiteral("cSupplierName"), QStringLiteral("cPrintType"),  QStringLiteral("cLength3"),
    };
    return columns;
}
