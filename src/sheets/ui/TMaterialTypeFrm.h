#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/MaterialType.h"

#include <optional>

class QAction;
class TMaterialTypeTree;

// The material-type picker: the type tree alone; a double-click on a type takes it.
class TMaterialTypeFrm : public TModuleDialog
{
    Q_OBJECT
public:
    explicit TMaterialTypeFrm(TModuleContext& context, QWidget* parent = nullptr);

    // The picked type, or nullopt when cancelled.
    static std::optional<TMaterialType> PickType(TModuleContext& context, QWidget* parent);

    void LoadData();
    // The current type (the one a double-click takes), nullopt without one.
    std::optional<TMaterialType> CurrentType() const;

    TMaterialTypeTree* tv_MatType = nullptr;
    QAction* N_ExpandAll = nullptr;
    QAction* N_CollapseAll = nullptr;

private:
    TMaterialTypes FTypes;
};
