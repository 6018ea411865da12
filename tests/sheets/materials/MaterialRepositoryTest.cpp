/*
 * Exercises the material and type repositories against the fixture's library. It covers renaming
 * and removing types, the uniqueness and depth rules for new types, and deleting a material
 * together with its pictures. It also covers the order of the checks on a material's number, name
 * and type, and adding a material from a snapshot. Each test calls a repository, then checks the
 * returned result or error and the rows left in the tables.
 */
#include "MaterialLibraryFixture.h"

#include "sheets/MaterialErrors.h"

namespace {
class MaterialRepositoryTest : public MaterialLibraryFixture
{
};
} // namespace

TEST_F(MaterialRepositoryTest, renaming_a_type_renames_it_in_its_materials_which_stay_listed)
{
    TMaterialType woven = *Types().Load()->Find(QStringLiteral("{WOVEN}"));
    // The padded name is saved trimmed, as the next check shows.
    woven.TypeName = QStringLiteral("  梭织布 ");
    const Result<TMaterialType> saved = Types().Save(woven, false);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(saved->TypeName, QStringLiteral("梭织布"));

    const TMaterialTypes types = Types().Load().value();
    EXPECT_EQ(types.Path(QStringLiteral("{POPLIN}")), (QStringList{"面料", "梭织布", "府绸"}));
    // M1 is still found under the renamed path, so the rename reached the type names stored on the
    // material. Listing by the two-level WOVEN path also finds it.
    const auto listed = Library().InType(types.Path(QStringLiteral("{POPLIN}")));
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed->size(), 1);
    EXPECT_EQ(listed->first().MID, QStringLiteral("{M1}"));
    EXPECT_EQ(Library().InType(types.Path(QStringLiteral("{WOVEN}")))->size(), 1);
}

