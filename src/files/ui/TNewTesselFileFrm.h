#pragma once

#include "modulekit/TModuleFrame.h"

class QLineEdit;

// "新增Tessel文件": the name of a new Tessel file, without its ".vsf"; Escape cancels.
class TNewTesselFileFrm : public TModuleDialog
{
    Q_OBJECT
public:
    explicit TNewTesselFileFrm(TModuleContext& context, QWidget* parent = nullptr);

    // The name as entered, trimmed.
    QString FileName() const;
    QLineEdit* edt_FileName = nullptr;
};
