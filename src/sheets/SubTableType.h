#pragma once

#include <QString>

// The kinds of generic sub-table a process sheet keeps in SubTemplate, told apart by cType.
enum class TSubTableType
{
    sttNone,
    sttPack,
    sttFusing,
    sttAssembly,
    sttDownFill
};

// The stored cType of a kind ("Pack", "Fusing", "Assembly", "DownFill"); empty for sttNone.
// Stored data other programs read: never translated.
inline QString SubTableTypeCode(TSubTableType type)
{
    switch (type) {
    case TSubTableType::sttPack:
        return QStringLiteral("Pack");
    case TSubTableType::sttFusing:
        return QStringLiteral("Fusing");
    case TSubTableType::sttAssembly:
        return QStringLiteral("Assembly");
    case TSubTableType::sttDownFill:
        return QStringLiteral("DownFill");
    case TSubTableType::sttNone:
        break;
    }
    return QString();
}
