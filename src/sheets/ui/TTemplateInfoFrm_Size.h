#pragma once

#include "sheets/SizeChartRow.h"
#include "sheets/ui/TTemplateInfoFrm.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QMenu;
class QSplitter;
class QToolButton;
struct TSizeTemplatePoint;
class TSizeChartGrid;
class TSizeChartPictures;
class TSizeChartTemplatePanel;

// The size chart "尺寸表/增量表" of a process sheet (or of a style, or a pattern template):
// its points against its sizes, before wash on top and after wash below, in the size view
// (measurements) or the increment view (differences to the base size), with the size
// template library, grading, the sheet's sizes and its measurement drawings.
class TTemplateInfoFrm_Size : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_Size(TModuleContext& context, QWidget* parent = nullptr);

    TSizeType SizeType() const { return FSizeType; }
    void SetSizeType(TSizeType type);
    bool ShowAfterWash() const { return FShowAfterWash; }
    void SetShowAfterWash(bool show);
    bool CanSetSize() const { return FCanSetSize; }
    void SetCanSetSize(bool can);

    void SetEditType(TEditType type) override;
    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    // Reloads sizes, charts and drawings (after a cancel or a change of the sizes).
    void LoadSizeAndSizepic();

    QString BaseSize() const { return FStandardSize; }
    const QStringList& Sizes() const { return FSizes; }
    // 1-based column of the base size among the sizes in use, 0 when none.
    int BaseIndex() const;
    TSizeChartGrid* BeforeGrid() const { return grd_Before; }
    TSizeChartGrid* AfterGrid() const { return grd_After; }
    TSizeChartPictures* Pictures() const { return lv_Pictures; }
    TSizeChartTemplatePanel* TemplatePanel(bool afterWash) const;
    bool WorkingIsAfterWash() const { return FAfterWash; }

    // The dialogs that pick size-template points and basic sizes (the library dialog and the
    // basic-size picker unless replaced, as tests do).
    using TPointPicker =
        std::function<std::optional<QList<TSizeTemplatePoint>>(QWidget* parent, const QString& caption)>;
    using TSizePicker = std::function<std::optional<QStringList>(QWidget* parent, const QStringList& preselected)>;
    void SetPickers(TPointPicker points, TSizePicker sizes);

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;

private:
    void buildToolBar();
    TSizeChartGrid* buildGrid(const QString& name, bool afterWash);
    TSizeChartGrid* Working() const;
    void applyLayout();
    void applyView();
    void enterEditing();
    bool chooseChart();
    bool mayChange();
    bool confirmWithoutBase();
    bool saveWorking(bool notice);

    void Grade();
    void CopyDown();
    void ChooseSizeTemplates();
    void PickTemplatePoint(bool afterWash, const TSizeTemplatePoint& point);
    void AddToSizeTemplate();
    void SetSizes(bool reset);
    void FillBaseSizeMenu();
    void SetBaseSize(const QString& size);
    void MarkSizeException();
    void loadTemplateLibrary();

    QString FStandardSize;
    TSizeType FSizeType = TSizeType::stNone;
    bool FShowAfterWash = true;
    bool FCanSetSize = true;
    bool FAfterWash = false; // the working chart
    QStringList FSizes;
    TPointPicker FPickPoints;
    TSizePicker FPickSizes;

    QSplitter* spl_Main = nullptr;
    QSplitter* spl_Charts = nullptr;
    TSizeChartGrid* grd_Before = nullptr;
    TSizeChartGrid* grd_After = nullptr;
    TSizeChartTemplatePanel* FBeforePanel = nullptr;
    TSizeChartTemplatePanel* FAfterPanel = nullptr;
    TSizeChartPictures* lv_Pictures = nullptr;
    QAction* btn_Grading = nullptr;
    QAction* btn_CopyDown = nullptr;
    QAction* btn_SizeTemplate = nullptr;
    QAction* btn_AddToTemplate = nullptr;
    QAction* btn_SetSize = nullptr;
    QAction* N_AddSize = nullptr;
    QAction* N_ResetSize = nullptr;
    QAction* btn_StandardSize = nullptr;
    QMenu* pm_StandardSize = nullptr;
    QCheckBox* chk_Inch = nullptr;
    QMenu* pm_Grid = nullptr;
    QAction* N_SizeException = nullptr;
};
