/*
 * TFileTypeLookups answers per-extension questions from the type rows of FilePathExt: the stored
 * category, whether it is a pattern, layout or design type, its caption and its storage kind. Rows
 * with iType 0 or NULL count as type rows, while a row of another kind with the same fields does
 * not. Unknown extensions give an empty category, false flags and the Outer kind.
 */
#include "RegistryFixture.h"

#include "files/TFileTypeLookups.h"
#include "files/TFileTypeRules.h"

namespace {
class FileTypeLookupsTest : public RegistryFixture
{
};
} // namespace

TEST_F(FileTypeLookupsTest, lookups_follow_the_registered_category)
{
    InsertType("T1", ".prj", "Pattern");
    InsertType("T2", ".pla", "Layout", false, QVariant()); // iType NULL counts as a type row
    InsertType("T3", ".plt", "PLT");
    InsertType("T4", ".ai", "design");
    InsertType("T5", ".smp", "Sample");
    InsertType("T6", ".vsf", "Pattern");
    // Other row kinds with a name never count.
    Exec("INSERT INTO FilePathExt (MID, iType, cName, cFileType) VALUES ('S7', 7, '.cfg', 'Pattern')");

    const TFileTypeLookups lookups(Sql());
    const struct
    {
        const char* extension;
        const char* category;
        bool pattern, layout, design;
        const char* caption;
        QString kind;
    } cases[] = {
        {".prj", "Pattern", true, false, false, "打版文件", TFileTypeRules::KindOuter},
        {".pla", "Layout", false, true, false, "排料文件", TFileTypeRules::KindOuter},
        {".plt", "PLT", false, false, false, "PLT文件", TFileTypeRules::KindMark},
        {".ai", "design", false, false, true, "", TFileTypeRules::KindOuter},
        {".smp", "Sample", false, false, false, "", TFileTypeRules::KindOuter},
        {".vsf", "Pattern", true, false, false, "打版文件", TFileTypeRules::KindBagCAD},
        {".xyz", "", false, false, false, "", TFileTypeRules::KindOuter},
        {".cfg", "", false, false, false, "", TFileTypeRules::KindOuter},
        {"'; DROP TABLE FilePathExt; --", "", false, false, false, "", TFileTypeRules::KindOuter},
    };
    for (const auto& c : cases) {
        const QString ext = QString::fromUtf8(c.extension);
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(lookups.GetFileTypeOfExt(ext).value(), QString::fromUtf8(c.category));
        EXPECT_EQ(lookups.IsPatternFileExt(ext).value(), c.pattern);
        EXPECT_EQ(lookups.IsLayoutFileExt(ext).value(), c.layout);
        EXPECT_EQ(lookups.IsDesignFileExt(ext).value(), c.design);
        EXPECT_EQ(lookups.GetFileCategoryCaption(ext).value(), QString::fromUtf8(c.caption));
        EXPECT_EQ(lookups.GetFileKindOfExt(ext).value(), c.kind);
    }
}
