#pragma once

#include "modulekit/TModuleFrame.h"
#include "newrecord/TNewSheet.h"
#include "newrecord/ui/TNewRecordSeams.h"

#include <QSqlRecord>
#include <optional>

class QCheckBox;
class QLabel;
class QTabWidget;
class TSheetHeaderGroup;
class TSheetListPane;

// The new-record dialog ("公用窗体"; callers give the caption): the header values of a new
// process sheet on page 0, or on page 1 the same values on "新建板单" beside "选择板单",
// a list of existing sheets to pick instead. OK on the header runs the checks in order and
// closes; the dialog itself writes no sheet (CreateSheetFromDialog, ChooseOrCreateSheet).
// The new sheet's key is made when the dialog opens; a style picture uploaded under it is
// removed whenever no sheet gets the key (Cancel, Escape, closing, picking an existing sheet,
// or the dialog going away before a sheet was made).
class TPublicFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TPublicFrm(TModuleContext& context, QWidget* parent = nullptr, const TNewRecordSeams& seams = NewRecordSeams());
    ~TPublicFrm() override;

    // 0: the header alone; 1: "新建板单" and "选择板单". Set before showing.
    void SetPgIndex(int index) { FPgIndex = index; }
    int PgIndex() const { return FPgIndex; }
    // True when the dialog closed with an existing sheet picked on "选择板单".
    bool bSelTemplate() const { return FSelTemplate; }
    QString NewTemplateMID() const { return FNewTemplateMID; }
    // The header values with the new key.
    TNewSheet Values() const;
    // The focused sheet of "选择板单" (key, numbers, brand, …); nothing when the list is empty.
    std::optional<QSqlRecord> SelectedSheet() const;
    // The drawing kinds ticked: "Spec" for "规格图", "WorkUp" for "缝制样式图", joined with ";".
    QString DrawingKinds() const;
    void SetDrawingKindsVisible(bool visible);
    void SetUploadVisible(bool visible);
    // A sheet now has the new key: its style picture stays.
    void MarkSheetCreated() { FSheetCreated = true; }
    // Tells why the values were refused (a warning notice) and puts the focus on the field.
    void ShowRefusal(TNewSheetRefusal refusal);
    static QString RefusalText(TNewSheetRefusal refusal);

    TSheetHeaderGroup* Header() const { return FHeader; }
    TSheetListPane* SheetList() const { return FSheetList; }
    QTabWidget* NewCraftPages() const { return pc_NewCraft; }
    QCheckBox* SpecBox() const { return cxCheckBox3; }
    QCheckBox* WorkUpBox() const { return cxCheckBox2; }
    QLabel* ListCaption() const { return lbl_ListCaption; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void acceptHeader();
    void acceptSelection();
    void arrangePage();
    void pageChanged();
    void fitSize();
    void loadSheetList();
    void removeUnclaimedPicture();

    const TNewRecordSeams& FSeams;
    QString FNewTemplateMID;
    int FPgIndex = 0;
    bool FSelTemplate = false;
    bool FSheetCreated = false;
    std::optional<TNewSheetField> FPendingFocus;
    TSheetHeaderGroup* FHeader;
    TSheetListPane* FSheetList;
    QWidget* ts_Copy;
    QWidget* ts_NewCraft;
    QTabWidget* pc_NewCraft;
    QWidget* ts_NewSheet;
    QWidget* ts_SelectSheet;
    QWidget* Panel1;
    QCheckBox* cxCheckBox3;
    QCheckBox* cxCheckBox2;
    QLabel* lbl_ListCaption;
};
