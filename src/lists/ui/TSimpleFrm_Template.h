#pragma once

#include "lists/ISheetTabs.h"
#include "lists/TTemplateSheets.h"
#include "lists/ui/TSimpleFrm.h"

#include <QHash>
#include <optional>

class QMenu;

// "我的工艺": the list of process sheets. Adds the picture and drawing columns, four
// condition labels (process, order, material and schedule state), the brand filter,
// state marks, lock-and-audit, exceptions, the sample schedule, owner change, pictures
// and five read-only detail tabs. Operations of other modules (editor, deletion,
// schedule, copy, new-record dialog, pictures, printing) are reached through the
// module kit's services; without one the command says so and changes nothing.
class TSimpleFrm_Template : public TSimpleFrm
{
    Q_OBJECT
public:
    TSimpleFrm_Template(TModuleContext& context, TPresetDates& dates, QWidget* parent = nullptr);
    ~TSimpleFrm_Template() override;

    void Initialize() override;
    void Finalize() override;
    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void Audit() override;
    void UnAudit() override;
    void Print() override;
    void LoadFilterLists() override;
    void LoadNavigationIcons() override;
    void SetCADException() override;

    // The context-menu marks; `value` of the column's menu.
    void MarkState(TSheetStateColumn column, int value);
    void MarkTemplateException();
    void ScheduleTemplate();
    void FullCopy();
    void ChangeOwner();
    void AddProductPicture();
    // The picture the cards show: 1 product picture, 2 spec drawing, 3 work-up drawing.
    void ShowPicture(int index);
    int PictureIndex() const { return FPictureIndex; }
    // A double click on a card's picture.
    void ViewCardPicture();

    QMenu* pm_TechnicsState = nullptr; // the menus of the condition labels
    QMenu* pm_OrderState = nullptr;
    QMenu* pm_MatState = nullptr;
    QMenu* pm_ScheduleState = nullptr;
    QAction* N_ChangeOwner = nullptr;
    QAction* N_AddProductPic = nullptr;

protected:
    TListSource ListSource() const override;
    QList<SqlCondition> NavigationConditions() const override;
    void AfterScroll() override;

private:
    void buildColumns();
    void buildConditionMenus();
    void buildGridMenu();
    void buildDetailTabs();
    void showDetailTab();
    QMenu* conditionMenu(int label, const QString& name, const QStringList& captions, const QList<int>& values);
    QList<int> ticked(const QMenu* menu) const;
    // What the grid's menu calls a state value.
    QString stateCaption(TSheetStateColumn column, int value) const;
    TTemplateSheets Sheets() const;
    // Reads the current sheet again: nothing (after its notice) when there is no current
    // row or the sheet was deleted (the list is refreshed then), or `audited` refuses.
    std::optional<TSheetState> ReadCurrent(bool refuseAudited);
    // Shows the refusal or failure of a write; true when there was none.
    bool Report(const Status& written);
    void RefreshAndReturn(const QString& key);

    TListModel* FModel;
    int FPictureIndex = 2;
    QHash<int, TSheetTabForm> FTabForms; // detail tab forms by tab index, made on first show
};
