#pragma once

#include "newrecord/TNewSheet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QToolButton;
class TModuleContext;
class TPopupEdit;
struct TNewRecordSeams;

// The header fields of a new process sheet with the OK and Cancel buttons: sheet number,
// style number, year, season, and behind "更多" follower, category, series, sizes, base size,
// progress version, brand, style picture and pattern templates. The new-record dialog
// shows it on its first page or moves it onto "新建板单". Its texts live in the dialog's
// language file. Controls carry their design names; callers may preset them.
class TSheetHeaderGroup : public QWidget
{
    Q_OBJECT
public:
    TSheetHeaderGroup(TModuleContext& context, const TNewRecordSeams& seams, QWidget* parent = nullptr);

    // The values of a dialog that opens: year, season and brand of the previous sheet, the
    // current user as follower, the style numbers and the default sizes.
    void LoadDefaults();
    void FillStyleNumbers();
    // The key a style picture is stored under (the new sheet's key).
    void SetSheetKey(const QString& key) { FSheetKey = key; }
    // The values as they stand, texts trimmed (without the key).
    TNewSheet Values() const;

    void SetExpanded(bool expanded);
    bool IsExpanded() const { return FExpanded; }
    void FocusField(TNewSheetField field);
    // Whether a style picture may have been stored under the key.
    bool PictureTouched() const { return FPictureTouched; }

    QLineEdit* cxButtonEdit3; // sheet number
    QToolButton* btn_SameStyleNo;
    QComboBox* cxComboBox4; // style number
    QSpinBox* edt_Year;
    QLineEdit* edt_Season;
    QToolButton* btn_Season;
    QPushButton* btn_More;
    QWidget* grp_More;
    QComboBox* cxComboBox7;   // follower
    QLineEdit* cxTextEdit4;   // category
    TPopupEdit* cxPopupEdit1; // series
    QToolButton* btn_SeriesEdit;
    QLineEdit* cxButtonEdit1; // sizes
    QToolButton* btn_Sizes;
    QComboBox* cxComboBox5; // base size
    QComboBox* cxComboBox6; // progress version
    QLineEdit* edt_Brand;
    QToolButton* btn_Brand;
    QLabel* img_StylePic;
    QPushButton* cxLabel4; // "上传款式图"
    QPushButton* lbl_DeleteStyleImg;
    QPushButton* lbl_SelCADTemplate;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;

signals:
    void expandedChanged(bool expanded);

private:
    void build();
    void loadFirstExpansion();
    void loadSeriesTree();
    void chooseStyle(const QString& styleNo);
    void copySheetNoToStyleNo();
    void pickClassification(QLineEdit* edit, QToolButton* button, const QString& rootName, bool toolBar);
    void pickSizes();
    void setSizes(const QStringList& sizes);
    void editSeries();
    void uploadPicture();
    void deletePicture();
    void selectTemplates();
    void showPicture(const QByteArray& bytes);
    bool checkSeriesPick(const QModelIndex& index);
    void warnModuleMissing();

    TModuleContext& FContext;
    const TNewRecordSeams& FSeams;
    QStandardItemModel* FSeriesModel;
    QString FSheetKey;
    QStringList FSelectedSubTableInfoLst;
    QStringList FSelectedOrlanMIDs;
    bool FExpanded = false;
    bool FExpandedOnce = false;
    bool FPictureTouched = false;
};
