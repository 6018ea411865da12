/*
 * Fixed column-name lists for material rows. Each list is built once into a function-local static
 * and handed out by reference, so a caller may keep the reference for the program's life. Stored
 * is assembled from BasicInfo and the three size-column helpers, and Decimals and Integers reuse
 * those helpers, so changing a helper's pattern renames that column in every list at once.
 */
#include "sheets/NeedMaterialColumns.h"

// Each pair is (row column, library column). Where the names differ, such as row "fPrice" taking
// library "dPrice" or "cVairy" taking "cVariety", this pair is the only place the link is written.
const QList<std::pair<QString, QString>>& NeedMaterialColumns::LibraryMapping()
{
    // The library keeps no customer number, old number, English name, description or
    // composite mark, so those columns of a row start empty.
    static const QList<std::pair<QString, QString>> mapping = {
        {"cTypeName", "cBigType"},      {"cMatState", "cPrintType"},
        {"cMaterialNo", "cMaterialNo"}, {"cMaterialName", "cMaterialName"},
        {"cColor", "cColor"},           {"cSpecs", "cSpecs"},
        {"cSpecs2", "cSpecs2"},         {"cSpecs3", "cSpecs3"},
        {"cVariety2", "cVariety2"},     {"cVairy", "cVariety"},
        {"sCustName", "cSupplierName"}, {"cUnit", "cUnit"},
        {"fPrice", "dPrice"},           {"cColorNo", "cColorNo"},
        {"cMoneyUnit", "cMoneyUnit"},   {"cWidth", "cWidth"},
        {"cWidthUnit", "cWidthUnit"},   {"cGauzeNum", "cGauzeNum"},
        {"cLength", "cLength"},         {"cLength2", "cLength2"},
        {"cLength3", "cLength3"},       {"cThickness", "cThickness"},
        {"cGrain", "cGrain"},           {"cSetupMode", "cSetupMode"},
    };
    return mapping;
}

QString NeedMaterialColumns::SizeSpec(int n)
{
    // There is no range check and n is formatted as given: SizeSpec(3) gives "cSpec3" and
    // SizeSpec(0) gives "cSpec0". The lists below call it only for 1 through SizePositions.
    return QStringLiteral("cSpec%1").arg(n);
}

QString NeedMaterialColumns::SizeNumber(int n)
{
    return QStringLiteral("dNum%1").arg(n);
}

QString NeedMaterialColumns::SizeCount(int n)
{
    return QStringLiteral("iSizeNum%1").arg(n);
}

const QStringList& NeedMaterialColumns::BasicInfo()
{
    static const QStringList columns = {
        "cTypeName", "cMaterialNo", "cMaterialName", "cMatEHName", "cCustMaterialNo", "cOldMatNo",
        "cColorNo",  "cColor",      "cSpecs",        "cSpecs2",    "cSpecs3",         "cVairy",
        "cVariety2", "cUnit",       "cWidth",        "cWidthUnit", "cGauzeNum",       "cLength",
        "cLength2",  "cLength3",    "cThickness",    "cGrain",     "cSetupMode",      "cMatState",
    };
    return columns;
}

const QStringList& NeedMaterialColumns::Stored()
{
    static const QStringList columns = [] {
        QStringList list = {"MID", "LID", "cBranchCode", "iSerialNo", "MLID"};
        list << BasicInfo();
        list << QStringList{"bComplexMat", "cPosition", "dUnitNum",   "fAllNum",   "dRate",       "dRealNum",
                            "fPrice",      "dMoneyNum", "cMoneyUnit", "cComeFrom", "cMatchColor", "cclothColorNo",
                            "cclothColor", "sCustName", "cAddress",   "cPhone",    "cDesc"};
        // The three columns of each position stay together: cSpec1, dNum1, iSizeNum1, cSpec2 and
        // so on. With 25 positions that adds 75 names after the 5 keys, 24 basic columns and 17
        // others, 121 names in all.
        for (int n = 1; n <= SizePositions; ++n)
            list << SizeSpec(n) << SizeNumber(n) << SizeCount(n);
        return list;
    }();
    return columns;
}

const QStringList& NeedMaterialColumns::Decimals()
{
    static const QStringList columns = [] {
        // Six named decimals plus dNum1 to dNum25 make 31 names.
        QStringList list = {"dUnitNum", "fAllNum", "dRate", "dRealNum", "fPrice", "dMoneyNum"};
        for (int n = 1; n <= SizePositions; ++n)
            list << SizeNumber(n);
        return list;
    }();
    return columns;
}

const QStringList& NeedMaterialColumns::Integers()
{
    static const QStringList columns = [] {
        QStringList list = {"iSerialNo"};
        for (int n = 1; n <= SizePositions; ++n)
            list << SizeCount(n);
        return list;
    }();
    return columns;
}
