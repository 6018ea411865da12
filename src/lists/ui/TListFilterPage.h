#pragma once

#include "lists/TListChoices.h"
#include "lists/TListFilterData.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TCheckTree;

// The filter page "数据过滤" of a record list: categories and series, the dates of
// modification or the years and seasons, the brands, and "查 询(&F)". Refilling a tree
// keeps the ticks of the nodes that are still there.
class TListFilterPage : public QWidget
{
    Q_OBJECT
public:
    explicit TListFilterPage(QWidget* parent = nullptr);

    void FillTypes(const QList<TFilterNode>& nodes);
    void FillDates(const QList<TFilterNode>& nodes);
    void FillSaleDates(const QList<TFilterNode>& nodes);
    // Brand values; "" is shown as "品牌空".
    void FillBrands(const QStringList& brands);
    void SetBrandsVisible(bool visible);

    bool ByModifyDate() const;
    // Chooses "属性日期" (true) or "货期时间" without telling anyone.
    void SetByModifyDate(bool value);
    TFilterChoice Choice() const;

    TCheckTree* vtType = nullptr;
    QRadioButton* rb_PropertyDate = nullptr;
    QRadioButton* rb_SaleDate = nullptr;
    QStackedWidget* pc_Date = nullptr;
    TCheckTree* vtDate = nullptr;
    TCheckTree* vtSaleDate = nullptr;
    QGroupBox* gb_Brand = nullptr;
    TCheckTree* ChclLstBx_Brand = nullptr; // one level: brand values
    QPushButton* lbl_Search = nullptr;

signals:
    void searchClicked();
    // The user chose "属性日期" (true) or "货期时间" (false).
    void dateKindChosen(bool byModifyDate);

private:
    using Caption = QString (*)(const QVariant& value);
    static void fill(TCheckTree* tree, const QList<TFilterNode>& nodes, Caption top, Caption child);
};
