#pragma once

#include "modulekit/TModuleFrame.h"

#include <QStringList>

class QListWidget;

// "设置显示列": which customisable card rows a list shows. Item n is the row whose tag is
// n, ticked when the mask shows it (rows of tag 32 and more follow bit 31); the new mask
// sets bit n for each ticked item below 32.
class TSetCardViewRowVisbilityFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TSetCardViewRowVisbilityFrm(TModuleContext& context, const QStringList& rowCaptions, qint32 mask,
                                QWidget* parent = nullptr);

    qint32 Mask() const;
    static qint32 MaskOf(const QList<bool>& ticked);

    QListWidget* lst_Rows = nullptr;
};
