#pragma once

#include "lists/IReferenceDialogs.h"
#include "sheets/MaterialRecord.h"
#include "sheets/MaterialType.h"
#include "sheets/ui/TTemplateInfoFrm.h"

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QTimer;
class TChoiceCellDelegate;
class TSubTableGrid;

// The materials "面料与辅料" of a process sheet, a pattern template or — in design mode — a
// style: rows taken from the material library (or typed by hand where the system switch
// allows it), their usage and amounts, split by colour and, when shown, by size.
//
// Hosts: the sheet editor's container (EditType etEdit, Operate4Template from the host),
// the record lists (etView), and the design list: ForDesign() makes the design form, which
// is then given the style's key with SetTemplateMID().
class TTemplateInfoFrm_Material : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_Material(TModuleContext& context, QWidget* parent = nullptr);

    // The editable material form of a design, keyed by the style (IsDesign, not a sheet).
    static TTemplateInfoFrm_Material* ForDesign(TModuleContext& context, QWidget* parent = nullptr);

    // Design mode: the design right guards changes, the design switch allows manual entry
    // and "截图" adds a material from a screenshot.
    bool IsDesign() const { return FIsDesign; }
    void SetIsDesign(bool design);
    // The per-size bands are shown only when false.
    bool ShowBasicInfoOnly() const { return FShowBasicInfoOnly; }
    void SetShowBasicInfoOnly(bool basicOnly);

    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    TSubTableGrid* Grid() const { return grd_Material; }
    QLabel* MaterialPicture() const { return img_Material; }

    // The dialogs the tab picks from (the library picker, the type picker and the customer
    // dialog unless replaced, as tests do).
    struct TPickers
    {
        std::function<std::optional<QList<TMaterialRecord>>(QWidget* parent)> Materials;
        std::function<std::optional<TMaterialType>(QWidget* parent)> Type;
        std::function<std::optional<TCustomerPick>(QWidget* parent, const QString& caption)> Customer;
    };
    void SetPickers(TPickers pickers);

    // The commands of the cell buttons, the popup and the toolbar, on a model row.
    void ReplaceByLibrary(int row);
    void PickType(int row);
    void PickSupplier(int row);
    void ViewPicture();
    void ExportToExcel();
    void MarkAnomaly();
    void TakeSnapshot();
    // Shows the current row's material picture now (it follows the current row lazily).
    void ShowMaterialPicture();

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildPopup();
    void applySizeBands();
    void loadUnits();
    bool mayChange();
    bool manualEntry() const;
    void enterEditing(bool basicInfoEditable);
    // Runs the library picker and adds its materials; true when any was added.
    bool addFromLibrary(const QString& replaceMid);
    bool isPendingRow(int row) const;

    bool FIsDesign = false;
    bool FShowBasicInfoOnly = true;
    QStringList FSizes;
    TPickers FPickers;

    TSubTableGrid* grd_Material = nullptr;
    TChoiceCellDelegate* FUnits = nullptr;
    TChoiceCellDelegate* FSources = nullptr;
    QLabel* img_Material = nullptr;
    QTimer* FPictureTimer = nullptr;
    QAction* btn_Snapshot = nullptr;
    QMenu* pm_Grid = nullptr;
    QAction* N_MatException = nullptr;
    QAction* N_ExportExcel = nullptr;
};
