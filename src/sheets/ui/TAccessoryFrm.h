#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/AttachmentStore.h"

#include <functional>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPlainTextEdit;
class TGrid;
class TSubTableModel;

// "附件管理": the attachments of one record (a process sheet or a pattern file), kept with
// their content in the picture database. Commands sit in the grid's context menu; a
// double-click edits. Embedded in the record lists, or shown as a window (Escape closes).
class TAccessoryFrm : public TModuleFrame
{
    Q_OBJECT
public:
    static constexpr const char* TemplateFunc = "cfTemplate";
    static constexpr const char* PlateFunc = "cfPlate";

    explicit TAccessoryFrm(TModuleContext& context, QWidget* parent = nullptr);

    // The owner kind, "cfTemplate" or "cfPlate"; another text is refused (false).
    QString AFunc() const;
    bool SetAFunc(const QString& func);
    // The owning record's key; a different key reloads the list.
    QString ParentMID() const { return FParentMID; }
    void SetParentMID(const QString& mid);
    // Empties the list and forgets the owner.
    void CloseDataSet();
    // Reads the list again, focusing `focusMid` when it is still there.
    void Reload(const QString& focusMid = QString());

    // The focused attachment (list columns, no content); none without a focused row.
    std::optional<TSubTableRow> CurrentRow() const;
    // Focuses the attachment `mid`; false when it is not listed.
    bool Locate(const QString& mid);

    void New();
    void Edit();
    void Delete();
    void Download();
    void EditMemo();

    // How an attachment written for editing is opened (the desktop's handler by default);
    // false when nothing opened it.
    using TOpenDocument = std::function<bool(const QString& path)>;
    void SetDocumentOpener(TOpenDocument opener) { FOpenDocument = std::move(opener); }
    // How a written file is shown in its folder (the desktop's file manager by default).
    using TRevealFile = std::function<void(const QString& path)>;
    void SetRevealer(TRevealFile reveal) { FReveal = std::move(reveal); }
    // Runs the remark editor; exec() unless a test answers it.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { FDialogRunner = std::move(runner); }

    TGrid* grd_Files = nullptr;
    QPlainTextEdit* mm_Memo = nullptr;
    QMenu* pm_Files = nullptr;
    QAction* N_New = nullptr;
    QAction* N_Edit = nullptr;
    QAction* N_Delete = nullptr;
    QAction* N_Download = nullptr;
    QAction* N_EditMemo = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AttachmentStore Store() const;
    // The focused row, or the "暂无可操作的记录" warning.
    std::optional<TSubTableRow> RequireCurrent() const;
    // The focused attachment with its content; a warning when it is gone or empty.
    std::optional<TAttachmentContent> RequireContent(const TSubTableRow& row);
    // ".out" files belong to the pattern's print output and are not touched here.
    bool RefuseOutput(const TSubTableRow& row) const;
    void showMemo();
    void report(const Status& status);

    TAttachmentOwner FOwner = TAttachmentOwner::Template;
    QString FParentMID;
    TSubTableModel* FModel = nullptr;
    TOpenDocument FOpenDocument;
    TRevealFile FReveal;
    std::function<int(QDialog&)> FDialogRunner;
};
