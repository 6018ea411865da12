/*
 * Sets up a material library on the test schema. It empties the material, type and picture tables,
 * then builds a two-branch type tree with one material and one picture. It also offers helpers
 * that build repositories and records and count pictures. Derived tests use Library and Types for
 * the calls under test, and Scalar or PictureCount to check what was stored.
 */
#pragma once

#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "sheets/MaterialRepository.h"
#include "sheets/MaterialTypeRepository.h"

// The library on a schema of its own:
//
//   面料 (BIG)          辅料 (TRIM)
//     梭织 (WOVEN)        纽扣 (BUTTON)
//       府绸 (POPLIN)
//
// with the material M1 under 面料 > 梭织 > 府绸 and its picture.
class MaterialLibraryFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // The refusal trigger fires before any delete on KmMaterial, so it is dropped before the
        // table is emptied below.
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS KmMaterial_refuse"));
        Exec(QStringLiteral("DELETE FROM KmMaterial"));
        Exec(QStringLiteral("DELETE FROM KmMaterialType"));
        Exec(QStringLiteral("DELETE FROM %1").arg(Pictures()));
        // Parents are inserted before their children. Each child names its parent by MID, and a
        // top-level type has an empty parent.
        AddType("{BIG}", "F", "面料", "", "MainMat");
        AddType("{WOVEN}", "F1", "梭织", "{BIG}", "MainMat");
        AddType("{POPLIN}", "F11", "府绸", "{WOVEN}", "MainMat");
        AddType("{TRIM}", "T", "辅料", "", "HardWare");
        AddType("{BUTTON}", "T1", "纽扣", "{TRIM}", "HardWare");
        ASSERT_TRUE(Library().Save(Material("{M1}", "M-001", "全棉府绸", {"面料", "梭织", "府绸"}), true).ok());
        ASSERT_TRUE(Library().ReplacePicture("{M1}", "m1.jpg", "picture", "thumb").ok());
    }

    // The picture table's name comes from the data module at run time, so queries insert it with
    // arg instead of naming it.
    QString Pictures() const { return Dm->PictureTable(QStringLiteral("KmPicture")); }
    MaterialRepository Library() const { return MaterialRepository(Dm->Context()); }
    MaterialTypeRepository Types() const { return MaterialTypeRepository(Sql()); }

    void AddType(const char* mid, const char* no, const char* name, const char* parent, const char* kind)
    {
        Exec(QStringLiteral("INSERT INTO KmMaterialType (MID, cTypeNo, cTypeName, cParentCode, cType) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {QString::fromUtf8(mid), QString::fromUtf8(no), QString::fromUtf8(name), QString::fromUtf8(parent),
              QString::fromUtf8(kind)});
    }

    // The type names fill the big, middle and small type columns by position. A list of more than
    // three names would run past the column list, and an empty list sets none.
    static TMaterialRecord Material(const QString& mid, const QString& no, const QString& name,
                                    const QStringList& types)
    {
        TMaterialRecord m;
        m.MID = mid;
        m.set(QStringLiteral("cMaterialNo"), no);
        m.set(QStringLiteral("cMaterialName"), name);
        const QStringList columns = {QStringLiteral("cBigType"), QStringLiteral("cMiddleType"),
                                     QStringLiteral("cSmallType")};
        for (int i = 0; i < types.size(); ++i)
            m.set(columns.at(i), types.at(i));
        return m;
    }

    int PictureCount(const QString& lid) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ?").arg(Pictures()), {lid}).toInt();
    }
};
