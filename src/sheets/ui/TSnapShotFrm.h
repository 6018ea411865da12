#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/MaterialType.h"

#include <QByteArray>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The screenshot dialog "截图": the captured picture with a short material form; "上 传"
// stores a new library material with the picture and, when an owner is given, a material
// row of that owner.
class TSnapShotFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TSnapShotFrm(TModuleContext& context, const QByteArray& picture, const QByteArray& thumbnail,
                 const QString& parentMid, QWidget* parent = nullptr);

    void LoadData();
    // Checks and stores; closes with OK when stored.
    void Upload();

    QString ParentMID;
    QPushButton* btn_Upload = nullptr;
    QPushButton* btn_Cancel = nullptr;
    QLabel* img_Shot = nullptr;
    QLineEdit* ed_MaterialNo = nullptr;
    QLineEdit* ed_MaterialName = nullptr;
    QComboBox* cb_BigType = nullptr;
    QComboBox* cb_MiddleType = nullptr;
    QComboBox* cb_SmallType = nullptr;
    QComboBox* cb_Unit = nullptr;
    QLineEdit* ed_Width = nullptr;
    QLineEdit* ed_Color = nullptr;
    QLineEdit* ed_Price = nullptr;
    QLineEdit* ed_Supplier = nullptr;
    QPushButton* btn_Supplier = nullptr;

private:
    void fillLevel(int level);

    QByteArray FPicture;
    QByteArray FThumbnail;
    TMaterialTypes FTypes;
};
