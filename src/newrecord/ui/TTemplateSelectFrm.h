#pragma once

#include "modulekit/TModuleFrame.h"

#include <QSqlRecord>
#include <optional>

class QCheckBox;
class QLineEdit;
class TSheetListPane;

// "板单选择": finds process sheets by number (exactly, or containing it with "模糊查询")
// and closes with OK on a double click on a sheet; Escape cancels. The chosen sheet comes
// with every column of the sheet table.
class TTemplateSelectFrm : public TModuleDialog
{
    Q_OBJECT
public:
    explicit TTemplateSelectFrm(TModuleContext& context, QWidget* parent = nullptr);

    // "查询": a blank text is refused ("请输入样板号") and keeps the focus in the box.
    void Search();
    // The focused sheet; nothing when the list is empty.
    std::optional<QSqlRecord> Selected() const;

    QLineEdit* SearchBox() const { return te_TemplateNo; }
    QCheckBox* FuzzyBox() const { return cb_Fuzzy; }
    TSheetListPane* SheetList() const { return FSheetList; }

private:
    void acceptRow();
    QVariant shownValue(const QString& field, const QVariant& value) const;

    QLineEdit* te_TemplateNo;
    QCheckBox* cb_Fuzzy;
    TSheetListPane* FSheetList;
};

// Shows the sheet chooser; the chosen sheet with all its columns, nothing when cancelled.
std::optional<QSqlRecord> SelectSheet(TModuleContext& context, QWidget* parent);
