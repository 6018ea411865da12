#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The columns of a material row of a sheet, style or pattern template (KmNeedMaterial):
// fixed lists, the only column names the material statements are built from.
namespace NeedMaterialColumns {

// How a row takes a library material (KmMaterial): (row column, library column) for every
// attribute the library keeps, besides MLID ← MID.
const QList<std::pair<QString, QString>>& LibraryMapping();

// The number of size positions a row has (cSpec n, dNum n, iSizeNum n).
inline constexpr int SizePositions = 25;
QString SizeSpec(int n);   // "cSpec<n>"
QString SizeNumber(int n); // "dNum<n>"
QString SizeCount(int n);  // "iSizeNum<n>"

// Every column the material tab reads and writes, keys first.
const QStringList& Stored();
// The columns of the library's attributes on a row (typed by hand only with manual entry).
const QStringList& BasicInfo();
// Columns holding decimal numbers, and whole numbers.
const QStringList& Decimals();
const QStringList& Integers();

} // namespace NeedMaterialColumns
