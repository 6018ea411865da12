#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/SheetAnomalies.h"

class QTableWidget;

// "异样记录": the anomaly notes of a sheet or file, the kind shown by its caption in the
// interface language (the log keeps the kind's name). Escape closes.
class TTemplateExceptionFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TTemplateExceptionFrm(TModuleContext& context, QWidget* parent = nullptr);

    // The caption of an anomaly kind in the interface language.
    static QString TypeCaption(TExceptionType type);

    void SetRecords(const QList<TAnomalyRecord>& records);

    QTableWidget* grd_Exception;
};
