/*
 * Tests TSysFileType::Build, which reads a user's enabled types into entry strings, small and
 * large image lists and icon files in a private folder, then derives items, layout menu entries
 * and tutorials from that list. In setup tester enables five types, .prj twice and two rows both
 * named .dup, while other enables only .plt, so the results show how duplicates collapse and how
 * each user sees only their own types.
 */
#include "RegistryFixture.h"

#include "files/TCadTutorials.h"
#include "files/TSysFileType.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
class SysFileTypeTest : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        InsertType("P", ".prj", "Pattern", true);
        InsertType("L", ".pla", "Layout", false, QVariant());
        InsertType("M", ".plt", "PLT", true);
        InsertType("V", ".vsf", "Pattern");
        InsertType("D1", ".dup", "Grading");
        InsertType("D2", ".dup", "Grading");
        for (const char* mid : {"P", "L", "V", "D1", "D2"})
            Enable(mid, "tester");
        Enable("P", "tester"); // enabled twice
        Enable("M", "other");
    }

    QString Folder() const { return Dir.filePath("TempFolder/Pic"); }
    QStringList Files() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir Dir;
    TSysFileType Types;
};
} // namespace

TEST_F(SysFileTypeTest, the_list_holds_the_users_types_with_their_icons)
{
    ASSERT_TRUE(Types.Build(Sql(), "tester", Folder()).ok());
    // Entries are sorted by extension and appear once each; only .prj has an icon, so it alone has
    // index 0 and the rest -1, and other's .plt is absent.
    EXPECT_EQ(Types.FileTypeLst(), (QStringList{".dup=GRADING;放码文件;-1;-1", ".pla=LAYOUT;排料文件;-1;-1",
                                                ".prj=PATTERN;打版文件;0;0", ".vsf=PATTERN;打版文件;-1;-1"}));
    ASSERT_EQ(Types.SmallImages().size(), 1);
    EXPECT_EQ(Types.SmallImages().first().size(), QSize(16, 16));
    EXPECT_EQ(Types.LargeImages().first().size(), QSize(24, 24));
    // .prj gets its stored JPEG, a BMP glyph and BMPs at 16 and 24 pixels.
    EXPECT_EQ(Files(), (QStringList{".prj-16.bmp", ".prj-24.bmp", ".prj.bmp", ".prj.jpg"}));
    // Masking with 0x0077 keeps the group and other permission bits, which must all be clear on
    // both the folder and the file.
    EXPECT_EQ(QFileInfo(Folder()).permissions() & 0x0077, 0) << "private folder";
    EXPECT_EQ(QFileInfo(Folder() + "/.prj.jpg").permissions() & 0x0077, 0) << "private file";
    // GlyphFile ignores case and is empty for a listed type without an icon.
    EXPECT_EQ(Types.GlyphFile(".PRJ"), Folder() + "/.prj.bmp");
    EXPECT_EQ(Types.GlyphFile(".pla"), QString());

    // A second build (after another login) replaces the first.
    ASSERT_TRUE(Types.Build(Sql(), "other", Folder()).ok());
    EXPECT_EQ(Types.FileTypeLst(), QStringList{".plt=PLT;PLT文件;0;0"});
    // The second build replaces the image lists rather than adding to them.
    EXPECT_EQ(Types.SmallImages().size(), 1);
}

TEST_F(SysFileTypeTest, a_user_without_enablement_rows_gets_an_empty_list)
{
    ASSERT_TRUE(Types.Build(Sql(), "nobody", Folder()).ok());
    EXPECT_TRUE(Types.FileTypeLst().isEmpty());
    EXPECT_TRUE(Types.SmallImages().isEmpty());
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(Types.FillFileTypeItems().isEmpty());
    // Even with no listed types the tutorials keep the one entry that belongs to the system.
    EXPECT_EQ(TCadTutorials::Tutorials("https://h", "Pelmora", Types).size(), 1) << "the system's own entry";
}

TEST_F(SysFileTypeTest, hostile_extension_names_get_no_icon_files_outside_the_folder)
{
    // cName holds 50 characters: no stored name reaches the 255-byte limit.
    const QStringList names{"../x", "a/b", "..", "", ".", QStringLiteral("a%1b").arg(QChar(0))};
    // Each odd name becomes an icon-bearing type that tester enables.
    for (int i = 0; i < names.size(); ++i) {
        InsertType(QStringLiteral("H%1").arg(i), names.at(i), "Pattern", true);
        Enable(QStringLiteral("H%1").arg(i), "tester");
    }
    ASSERT_TRUE(Types.Build(Sql(), "tester", Folder()).ok());
    EXPECT_EQ(Files(), (QStringList{".prj-16.bmp", ".prj-24.bmp", ".prj.bmp", ".prj.jpg"}));
    // The parent folder must hold no files, so no name with .. or a slash escaped the icon folder.
    EXPECT_EQ(QDir(Dir.filePath("TempFolder")).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath("TempFolder/x.jpg")));
    EXPECT_TRUE(Types.Contains("../x")) << "the type is listed, only without icon files";
    EXPECT_EQ(Types.GlyphFile("../x"), QString());
}

TEST_F(SysFileTypeTest, items_menus_and_tutorials_come_from_the_list)
{
    ASSERT_TRUE(Types.Build(Sql(), "tester", Folder()).ok());
    // The categories are separated by ";"; .pla, .prj and .vsf match and come in extension order,
    // with .prj second and holding image 0.
    const QList<TFileTypeItem> items = Types.FillFileTypeItemsOf("PATTERN;LAYOUT");
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0).Value, QStringLiteral(".pla"));
    EXPECT_EQ(items.at(1).Caption, QStringLiteral("打版文件"));
    EXPECT_EQ(items.at(1).ImageIndex, 0);
    EXPECT_EQ(Types.FillFileTypeItems().size(), 4);

    // .PRJ has the companion .pla, which is listed, so the item shows with that extension as its
    // hint and .pla's image index, -1.
    const TLayoutMenuItem fromPrj = Types.SetupLayoutFileMenuItem(".PRJ");
    EXPECT_TRUE(fromPrj.Visible);
    EXPECT_EQ(fromPrj.Caption, QStringLiteral("以此文件新建pla排料文件"));
    EXPECT_EQ(fromPrj.Hint, QStringLiteral(".pla"));
    EXPECT_EQ(fromPrj.ImageIndex, -1) << ".pla has no icon";
    // .enc's companion .men is not listed, and .dup has no companion, so its item stays hidden.
    EXPECT_EQ(Types.SetupLayoutFileMenuItem(".enc").ImageIndex, -1) << ".men is not in the list";
    EXPECT_FALSE(Types.SetupLayoutFileMenuItem(".dup").Visible);

    // The system entry comes first, then one per listed type; links append the group path to the
    // base URL without doubling its slash.
    const QList<TCadTutorial> tutorials = TCadTutorials::Tutorials("https://help.example/", "Pelmora", Types);
    ASSERT_EQ(tutorials.size(), 3);
    EXPECT_EQ(tutorials.at(0).Link, QStringLiteral("https://help.example/SNS/Group/GroupInfo?GroupId=35"));
    EXPECT_EQ(tutorials.at(1).Extension, QStringLiteral(".prj"));
    EXPECT_EQ(tutorials.at(1).Link, QStringLiteral("https://help.example/SNS/Group/GroupInfo?GroupId=25"));
    EXPECT_EQ(tutorials.at(2).Program, QStringLiteral("Tessel"));
    EXPECT_EQ(tutorials.at(2).Link, QStringLiteral("https://help.example/SNS/Group/GroupInfo?GroupId=37"));
}
