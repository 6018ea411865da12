#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "db/TypeTreeRepository.h"
#include "sheets/SubTableRows.h"

#include <QStringList>

// What saving a library operation came to: written, or refused by a check (nothing written).
enum class TSewingLibrarySave
{
    Saved,
    NameEmpty, // "名称不能为空,请输入"
    NameTaken, // "已存在重复名称,请重新输入"
    DescEmpty, // "描述信息不能为空,请输入"
};

// The sewing operations (SewingProject): the rows of a sheet, the library rows filed under
// the nodes of "缝制工程分类", and each user's clipboard (rows under a fixed key, made by
// the user). The library's selection column bSelected is never written: picks live in the
// picking dialog. Every write of several rows is one transaction or one statement.
class SewingProjectRepository
{
public:
    // The classification root of the library; a stored name, the same in every language.
    static inline const QString CategoryRoot = QStringLiteral("缝制工程分类");
    // The owner key of the clipboard rows.
    static inline const QString ClipboardKey = QStringLiteral("D3968091-E474-498F-BB11-74CEDF30678A");
    // The columns read and written (iNo and bSelected are left alone).
    static const QStringList& Columns();

    explicit SewingProjectRepository(TDbContext db);

    // The rows of a sheet or a library node, by cSerialNo and tMakeDate.
    [[nodiscard]] Result<QList<TSubTableRow>> RowsOf(const QString& lid) const;
    // The store of single rows (post, delete, stamps).
    const SubTableRows& Rows() const { return FRows; }

    // Appends copies of `picked` (cType, cSerialNo, cName, cDesc) to a sheet as new rows of
    // the current user, in order, in one transaction.
    [[nodiscard]] Status AppendToSheet(const QString& sheetMid, const QList<TSubTableRow>& picked) const;
    // Copies the rows `mids` into the library node `nodeMid` (number, name, description; the
    // copies keep their creation time). Returns the number of copies.
    [[nodiscard]] Result<int> AddToLibrary(const QString& nodeMid, const QStringList& mids) const;

    // Replaces the current user's clipboard by copies of the rows `mids`, in one
    // transaction; other users' clipboards are left alone.
    [[nodiscard]] Status CopyToClipboard(const QStringList& mids) const;
    // Inserts copies of the current user's clipboard into a sheet; the clipboard stays.
    // Returns the number of rows inserted (0 for an empty clipboard).
    [[nodiscard]] Result<int> PasteFromClipboard(const QString& sheetMid) const;

    // Writes a library row: the trimmed name must not be empty nor borne by another row of
    // the same node (a locking read in the write's transaction), the description must not
    // be empty; then cModifyMan/tModifyDate are stamped (new rows too) and the row posted
    // with its trimmed name. An update of a row deleted meanwhile fails with NotFound.
    [[nodiscard]] Result<TSewingLibrarySave> SaveLibraryRow(TSubTableRow row, bool isNew) const;

    // The library's category tree, the root first, children in sibling order.
    [[nodiscard]] Result<QList<TypeNode>> Categories() const;

private:
    TDbContext FDb;
    SubTableRows FRows;
};