TEST_F(MaterialRepositoryTest, a_type_with_materials_or_sub_types_is_not_deleted)
{
    // POPLIN holds M1 and TRIM holds BUTTON, so both removals are refused until BUTTON is gone.
    // The five fixture types then leave three.
    EXPECT_TRUE(Types().Remove(QStringLiteral("{POPLIN}")).is(TMaterialError::TypeHasMaterials));
    EXPECT_TRUE(Types().Remove(QStringLiteral("{TRIM}")).is(TMaterialError::TypeHasChildren));
    EXPECT_TRUE(Types().Remove(QStringLiteral("{BUTTON}")).ok());
    EXPECT_TRUE(Types().Remove(QStringLiteral("{TRIM}")).ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmMaterialType").toInt(), 3);
}

TEST_F(MaterialRepositoryTest, type_codes_and_names_are_unique_and_a_small_type_gets_no_sub_type)
{
    TMaterialType type;
    type.MID = QStringLiteral("{NEW}");
    type.ParentCode = QStringLiteral("{TRIM}");
    type.TypeNo = QStringLiteral("F1");
    type.TypeName = QStringLiteral("拉链");
    // F1 belongs to WOVEN, and the name 府绸 belongs to POPLIN under another parent. Codes and names
    // are therefore checked across the whole table, not only among siblings.
    EXPECT_TRUE(Types().Save(type, true).is(TMaterialError::TypeCodeTaken));
    type.TypeNo = QStringLiteral("T2");
    type.TypeName = QStringLiteral("府绸");
    EXPECT_TRUE(Types().Save(type, true).is(TMaterialError::TypeNameTaken));
    type.TypeName = QStringLiteral("拉链");
    const Result<TMaterialType> added = Types().Save(type, true);
    ASSERT_TRUE(added.ok()) << added.message().toStdString();
    EXPECT_EQ(added->Kind, QStringLiteral("HardWare")); // the parent's kind

    type.MID = QStringLiteral("{DEEP}");
    type.ParentCode = QStringLiteral("{POPLIN}");
    type.TypeNo = QStringLiteral("F111");
    type.TypeName = QStringLiteral("细府绸");
    // POPLIN is already at the third level, so a type under it is refused as too deep.
    EXPECT_TRUE(Types().Save(type, true).is(TMaterialError::TypeTooDeep));
}

TEST_F(MaterialRepositoryTest, deleting_a_material_removes_its_pictures_all_or_nothing)
{
    // A refusal by the server after the pictures were deleted keeps both.
    Exec(QStringLiteral("CREATE TRIGGER KmMaterial_refuse BEFORE DELETE ON KmMaterial FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"));
    // The trigger refuses the material delete, and the picture count staying at 1 shows that the
    // picture delete was undone with it.
    EXPECT_FALSE(Library().Remove(QStringLiteral("{M1}")).ok());
    EXPECT_EQ(PictureCount(QStringLiteral("{M1}")), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmMaterial").toInt(), 1);

    Exec(QStringLiteral("DROP TRIGGER KmMaterial_refuse"));
    EXPECT_TRUE(Library().Remove(QStringLiteral("{M1}")).ok());
    EXPECT_EQ(PictureCount(QStringLiteral("{M1}")), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmMaterial").toInt(), 0);
}

TEST_F(MaterialRepositoryTest, numbers_and_names_are_checked_in_order_and_texts_survive_as_typed)
{
    struct Case
    {
        const char* no;
        const char* name;
        QStringList types;
        TMaterialError refusal;
    };
    // Each case passes every check before the one it fails, so the refusals show the order: number
    // empty, number taken, name empty, name taken, big type empty. A padded number is compared
    // trimmed, so M-001 with spaces counts as taken.
    const QList<Case> cases = {
        {"  ", "新料", {"辅料"}, TMaterialError::NumberEmpty},
        {" M-001 ", "新料", {"辅料"}, TMaterialError::NumberTaken},
        {"M-002", " ", {"辅料"}, TMaterialError::NameEmpty},
        {"M-002", "全棉府绸", {"辅料"}, TMaterialError::NameTaken},
        {"M-002", "新料", {}, TMaterialError::BigTypeEmpty},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Library().Save(Material("{M2}", c.no, c.name, c.types), true).is(c.refusal)) << c.no << c.name;

    // Quotes, a backslash and the LIKE wildcards % and _ must round-trip unchanged through the
    // save and the read.
    const QString odd = QStringLiteral("O'Neil \"扣\" C:\\tmp\\% _ 纽扣");
    TMaterialRecord m = Material("{M2}", QStringLiteral("N'\\2"), odd, {QStringLiteral("辅料")});
    m.set(QStringLiteral("cSupplierName"), odd);
    m.set(QStringLiteral("dPrice"), QStringLiteral("12.3456"));
    ASSERT_TRUE(Library().Save(m, true).ok());
    const TMaterialRecord read = Library().Read(QStringLiteral("{M2}")).value();
    EXPECT_EQ(read.text("cMaterialNo"), QStringLiteral("N'\\2"));
    EXPECT_EQ(read.text("cMaterialName"), odd);
    EXPECT_EQ(read.text("cSupplierName"), odd);
    EXPECT_EQ(read.text("dPrice"), QStringLiteral("12.3456"));
    // The maker and branch code are filled in by the repository, not taken from the record.
    EXPECT_EQ(read.text("cMaker"), Dm->UserCode());
    EXPECT_EQ(read.text("cBranchCode"), DbConstants::DefaultBranchCode);
}

TEST_F(MaterialRepositoryTest, a_snapshot_upload_with_a_taken_number_stores_nothing)
{
    TMaterialRecord shot = Material(QString(), QStringLiteral("M-001"), QStringLiteral("截图料"), {});
    // A taken number refuses the snapshot, and neither a material nor a picture is added.
    EXPECT_TRUE(Library().AddFromSnapshot(shot, "jpeg", "thumb", QString()).is(TMaterialError::NumberTaken));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KmMaterial").toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Pictures())).toInt(), 1);

    shot.set(QStringLiteral("cMaterialNo"), QStringLiteral("S-001"));
    shot.set(QStringLiteral("dPrice"), QStringLiteral("0.0"));
    const Result<QString> added = Library().AddFromSnapshot(shot, "jpeg", "thumb", QStringLiteral("{SHEET}"));
    ASSERT_TRUE(added.ok()) << added.message().toStdString();
    EXPECT_EQ(PictureCount(added.value()), 1);
    // A sheet key links the new material to that sheet through a KmNeedMaterial row keyed by the
    // returned MID.
    EXPECT_EQ(Scalar("SELECT cMaterialName FROM KmNeedMaterial WHERE LID = '{SHEET}' AND MLID = ?", {added.value()})
                  .toString(),
              QStringLiteral("截图料"));
    EXPECT_EQ(Scalar("SELECT dPrice FROM KmMaterial WHERE MID = ?", {added.value()}).toDouble(), 0.0);
}
