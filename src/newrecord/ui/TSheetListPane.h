#pragma once

#include "widgets/TGridColumn.h"

#include <QList>
#include <QSqlRecord>
#include <QWidget>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class TGrid;
class TModuleContext;
class TRowTableModel;

// A list of process sheets with its count ("共计: n") and the style picture of the focused
// sheet in a pane that can be collapsed ("款式图"). Used by the new-record dialog's sheet page
// and by the sheet chooser; its texts live in the language file of the form it sits in.
class TSheetListPane : public QWidget
{
    Q_OBJECT
public:
    // A shown value made from a field's stored value (state numbers as words).
    using TShownValue = std::function<QVariant(const QString& field, const QVariant& value)>;

    TSheetListPane(TModuleContext& context, const QString& viewName, QWidget* parent = nullptr);

    // Grid column i shows the records' field named like the column (empty when none).
    void SetColumns(const QList<TGridColumn>& columns);
    void SetRecords(QList<QSqlRecord> records, const TShownValue& shown = {});
    int RecordCount() const { return int(FRecords.size()); }
    // The record of the focused row, with every field it was read with.
    std::optional<QSqlRecord> CurrentRecord() const;
    TGrid* Grid() const { return FGrid; }
    QGroupBox* PicturePane() const { return grp_StylePic; }
    QLabel* Picture() const { return img_SheetPic; }

signals:
    void recordDoubleClicked();
    // A click in a cell of the named column on the row of `record`.
    void cellClicked(const QString& column, const QSqlRecord& record);

private:
    int currentSourceRow() const;
    void showCurrentPicture();

    TModuleContext& FContext;
    TGrid* FGrid;
    TRowTableModel* FModel = nullptr;
    QLabel* lbl_Count;
    QGroupBox* grp_StylePic;
    QLabel* img_SheetPic;
    QList<QSqlRecord> FRecords;
};
