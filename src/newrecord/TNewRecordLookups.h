#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "db/TypeTreeRepository.h"

#include <QByteArray>
#include <QStringList>

// A style as the new-record dialog takes it over: its key, category and series.
struct TStyleInfo
{
    QString MID; // empty: no style has the number
    QString StyleA;
    QString StyleB;
};

// The company's default sizes (system parameters of kinds 1 and 2).
struct TDefaultSizes
{
    QStringList Sizes;
    QString BaseSize;
};

// What the new-record dialog reads to fill its fields, and the removal of a style picture
// that no sheet took. Classification roots are named by the caller (they are interface
// texts).
class TNewRecordLookups
{
public:
    explicit TNewRecordLookups(TDbContext context);

    // Every non-empty style number of the styles, sorted.
    [[nodiscard]] Result<QStringList> StyleNumbers() const;
    // The first style with the number; an empty key when there is none.
    [[nodiscard]] Result<TStyleInfo> Style(const QString& styleNo) const;
    // The preview of the style's first stored design file; empty when it has none.
    [[nodiscard]] Result<QByteArray> StyleThumbnail(const QString& styleMid) const;
    [[nodiscard]] Result<TDefaultSizes> DefaultSizes() const;
    // The names below the classification root `rootName` (progress versions), with
    // `defaultName` created below it first when missing (and the root when missing).
    [[nodiscard]] Result<QStringList> ProgressVersions(const QString& rootName, const QString& defaultName) const;
    // The entries directly below the classification root `rootName`, in their order.
    [[nodiscard]] Result<QStringList> ClassificationNames(const QString& rootName) const;
    // Every node below the root `rootName` (level 1 and deeper), in tree order.
    [[nodiscard]] Result<QList<TypeNode>> TypeTree(const QString& rootName) const;
    // Deletes the style picture stored under `sheetKey` unless a sheet has that key.
    [[nodiscard]] Status RemoveUnclaimedStylePicture(const QString& sheetKey) const;

private:
    TDbContext FContext;
};
