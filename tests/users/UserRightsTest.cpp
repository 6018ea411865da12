/*
 * Checks the rights words in memory. TRights is built from a function-rights word, a module word
 * and a manager flag, and it answers tile and function questions. TRightsEditor keeps its tick
 * boxes, their enabled states and both words in step. No schema or service is involved.
 */
#include "core/users/TRightsEditor.h"
#include "core/users/TUserRights.h"

#include <gtest/gtest.h>

TEST(UserRightsTest, module_rights_open_the_tiles_the_bits_name)
{
    struct Case
    {
        qint64 tabRight;
        bool pattern, sheets, designs, templates, board;
    };
    // Module bits 2, 4, 8 and 16 each open one tile, and the pattern board opens with either 2 or
    // 4. Bits 1, 32 and 64 open nothing, and 30 is 2+4+8+16.
    const Case cases[] = {
        {0, false, false, false, false, false}, {2, true, false, false, false, true},
        {4, false, true, false, false, true},   {8, false, false, true, false, false},
        {16, false, false, false, true, false}, {1 | 32 | 64, false, false, false, false, false},
        {30, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabRight);
        const TRights r{0, c.tabRight, false};
        EXPECT_EQ(r.CanOpenPatternFiles(), c.pattern);
        EXPECT_EQ(r.CanOpenProcessSheets(), c.sheets);
        EXPECT_EQ(r.CanOpenDesigns(), c.designs);
        EXPECT_EQ(r.CanOpenPatternTemplates(), c.templates);
        EXPECT_EQ(r.CanOpenPatternBoard(), c.board);
    }
}

TEST(UserRightsTest, bit_32_alone_grants_the_whole_sheet_copy_and_no_other_sheet_function)
{
    // The word 0x100000000 has only bit 32 set, which these checks treat as SheetWholeCopy.
    const TRights r{0x100000000LL, 4, false};
    EXPECT_TRUE(r.Has(TFunctionRight::SheetWholeCopy));
    for (int bit = 1; bit <= 31; ++bit)
        EXPECT_FALSE(r.Has(static_cast<TFunctionRight>(bit))) << bit;
    // Bit 32 is not the manager bit; the next test shows that bit 33 is.
    EXPECT_FALSE(IsManagerRight(r.UserRight));
}

TEST(UserRightsTest, every_function_bit_is_tested_by_its_own_value_and_managers_pass_the_admin_tests)
{
    // Each enum value is its own bit index. Has must find that bit when it is set alone, and must
    // miss it when every other bit is set.
    for (int bit = 1; bit <= 33; ++bit) {
        const auto right = static_cast<TFunctionRight>(bit);
        const TRights only{qint64(1) << bit, 0, false};
        EXPECT_TRUE(only.Has(right)) << bit;
        EXPECT_FALSE(TRights({~(qint64(1) << bit), 0, false}).Has(right)) << bit;
        // The manager flag satisfies HasOrManager but not Has, which reads only the word.
        EXPECT_TRUE(TRights({0, 0, true}).HasOrManager(right)) << bit;
        EXPECT_FALSE(TRights({0, 0, true}).Has(right)) << bit;
    }
    // Negative words (bit 63 set) are still plain masks.
    EXPECT_TRUE(TRights({qint64(-1), 0, false}).Has(TFunctionRight::SheetWholeCopy));
    EXPECT_TRUE(IsManagerRight(qint64(1) << 33));
    EXPECT_TRUE(TRights({0, 0, true}).CanManageUsers());
    // Every bit except 33, together with every module bit, still does not allow managing users.
    EXPECT_FALSE(TRights({qint64(-1) & ~(qint64(1) << 33), 0xFF, false}).CanManageUsers());
}

TEST(UserRightsTest, rights_editor_groups_cover_bits_1_to_32_exactly_once)
{
    QList<int> seen;
    // The sorted box rights must equal 1 to 32. So no bit has two boxes, and manager bit 33 has
    // none.
    for (const TRightsGroup& g : TRightsEditor::Groups())
        for (const TRightBox& b : g.Boxes)
            seen << static_cast<int>(b.Right);
    std::sort(seen.begin(), seen.end());
    QList<int> expected;
    for (int bit = 1; bit <= 32; ++bit)
        expected << bit;
    EXPECT_EQ(seen, expected);
}

TEST(UserRightsTest, unticking_a_module_clears_its_boxes_and_bit_in_one_step_and_keeps_the_rest)
{
    TRightsEditor editor;
    const qint64 manager = RightValue(TFunctionRight::Manager);
    editor.Load(RightValue(TFunctionRight::PatternEdit) | RightValue(TFunctionRight::PatternView) |
                    RightValue(TFunctionRight::DesignAdd) | manager,
                mrPatternFiles | mrDesigns);
    // Boxes follow their module: pattern files are loaded, so PatternEdit is enabled, while
    // process sheets are not, so SheetAdd is disabled.
    EXPECT_TRUE(editor.IsBoxEnabled(TFunctionRight::PatternEdit));
    EXPECT_FALSE(editor.IsBoxEnabled(TFunctionRight::SheetAdd));

    // Unticking pattern files removes mrPatternFiles from the module word, and PatternEdit and
    // PatternView from the rights word, in one call. DesignAdd and the manager bit stay.
    editor.SetModule(mrPatternFiles, false);
    EXPECT_EQ(editor.UserTabRight(), qint64(mrDesigns));
    EXPECT_EQ(editor.UserRight(), RightValue(TFunctionRight::DesignAdd) | manager);
    EXPECT_FALSE(editor.IsBoxEnabled(TFunctionRight::PatternEdit));

    editor.SetModule(mrProcessSheets, true);
    // Group 2 holds the process-sheet boxes, and ticking that module ticks all of them.
    for (const TRightBox& b : TRightsEditor::Groups().at(2).Boxes)
        EXPECT_TRUE(editor.IsTicked(b.Right));
    editor.SetRight(TFunctionRight::SheetWholeCopy, false);
    EXPECT_FALSE(editor.IsTicked(TFunctionRight::SheetWholeCopy));
    EXPECT_TRUE(editor.UserRight() & manager);
}
