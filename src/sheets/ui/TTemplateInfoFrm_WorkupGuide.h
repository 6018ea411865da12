#pragma once

#include "sheets/WorkupDrawingRepository.h"
#include "sheets/WorkupGuideRepository.h"
#include "sheets/ui/TTemplateInfoFrm.h"

#include <QPixmap>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QSplitter;
class TGrid;
class TSubTableModel;
class TThumbnailSource;
class TWorkupStepPanel;
struct TClassificationPick;
struct TPictureViewerRequest;

// The work-up guide "缝制工艺" of a process sheet: the sheet's work-up drawing at the left,
// its steps as cards at the right (number, description, thumbnail), an edit panel while a
// step is added or edited, the step library ("模板", "添加到模板库") and a per-user clipboard
// of steps ("复制(&C)", "粘贴(&P)"). The drawing's menu is offered only when editing is.
class TTemplateInfoFrm_WorkupGuide : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_WorkupGuide(TModuleContext& context, QWidget* parent = nullptr);
    ~TTemplateInfoFrm_WorkupGuide() override;

    void SetEditType(TEditType type) override;
    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    // The library steps to insert (nothing: cancelled) and the library node to add a step to.
    using TStepPicker = std::function<std::optional<QStringList>(QWidget* parent)>;
    using TCategoryPicker = std::function<std::optional<TClassificationPick>(QWidget* parent, const QString& caption)>;
    // The picture viewer; the program's viewer unless replaced (as tests do).
    using TPictureViewer = std::function<void(QWidget* parent, const TPictureViewerRequest& request)>;
    void SetPickers(TStepPicker steps, TCategoryPicker categories);
    void SetPictureViewer(TPictureViewer viewer);

    TSubTableModel* Model() const { return FModel; }
    TGrid* Grid() const { return grd_Steps; }
    TWorkupStepPanel* StepPanel() const { return pnl_Edit; }
    QLabel* DrawingView() const { return img_Drawing; }
    QMenu* DrawingMenu() const { return pm_Drawing; }
    QMenu* CardMenu() const { return pm_Cards; }
    // The drawing's key (empty without one).
    QString DrawingMID() const { return FDrawing ? FDrawing->MID : QString(); }
    int CurrentRow() const;
    void SetCurrentRow(int row);

    void AddDrawing();
    void DeleteDrawing();
    void ViewDrawing();
    void ViewStep();
    void CopyStep();
    void PasteSteps();
    void ChooseTemplates();
    void AddToTemplates();

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildCards();
    void buildDrawing();
    void loadDrawing();
    void loadSteps(const QString& currentMid);
    void showDrawing();
    void updateMenus();
    void beginEdit(const TSubTableRow& step, bool isNew, const QByteArray& thumbnail);
    TDbContext Db() const;
    bool report(const Status& status) const;

    std::shared_ptr<TThumbnailSource> FThumbnails;
    QPixmap FDrawingPixmap;
    std::optional<TWorkupDrawing> FDrawing;
    bool FEditingNew = false;
    TStepPicker FPickSteps;
    TCategoryPicker FPickCategory;
    TPictureViewer FViewer;

    QSplitter* spl_Main = nullptr;
    QLabel* img_Drawing = nullptr;
    QMenu* pm_Drawing = nullptr;
    QAction* N_AddDrawing = nullptr;
    QAction* N_DeleteDrawing = nullptr;
    TWorkupStepPanel* pnl_Edit = nullptr;
    TSubTableModel* FModel = nullptr;
    TGrid* grd_Steps = nullptr;
    QMenu* pm_Cards = nullptr;
    QAction* N_Copy = nullptr;
    QAction* N_Paste = nullptr;
    QAction* btn_Template = nullptr;
    QAction* btn_AddToTemplate = nullptr;
};
