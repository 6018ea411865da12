#pragma once

#include "files/TFileTypeRepository.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <functional>

// The rows of the file-type settings grid: 使用, 图标, 扩展名, 文件类型, 描述, 指定程序.
// Ticking "使用" asks `UseChanger`; the box follows only when the change was stored.
class TFileTypeModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn
    {
        ColUse,
        ColIcon,
        ColName,
        ColFileType,
        ColMemo,
        ColProgram,
        ColumnCount
    };
    using UseChanger = std::function<bool(const TFileTypeRow& row, bool used)>;

    explicit TFileTypeModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void SetUseChanger(UseChanger changer) { FChangeUse = std::move(changer); }

    void SetRows(QList<TFileTypeRow> rows);
    const QList<TFileTypeRow>& Rows() const { return FRows; }
    void SetIcon(int row, const QByteArray& jpeg);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<TFileTypeRow> FRows;
    QHash<QString, QPixmap> FIcons; // by MID
    UseChanger FChangeUse;
};
