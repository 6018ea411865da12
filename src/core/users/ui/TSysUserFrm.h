#pragma once

#include <QDialog>

class QCheckBox;
class QTableWidget;
class TDMSystem;

// "用户选择": picks a user of the user table; with AType "Design", "Plate" or
// "Template" the ticked filter box limits the list to users with that module.
// Double-click accepts, Escape closes.
class TSysUserFrm : public QDialog
{
    Q_OBJECT
public:
    TSysUserFrm(TDMSystem& dm, const QString& aType = QString(), QWidget* parent = nullptr);

    QString AType() const { return FAType; }
    void SetAType(const QString& aType);
    // The chosen user code (cUserCode of the current row); empty when none.
    QString SelectedUserCode() const;
    void Reload();
    QTableWidget* grid() const { return FGrid; }
    QCheckBox* filterBox() const { return cb_Filter; }

private:
    TDMSystem& FDM;
    QString FAType;
    QTableWidget* FGrid;
    QCheckBox* cb_Filter;
};
