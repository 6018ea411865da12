/*
 * Covers the pure rules of TFileTypeRules and the TFileTypeEntry text format, with no database.
 * The storage kind is BagCAD for .vsf and .vsm in any case and category, Mark only for the exact
 * category "PLT", and Outer otherwise. Layout companions map a source extension to its layout
 * extension regardless of case, giving empty for .pla and for empty input.
 */
#include "files/TFileTypeRules.h"
#include "files/TSysFileType.h"

#include <gtest/gtest.h>

namespace R = TFileTypeRules;

TEST(FileTypeRulesTest, storage_kind_follows_extension_then_exact_category)
{
    const struct
    {
        const char* extension;
        const char* category;
        QString kind;
    } cases[] = {
        {".vsf", "Pattern", R::KindBagCAD}, {".VSM", "", R::KindBagCAD}, {".plt", "PLT", R::KindMark},
        {".plt", "plt", R::KindOuter},      {".plt", "", R::KindOuter},   {".prj", "Pattern", R::KindOuter},
        {".xyz", "", R::KindOuter},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::FileKind(c.extension, c.category), c.kind) << c.extension << " " << c.category;
}

TEST(FileTypeRulesTest, layout_companions_ignore_case)
{
    const struct
    {
        const char* source;
        const char* target;
    } cases[] = {
        {".prj", ".pla"}, {".PRJ", ".pla"}, {".enc", ".men"}, {".ptn", ".mkr"}, {".pai", ".mrk"}, {".plt", ".mrk"},
        {".mdl", ".mark"}, {".sps", ".sff"}, {".Spd", ".sff"}, {".pie", ".sff"}, {".pla", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::LayoutCompanionExt(c.source), QString::fromLatin1(c.target)) << c.source;
}

// CategoryCaptionOfFileCategory matches without case ("pattern" works) and knows five categories;
// CategoryCaption also knows Sample and Design.
TEST(FileTypeRulesTest, only_five_categories_have_a_file_category_caption)
{
    EXPECT_EQ(R::CategoryCaptionOfFileCategory("pattern"), QStringLiteral("打版文件"));
    EXPECT_EQ(R::CategoryCaptionOfFileCategory("Layout"), QStringLiteral("排料文件"));
    EXPECT_EQ(R::CategoryCaptionOfFileCategory("PLT"), QStringLiteral("PLT文件"));
    EXPECT_EQ(R::CategoryCaptionOfFileCategory("Graph"), QStringLiteral("读图文件"));
    EXPECT_EQ(R::CategoryCaptionOfFileCategory("Grading"), QStringLiteral("放码文件"));
    EXPECT_EQ(R::CategoryCaptionOfFileCategory("Design"), QString());
    EXPECT_EQ(R::CategoryCaptionOfFileCategory("Sample"), QString());
    EXPECT_EQ(R::CategoryCaption("Sample"), QStringLiteral("创样文件"));
    EXPECT_EQ(R::CategoryCaption("Design"), QStringLiteral("设计文件"));
    EXPECT_EQ(R::CategoryCaption("Other"), QString());
}

TEST(FileTypeRulesTest, entries_keep_their_form_and_read_back)
{
    // The text form is extension=CATEGORY;caption;small index;large index.
    const TFileTypeEntry entry{".prj", "PATTERN", "打版文件", 3, 3};
    EXPECT_EQ(entry.Text(), QStringLiteral(".prj=PATTERN;打版文件;3;3"));
    // Parsing takes the last two fields as indexes, so "a;b" stays whole as the caption.
    const auto back = TFileTypeEntry::Parse(QStringLiteral(".x=SAMPLE;a;b;-1;-1"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Caption, QStringLiteral("a;b")) << "a caption may hold the separator";
    EXPECT_EQ(back->SmallIndex, -1);
    EXPECT_FALSE(TFileTypeEntry::Parse(QStringLiteral("no entry")).has_value());
}
