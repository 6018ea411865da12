#pragma once

#include "modulekit/TModuleFrame.h"

#include <QDate>

class QDateEdit;

// "选择时间段": the custom date range of a list; Escape closes it unchanged.
class TSelDateFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TSelDateFrm(TModuleContext& context, const QDate& start, const QDate& end, QWidget* parent = nullptr);

    QDate StartDate() const;
    QDate EndDate() const;
    QDateEdit* de_Start = nullptr;
    QDateEdit* de_End = nullptr;
};
