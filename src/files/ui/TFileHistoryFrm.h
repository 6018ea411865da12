#pragma once

#include "files/TFileHistory.h"
#include "modulekit/TModuleFrame.h"
#include "widgets/TGridColumn.h"

#include <QSqlRecord>
#include <functional>
#include <optional>

class IStoredFileOpener;
class QDialog;
class QLabel;
class QMenu;
class TGrid;
class TRowTableModel;

// What the two history forms share: one file's copies in a grid with their thumbnail
// beside it, commands through the context menu, the copy viewed on double-click, the
// owning list refreshed after a restore.
class TFileHistoryFrm : public TModuleDialog
{
    Q_OBJECT
public:
    // Setting a new file reloads the list.
    void SetParentMID(const QString& fileMid);
    QString ParentMID() const { return FParentMID; }
    // Called after a restore changed the file (the owning record list refreshes).
    void SetRefreshOwner(std::function<void()> refresh) { FRefreshOwner = std::move(refresh); }
    // How file categories (cFileType_) read; the code itself without one.
    // The caption of a category code; the registry's captions by default.
    void SetCategoryCaption(std::function<QString(const QString&)> caption) { FCategoryCaption = std::move(caption); }
    // Runs the remark editor; exec() unless a test answers it.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { FDialogRunner = std::move(runner); }

    // Reloads and focuses the copy with `serialNo` when it is still there.
    void Reload(std::optional<int> serialNo = std::nullopt);
    // The focused copy; none without a focused row.
    std::optional<QSqlRecord> CurrentRecord() const;
    // The focused row on the copy with `serialNo`; false when it is not listed.
    bool Locate(int serialNo);

    void ViewCurrent();
    void EditRemark();

    TGrid* grd_History = nullptr;
    QLabel* img_Thumbnail = nullptr;
    QLabel* lbl_Hint = nullptr;
    QMenu* pm_History = nullptr;

protected:
    TFileHistoryFrm(TModuleContext& context, THistoryList list, IStoredFileOpener* opener, QWidget* parent);

    // Builds the grid with the shared columns and `extra` after them; the progress-version
    // column only while the switch b13 is on.
    void BuildColumns(const QList<TGridColumn>& extra);
    // A cell as shown; subclasses turn codes into captions.
    virtual QVariant Shown(const QString& field, const QVariant& value) const;
    // The focused copy's key, or a "暂无可操作的记录" warning.
    std::optional<THistoryKey> RequireCurrent() const;
    // Checks, asks `question`, restores and reports `doneHint` + "操作完成".
    void RunRestore(TRestoreMode mode, const QString& question, const QString& doneHint);
    // A refusal as its message; another failure as an error box.
    void Report(const Status& status);

    TFileHistory History() const;

private:
    void showThumbnail();

    THistoryList FList;
    IStoredFileOpener* FOpener;
    QString FParentMID;
    QList<QSqlRecord> FRecords;
    TRowTableModel* FModel = nullptr;
    std::function<void()> FRefreshOwner;
    std::function<QString(const QString&)> FCategoryCaption;
    std::function<int(QDialog&)> FDialogRunner;
};
