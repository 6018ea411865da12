#pragma once

#include "sheets/RowPicture.h"
#include "sheets/SubTableRows.h"

#include <QWidget>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class TModuleContext;

// The picture slot being added or edited: 图片名称 (required, framed red), 图片类型 (the
// kinds without "Product"), 图片说明 and the picture with its popup "添加(&A)..." and
// "删除(&D)". A chosen picture is read at once and kept until the slot is saved or
// cancelled.
class TTemplatePicEditPanel : public QWidget
{
    Q_OBJECT
public:
    TTemplatePicEditPanel(TModuleContext& context, QWidget* parent = nullptr);

    // The caption of a stored kind ("Face" → 正面, …); unknown kinds read as 其它.
    static QString KindCaption(const QString& code);

    // Shows a slot and its stored thumbnail; no picture change is pending.
    void SetRow(const TSubTableRow& row, const QByteArray& thumbnail);
    // The slot with the panel's values (the name trimmed).
    void WriteTo(TSubTableRow& row) const;
    // The picture change to store with the slot: a new picture, an empty one to remove
    // the slot's pictures, or none.
    const std::optional<TRowPicture>& PendingPicture() const { return FPicture; }

    // Asks for a picture; an unnamed slot is named after the file.
    void AddPicture();
    void DeletePicture();

    QLineEdit* NameEdit() const { return edt_PicName; }
    QComboBox* KindBox() const { return cb_PicCode; }
    QLineEdit* DescEdit() const { return edt_PicDesc; }
    QLabel* PictureLabel() const { return img_Picture; }
    QMenu* PopupMenu() const { return pm_Picture; }

private:
    void showThumbnail(const QByteArray& thumbnail);

    TModuleContext& FContext;
    std::optional<TRowPicture> FPicture;
    QString FCode; // the slot's stored kind, kept when it is not offered ("Product")
    QLineEdit* edt_PicName = nullptr;
    QComboBox* cb_PicCode = nullptr;
    QLineEdit* edt_PicDesc = nullptr;
    QLabel* img_Picture = nullptr;
    QMenu* pm_Picture = nullptr;
    QAction* N_AddPicture = nullptr;
    QAction* N_DeletePicture = nullptr;
};
