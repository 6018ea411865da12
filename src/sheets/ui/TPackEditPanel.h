#pragma once

#include "sheets/RowPicture.h"
#include "sheets/SubTableRows.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TModuleContext;

// The packing row being added or edited: 序号, 类型 (a drop-down of the packing kinds), 描述
// and the row's picture with "添加图片" and "清除图片". A picture chosen here is kept until
// the row is saved or cancelled.
class TPackEditPanel : public QWidget
{
    Q_OBJECT
public:
    TPackEditPanel(TModuleContext& context, QWidget* parent = nullptr);

    // The stored values of the kinds offered (data other programs read: not translated).
    static const QStringList& Kinds();

    // Shows a row and its stored thumbnail; no picture change is pending.
    void SetRow(const TSubTableRow& row, const QByteArray& thumbnail);
    // The row with the panel's values.
    void WriteTo(TSubTableRow& row) const;
    // The picture change to store with the row: a new picture, an empty one to remove it,
    // or none.
    const std::optional<TRowPicture>& PendingPicture() const { return FPicture; }

    void AddPicture();
    void ClearPicture();

private:
    void showThumbnail(const QByteArray& thumbnail);

    TModuleContext& FContext;
    std::optional<TRowPicture> FPicture;
    QSpinBox* edt_SerialNo = nullptr;
    QComboBox* cb_Kind = nullptr;
    QPlainTextEdit* mmo_Desc = nullptr;
    QLabel* img_Pack = nullptr;
    QPushButton* btn_AddPicture = nullptr;
    QPushButton* btn_ClearPicture = nullptr;
};
