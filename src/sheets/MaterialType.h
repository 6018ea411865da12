#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of the material-type tree (KmMaterialType).
struct TMaterialType
{
    QString MID;
    QString TypeNo;     // 分类编码
    QString TypeName;   // 分类名称, unique over all types
    QString ParentCode; // the parent's MID; empty for a big type
    QString Kind;       // 所属类型: "MainMat", "HardWare" or "Other"
    QString SerialNo;   // cSerialNo
};

// The three levels of the type tree, as loaded: levels, paths and the names a material's
// type fields offer.
class TMaterialTypes
{
public:
    TMaterialTypes() = default;
    explicit TMaterialTypes(QList<TMaterialType> types) : FTypes(std::move(types)) {}

    const QList<TMaterialType>& Types() const { return FTypes; }
    const TMaterialType* Find(const QString& mid) const;
    const TMaterialType* FindByName(const QString& name) const;
    // 1 for a big type, 2 for a middle type, 3 for a small type; 0 when unknown.
    int Level(const QString& mid) const;
    // The type names from the big type down to this one (1 to 3 names).
    QStringList Path(const QString& mid) const;
    // The names offered at a level: big types; the middle types of a big type; the small
    // types of a middle type. Empty names are left out.
    QStringList BigNames() const;
    QStringList ChildNames(const QString& parentName, int parentLevel) const;

private:
    QList<TMaterialType> FTypes;
};
