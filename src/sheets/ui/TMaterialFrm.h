#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/MaterialRecord.h"

#include <QList>
#include <optional>

class QPushButton;
class TMaterialFrame;

// The material picker: the library frame in picking mode with "确 定(&O)" and "取 消(&C)".
class TMaterialFrm : public TModuleDialog
{
    Q_OBJECT
public:
    explicit TMaterialFrm(TModuleContext& context, QWidget* parent = nullptr);

    // Opens the picker captioned `caption` (the default caption when empty); the picked
    // materials (whole library rows, in the order picked), or nullopt when cancelled.
    static std::optional<QList<TMaterialRecord>> PickMaterials(TModuleContext& context, QWidget* parent,
                                                               const QString& caption = QString());

    TMaterialFrame* FMatFrame = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;

    void accept() override;
};
