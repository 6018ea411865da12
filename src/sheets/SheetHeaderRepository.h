#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantHash>
#include <optional>

// The header row of a process sheet (KmTemplete), every column by name.
struct TSheetHeader
{
    QString MID;
    QVariantHash Values;

    QString Text(const QString& column) const { return Values.value(column).toString(); }
};

// Whether a sheet may be changed: the lock column cAuditMan is empty.
enum class TSheetLockState
{
    Open,
    Vanished,
    Locked
};

// Why a save is refused, in the order the checks run. The values are far above the
// database's error codes, so a Result can carry either.
enum class TSheetHeaderRefusal : int
{
    NoSheetNo = 92101,
    SheetNoTaken, // another sheet has the (trimmed) number
    NoStyleNo,
    StyleNoTaken, // another sheet has the style number, and a style may have one sheet only
    Vanished,     // deleted by someone else meanwhile
    Locked,       // locked meanwhile
};

// The refusal a failure code stands for, if it is one.
std::optional<TSheetHeaderRefusal> SheetHeaderRefusalOf(int code);

// The pattern file a sheet is bound to, as the pattern-maker pick describes it.
struct TSheetPatternFileInfo
{
    QString FileName;
    QString Maker;
    QDateTime ModifyDate;
    QString Sort; // the progress version
    QString AuditMan;
};

// One save of the header dialog.
struct TSheetHeaderSave
{
    QString MID;
    // Values of SheetHeaderColumns() by name; a column missing here is stored as NULL.
    QVariantHash Values;
    // The style number when the edit began.
    QString OldStyleNo;
    // System switch b2: several sheets may share one style number.
    bool SharedStyleAllowed = false;
};

// The interface texts a save writes into the data.
struct TSheetHeaderSaveTexts
{
    QString MeasurementDrawingPrefix; // "规格图": the measurement drawings are named <prefix>_<sheet number>
    QString WorkUpPrefix;             // "缝制样式图": the same for the sewing-style drawings
    QString StyleNoChange;            // "原款号:%s,新款号:%s", the log text of a style-number change
};

// The header dialog's reads and its save. Every value is bound.
class SheetHeaderRepository
{
public:
    explicit SheetHeaderRepository(TDbContext db) : FDb(std::move(db)) {}

    // The row; nothing when there is none.
    [[nodiscard]] Result<std::optional<TSheetHeader>> Read(const QString& mid) const;
    [[nodiscard]] Result<TSheetLockState> LockState(const QString& mid) const;

    // The save's checks in order (number given, number not another sheet's, style number
    // given, and unless shared style numbers are allowed, style number not another
    // sheet's); a failure whose code is a TSheetHeaderRefusal names the first one failed.
    [[nodiscard]] Status Check(const TSheetHeaderSave& save) const;

    // Stores the header and renames the sheet's files after it, all in one transaction:
    // the header columns (numbers trimmed; maker set when empty; modifier and time), the
    // names of its drawings, the sheet and style numbers of its files, and unless shared
    // style numbers are allowed, the style-number change (design files and style renamed,
    // a "ModifyStyleNo" log row). The checks and the lock run again inside it; a refusal or
    // failure writes nothing.
    [[nodiscard]] Status Save(const TSheetHeaderSave& save, const TSheetHeaderSaveTexts& texts) const;

    // The styles' numbers with their keys (number, key), by number.
    [[nodiscard]] Result<QList<QPair<QString, QString>>> StyleNumbers() const;
    // The sample stages: the entries below the top-level classification `rootName`.
    [[nodiscard]] Result<QStringList> SampleStages(const QString& rootName) const;
    // The distinct sizes of the sheet, sorted.
    [[nodiscard]] Result<QStringList> SheetSizes(const QString& mid) const;
    // The sheet's first pattern or grading file; nothing when it has none.
    [[nodiscard]] Result<std::optional<TSheetPatternFileInfo>> PatternFile(const QString& mid) const;

private:
    [[nodiscard]] Status check(const TSheetHeaderSave& save, bool locking) const;
    [[nodiscard]] Status write(const TSheetHeaderSave& save, const TSheetHeaderSaveTexts& texts) const;
    [[nodiscard]] Status changeStyleNo(const TSheetHeaderSave& save, const QString& styleNo,
                                       const QString& logText) const;

    TDbContext FDb;
};
