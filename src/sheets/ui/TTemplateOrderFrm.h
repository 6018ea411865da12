#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/SheetSchedule.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class TSheetDateEdit;

// "样板排期": the three deadlines and the people of a sample schedule. OK is accepted only
// when the values pass the plan's checks; the user fields are filled from the user picker.
class TTemplateOrderFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TTemplateOrderFrm(TModuleContext& context, const QString& patternMaker, QWidget* parent = nullptr);

    // The values; nothing while a date is no valid date.
    std::optional<TSchedulePlan> Plan() const;

    void accept() override;

    TSheetDateEdit* edt_PaperDate;    // 纸样交板期
    TSheetDateEdit* edt_SampleDate;   // 车板交板期
    TSheetDateEdit* edt_RequiredDate; // 要求交板期
    QLineEdit* edt_PatternMaker;      // user code
    QLineEdit* edt_SampleSewer;       // user name
    QLineEdit* edt_Technologist;      // user name
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;

private:
    void pickUser(QLineEdit* field, const QString& aType, int column);
};
