#pragma once

#include "sheets/BasicColorRepository.h"
#include "sheets/ui/TTemplateInfoFrm.h"

#include <QStringList>
#include <functional>
#include <optional>

class TColorSizeGrid;
class TColorSizeModel;

// The colour/size tab "颜色尺码" of a process sheet (or pattern template): the order
// quantities per colour and size. It owns the sheet's size list: "设置尺码" changes the
// columns, "设置颜色" adds colour rows, and "保存" stores sizes, quantities, colours and the
// header's total together.
class TTemplateInfoFrm_ColorAndSize : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_ColorAndSize(TModuleContext& context, QWidget* parent = nullptr);

    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    TColorSizeGrid* Grid() const { return grd_Matrix; }
    TColorSizeModel* Model() const;
    QString BaseSize() const { return FStandardSize; }

    // The dialogs that pick basic sizes and basic colours (the basic-size picker and the
    // basic-colour picker unless replaced, as tests do).
    using TSizePicker = std::function<std::optional<QStringList>(QWidget* parent, const QStringList& preselected)>;
    using TColorPicker =
        std::function<std::optional<QList<TBasicColor>>(QWidget* parent, const QStringList& excludedColorNos)>;
    void SetPickers(TSizePicker sizes, TColorPicker colors);

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;

private:
    void buildToolBar();
    void applySizes();
    void enterEditing();
    bool mayChange();
    // Stores the matrix; `deleting` accepts a matrix without colours and keeps quiet on success.
    bool save(bool deleting);
    QList<TBasicColor> unusedColors();

    void SetSizes(bool reset);
    void SetColors(bool reset);

    QString FStandardSize;
    QStringList FStoredSizes; // the sheet's size list as last read or written
    TSizePicker FPickSizes;
    TColorPicker FPickColors;

    TColorSizeGrid* grd_Matrix = nullptr;
    QAction* btn_SetSize = nullptr;
    QAction* N_AddSize = nullptr;
    QAction* N_ResetSize = nullptr;
    QAction* btn_SetColor = nullptr;
    QAction* N_AddColor = nullptr;
    QAction* N_ResetColor = nullptr;
};
