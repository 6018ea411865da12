#pragma once

#include "base/Result.h"
#include "sheets/SizeChartRow.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class SqlExecutor;

// A measurement drawing of a sheet (NAD_File, cType 'Draw', cFileType 'Spec').
struct TSpecPicture
{
    QString MID;
    QByteArray Thumbnail; // iMinPicture; empty when none was made
};

// The stored size chart of a sheet (or of a style, or a pattern template: the key is the
// owner's MID): its sizes, its two charts, the base size of a style and the specification
// drawings. Writes that change more than one row run in one transaction.
class SizeChartRepository
{
public:
    explicit SizeChartRepository(const SqlExecutor& executor) : FSql(executor) {}

    // The owner's sizes in their order.
    [[nodiscard]] Result<QStringList> Sizes(const QString& key) const;
    // One chart (before wash, or after wash) as working rows for `sizes`, numbered 1…n; values
    // of sizes not in `sizes` are dropped. Gives older rows the default branch code first.
    [[nodiscard]] Result<QList<TSizeChartRow>> LoadChart(const QString& key, bool afterWash,
                                                        const QStringList& sizes) const;
    // The "+" tolerance column's caption for a sheet: "(+/-) <size unit of its style>", "+"
    // when the style has no unit; empty when the key has no sheet with a style number (the
    // caption is then left as it is).
    [[nodiscard]] Result<QString> ToleranceCaption(const QString& key) const;
    // Replaces one stored chart by `rows`: one row per point and size of `sizes` (column n is
    // size n). All or nothing.
    [[nodiscard]] Status SaveChart(const QString& key, bool afterWash, const QList<TSizeChartRow>& rows,
                                   const QStringList& sizes) const;
    // Appends the sizes not yet in the owner's list, in order, numbered after the last.
    [[nodiscard]] Status AddSizes(const QString& key, const QStringList& sizes) const;
    // Makes `sizes` the owner's list, numbered from 1.
    [[nodiscard]] Status ResetSizes(const QString& key, const QStringList& sizes) const;
    // The base size of a style ("设置基准尺码").
    [[nodiscard]] Status SetStyleStandardSize(const QString& styleMid, const QString& size) const;
    // Whether the sheet with this key is locked by an audit (false when there is no sheet).
    [[nodiscard]] Result<bool> IsSheetLocked(const QString& key) const;

    [[nodiscard]] Result<QList<TSpecPicture>> SpecPictures(const QString& key) const;
    [[nodiscard]] Result<QByteArray> SpecPictureImage(const QString& mid) const;
    // Replaces the owner's measurement drawings by one picture; the old ones stay when the
    // new one cannot be stored.
    [[nodiscard]] Status ReplaceSpecPicture(const QString& key, const QByteArray& image,
                                            const QByteArray& thumbnail) const;
    [[nodiscard]] Status DeleteSpecPicture(const QString& mid) const;

private:
    const SqlExecutor& FSql;
};
