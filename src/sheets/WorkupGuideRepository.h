#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "sheets/SubTableRows.h"
#include "sheets/WorkupStep.h"

#include <QStringList>

// The steps of work-up guides (table WorkupGuide): a sheet's own steps and those hanging on
// its work-up drawing, the library's steps per classification node, every user's clipboard
// and the copies between them. Lists never read the pictures; every value is bound and
// every write of more than one statement is one transaction.
class WorkupGuideRepository
{
public:
    explicit WorkupGuideRepository(TDbContext db) : FDb(std::move(db)) {}

    // The columns of a listed step (no pictures).
    static const QStringList& StepColumns();

    // The steps of a sheet: its own and those of its work-up drawing, by number.
    [[nodiscard]] Result<QList<TSubTableRow>> SheetSteps(const QString& sheetMid) const;
    // The library's steps of one classification node, by number.
    [[nodiscard]] Result<QList<TSubTableRow>> LibrarySteps(const QString& nodeMid) const;
    // A step's thumbnail (empty without one).
    [[nodiscard]] Result<QByteArray> Thumbnail(const QString& stepMid) const;

    // A new step of `owner` (a sheet or a library node) numbered after the last of `steps`,
    // stamped for the session's user.
    TSubTableRow NewStep(const QString& owner, const QList<TSubTableRow>& steps) const;
    // Writes number and description (the owner only for a new step) and the picture change,
    // in one transaction; a stored step that is gone fails with TDbError::NotFound.
    [[nodiscard]] Status SaveStep(const TSubTableRow& step, bool isNew, const TStepPictureChange& picture) const;
    [[nodiscard]] Status DeleteStep(const QString& stepMid) const;

    // Replaces the session user's clipboard by a copy of the step (pictures included), in
    // one transaction; a step that is gone leaves the clipboard as it was.
    [[nodiscard]] Status CopyToClipboard(const QString& stepMid) const;
    // Copies the session user's clipboard into the sheet; the clipboard stays. The rows added.
    [[nodiscard]] Result<int> PasteClipboard(const QString& sheetMid) const;
    // Copies the library steps `stepMids` into the sheet; the rows added.
    [[nodiscard]] Result<int> InsertFromLibrary(const QString& sheetMid, const QStringList& stepMids) const;
    // Copies a step into the library under the node; fails when the step is gone.
    [[nodiscard]] Status AddToLibrary(const QString& stepMid, const QString& nodeMid) const;

private:
    [[nodiscard]] Result<QList<TSubTableRow>> load(const QString& where, const QVariantList& values) const;
    // insert … select of the step columns and pictures from `where` into `owner`.
    [[nodiscard]] Result<int> copySteps(const QString& owner, const QString& where, const QVariantList& values) const;

    TDbContext FDb;
};
