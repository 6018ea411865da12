#pragma once

#include "sheets/SubTableType.h"
#include "sheets/ui/OtherTabsPictures.h"
#include "sheets/ui/TTemplateInfoFrm.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QSplitter;
class QStyledItemDelegate;
class TDownFillPicturePanel;
class TGrid;
class TOtherRowsModel;
class TPackEditPanel;
struct TNormalDataChoice;

// The generic sub-tables of a process sheet, one instance per kind: "包装/装箱/大烫要求"
// (packing rows as cards with a picture), "粘朴事项" (fusing rows, with the fusing library),
// "后道" (after-sewing rows) and "充绒" (down-filling rows with a value per size of the
// sheet and the down-filling picture). Rows are edited in the grid cells (packing rows in
// a panel below the cards).
class TTemplateInfoFrm_Other : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_Other(TModuleContext& context, QWidget* parent = nullptr);
    ~TTemplateInfoFrm_Other() override;

    // The kind; set before the key (CloseDataSet resets it to sttNone).
    TSubTableType SubTableType() const { return FSubTableType; }
    void SetSubTableType(TSubTableType type);

    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    // The kind's caption ("包装要求", "粘朴事项", "后道", "充绒").
    QString KindCaption() const;
    // The sizes shown as down-filling columns (at most 15) and the base size.
    const QStringList& Sizes() const { return FSizes; }
    QString BaseSize() const { return FBaseSize; }

    TGrid* Grid() const { return grd_Main; }
    TOtherRowsModel* Model() const { return FModel; }
    TPackEditPanel* PackPanel() const { return pnl_Pack; }
    TDownFillPicturePanel* PicturePanel() const { return img_DownFill; }
    QLabel* SizeNote() const { return lbl_SizeNote; }
    QSplitter* Splitter() const { return spl_Main; }
    QMenu* GridMenu() const { return pm_Grid; }
    // The model row the grid stands on, -1 for none; `SetCurrentRow` moves there.
    int CurrentRow() const;
    void SetCurrentRow(int row);

    // The classification dialog on "FusingItem" (TNormalDataFrm unless replaced, as tests do).
    using TClassificationChooser =
        std::function<std::optional<TNormalDataChoice>(QWidget* parent, const QString& caption, bool selectEntries)>;
    void SetClassificationChooser(TClassificationChooser chooser);
    void SetPictureViewer(const TPictureViewer& viewer);

    void ChooseFusingTemplate(); // "模板"
    void AddToFusingTemplate();  // "添加到模板"
    void RefreshSerialNumbers(); // "刷新序号"
    void MarkAnomaly();          // "…异样标记"

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;

private:
    void buildGrid();
    void applyKind();
    void applyColumns();
    bool mayChange();
    void loadFusingCategories();
    void loadRows();
    void reloadAt(const QString& mid);
    void postEditor(bool commit);
    QList<int> selectedRows() const;

    TSubTableType FSubTableType = TSubTableType::sttNone;
    QString FType;
    QStringList FSizes;     // shown as f1…f15
    QStringList FKeptSizes; // the sheet's sizes past the fifteenth
    QString FBaseSize;
    std::shared_ptr<const QHash<QString, QByteArray>> FThumbnails;
    std::shared_ptr<QStringList> FCategories;
    TClassificationChooser FChooser;

    TOtherRowsModel* FModel = nullptr;
    TGrid* grd_Main = nullptr;
    QStyledItemDelegate* FKindDelegate = nullptr;
    TPackEditPanel* pnl_Pack = nullptr;
    TDownFillPicturePanel* img_DownFill = nullptr;
    QLabel* lbl_SizeNote = nullptr;
    QSplitter* spl_Main = nullptr;
    QAction* btn_Template = nullptr;
    QAction* btn_AddToTemplate = nullptr;
    QAction* btn_Renumber = nullptr;
    QMenu* pm_Grid = nullptr;
    QAction* N_Anomaly = nullptr;
};
