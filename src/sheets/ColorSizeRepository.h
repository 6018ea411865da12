#pragma once

#include "base/Result.h"
#include "sheets/ColorSizeMatrix.h"

#include <QStringList>

class SqlExecutor;

// A sheet's colour/size matrix as read, with the size list it was read against.
struct TColorSizeLoad
{
    TColorSizeMatrix Matrix; // every stored size as a column
    QStringList StoredSizes; // KmStyleSize of the sheet in its order, as stored
};

// What saving the matrix came to: written, or refused (nothing written).
enum class TColorSizeSave
{
    Saved,
    SizesChanged, // the stored size list is no longer the one the matrix was read against
    SheetLocked,  // the sheet was locked by an audit
};

// The colour × size quantities of a sheet (kmSize), its colours (KmStyleColor), its size
// list (KmStyleSize) and the header totals (KmTemplete fNum and cSize). The key is the
// sheet's MID, or a pattern template's.
class ColorSizeRepository
{
public:
    explicit ColorSizeRepository(const SqlExecutor& executor) : FSql(executor) {}

    // The sizes and, in one query, every colour row with its quantities. A row is a distinct
    // number, colour and cup type (an empty cup type, NULL, is one of them); quantities of
    // sizes no longer in the list are dropped.
    [[nodiscard]] Result<TColorSizeLoad> Load(const QString& key) const;

    // Replaces the stored matrix by `matrix` in one transaction: the size list numbered by
    // column, a quantity row per colour and size, a colour row per colour, the header's total
    // and size text. Refused when the stored size list is no longer `storedSizes` (sizes added
    // elsewhere are never dropped) or, with `checkLock`, when the sheet is locked.
    [[nodiscard]] Result<TColorSizeSave> Save(const QString& key, const TColorSizeMatrix& matrix,
                                              const QStringList& storedSizes, bool checkLock) const;

    // The header's size text: the sizes joined with "|", as many whole sizes as its column holds.
    static QString HeaderSizeText(const QStringList& sizes);

private:
    const SqlExecutor& FSql;
};
