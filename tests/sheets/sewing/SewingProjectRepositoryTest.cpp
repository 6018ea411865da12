/*
 * Checks the sewing operation repository against the schema: copying rows to a per-user clipboard
 * and pasting them into a sheet, copying rows into a library category node, and the ordered checks
 * of a library row save. Each test starts with rows {A}, {B} and {C} on Sheet1 and one clipboard
 * row made by "other", so the copying user's clipboard rows can be told apart from another user's.
 * Repositories are built on contexts from As(), so each one writes as the user named there rather
 * than as the data module's user.
 */
#include "SewingFixture.h"

#include "db/DbErrors.h"

namespace {
class SewingProjectRepositoryTest : public SewingFixture
{
protected:
    void SetUp() override
    {
        SewingFixture::SetUp();
        AddRow(QStringLiteral("{A}"), Sheet1, "01", "合肩缝");
        AddRow(QStringLiteral("{B}"), Sheet1, "02", "上领");
        AddRow(QStringLiteral("{C}"), Sheet1, "03", "钉扣");
        // Another user's clipboard row; the copy test expects it to survive every copy made by
        // tester.
        AddRow(QStringLiteral("{OTHER-CLIP}"), Clipboard, "09", "别人的", "other");
    }
};
} // namespace

TEST_F(SewingProjectRepositoryTest, a_copy_replaces_only_the_copying_users_clipboard_and_pastes_as_often_as_asked)
{
    const SewingProjectRepository tester(As("tester"));
    ASSERT_TRUE(tester.CopyToClipboard({QStringLiteral("{A}"), QStringLiteral("{B}")}).ok());
    EXPECT_EQ(RowsOf(Clipboard, QStringLiteral("tester")), QStringList({"01 合肩缝 tester", "02 上领 tester"}));
    // A second copy replaces tester's clipboard rather than adding to it: {A} and {B} leave it and
    // only 03 remains.
    ASSERT_TRUE(tester.CopyToClipboard({QStringLiteral("{C}")}).ok());
    EXPECT_EQ(RowsOf(Clipboard, QStringLiteral("tester")), QStringList({"03 钉扣 tester"}));
    EXPECT_EQ(RowsOf(Clipboard, QStringLiteral("other")), QStringList({"09 别人的 other"}));

    // The clipboard stays filled, so a second paste inserts the rows again, as new rows.
    EXPECT_EQ(tester.PasteFromClipboard(Sheet2).value(), 1);
    EXPECT_EQ(tester.PasteFromClipboard(Sheet2).value(), 1);
    EXPECT_EQ(RowsOf(Sheet2), QStringList({"03 钉扣 tester", "03 钉扣 tester"}));
    // Two distinct MIDs for the two pasted rows show that each paste inserts new keys instead of
    // reusing the clipboard row's key.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT MID) FROM SewingProject WHERE LID = ?"), {Sheet2}).toInt(),
              2);
    EXPECT_EQ(RowsOf(Clipboard, QStringLiteral("tester")), QStringList({"03 钉扣 tester"}));
    // Copying and pasting leave the three source rows on Sheet1 in place.
    EXPECT_EQ(RowsOf(Sheet1).size(), 3);

    // A user who never copied pastes nothing.
    EXPECT_EQ(SewingProjectRepository(As("nobody")).PasteFromClipboard(Sheet2).value(), 0);
    // Sheet2 still holds only tester's two pastes; the clipboard row made by "other" is not pasted
    // for a user without clipboard rows.
    EXPECT_EQ(RowsOf(Sheet2).size(), 2);
}

TEST_F(SewingProjectRepositoryTest, adding_to_the_library_copies_the_rows_into_the_node_with_their_creation_time)
{
    // Gives {A} a type and price, so the check below can show that these columns are not carried
    // into the library copy.
    Exec(QStringLiteral("UPDATE SewingProject SET cType = '前片', dPrice = 3 WHERE MID = '{A}'"));
    const Result<int> added =
        SewingProjectRepository(As("tester")).AddToLibrary(CatB, {QStringLiteral("{A}"), QStringLiteral("{C}")});
    ASSERT_TRUE(added.ok()) << added.message().toStdString();
    EXPECT_EQ(added.value(), 2);
    // Only {A} and {C} reach CatB, ordered by serial; {B} was not asked for.
    EXPECT_EQ(RowsOf(CatB), QStringList({"01 合肩缝 tester", "03 钉扣 tester"}));
    // Number, name and description only; the creation time of the copied row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(1) FROM SewingProject c JOIN SewingProject s ON s.MID = '{A}' "
                                    "WHERE c.LID = ? AND c.cName = s.cName AND c.cDesc = s.cDesc AND "
                                    "c.tMakeDate = s.tMakeDate AND c.cType IS NULL AND c.dPrice IS NULL"),
                     {CatB})
                  .toInt(),
              1);
    // An empty MID list succeeds with a count of zero instead of failing.
    EXPECT_EQ(SewingProjectRepository(As("tester")).AddToLibrary(CatB, {}).value(), 0);
}

TEST_F(SewingProjectRepositoryTest, library_saves_check_name_then_duplicates_in_the_node_then_description)
{
    // A stored CatA row named 做领; the duplicate-name case collides with it and the last case edits
    // it.
    AddRow(QStringLiteral("{LIB-1}"), CatA, "01", "做领", "lina");
    const SewingProjectRepository library(As("tester"));
    struct Case
    {
        const char* what;
        const char* mid;
        const char* lid;
        const char* name;
        const char* desc;
        bool isNew;
        TSewingLibrarySave expected;
    };
    // The cases run in order against one database, so the Saved ones leave rows behind. The order
    // of checks also decides the outcome when several apply: " 做领 " with an empty description
    // gives NameTaken, not DescEmpty.
    const Case cases[] = {
        {"a blank name", "{NEW}", "{SEW-CAT-A}", "   ", "", true, TSewingLibrarySave::NameEmpty},
        {"a name of the node, spaced, before the empty description", "{NEW}", "{SEW-CAT-A}", " 做领 ", "", true,
         TSewingLibrarySave::NameTaken},
        {"an empty description", "{NEW}", "{SEW-CAT-A}", "做袖", "  \n", true, TSewingLibrarySave::DescEmpty},
        {"the name in another node", "{NEW}", "{SEW-CAT-B}", " 做领 ", "领面烫衬", true, TSewingLibrarySave::Saved},
        {"a stored row keeping its own name", "{LIB-1}", "{SEW-CAT-A}", "做领", "改过", false,
         TSewingLibrarySave::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSubTableRow row{{"MID", QString::fromUtf8(c.mid)},    {"LID", QString::fromUtf8(c.lid)},
                         {"cSerialNo", QStringLiteral("02")},  {"cName", QString::fromUtf8(c.name)},
                         {"cDesc", QString::fromUtf8(c.desc)}, {"dPrice", QStringLiteral("1.5")},
                         {"cMaker", QStringLiteral("lina")},   {"tMakeDate", QDateTime::currentDateTime()}};
        // A refusal is still an ok() result; the outcome is carried in the value, not as an error.
        const Result<TSewingLibrarySave> saved = library.SaveLibraryRow(row, c.isNew);
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        EXPECT_EQ(saved.value(), c.expected);
    }
    // Refusals wrote nothing; the new row keeps its trimmed name; both rows are stamped.
    EXPECT_EQ(RowsOf(CatA), QStringList({"02 做领 lina"}));
    // The CatB row is the new one: the same name is allowed in another node, and " 做领 " was stored
    // trimmed.
    EXPECT_EQ(RowsOf(CatB), QStringList({"02 做领 lina"}));
    // Both saved rows are stamped with the context's user and a modify time, although the row map
    // names lina as maker, and both take dPrice 1.5 from the map.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(1) FROM SewingProject WHERE cModifyMan = 'tester' AND "
                                    "tModifyDate IS NOT NULL AND dPrice = 1.5"))
                  .toInt(),
              2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cDesc FROM SewingProject WHERE MID = '{LIB-1}'")).toString(),
              QStringLiteral("改过"));

    // A row another user deleted meanwhile is not written again.
    Exec(QStringLiteral("DELETE FROM SewingProject WHERE MID = '{LIB-1}'"));
    const Result<TSewingLibrarySave> gone = library.SaveLibraryRow({{"MID", QStringLiteral("{LIB-1}")},
                                                                    {"LID", CatA},
                                                                    {"cName", QStringLiteral("做领")},
                                                                    {"cDesc", QStringLiteral("x")}},
                                                                   false);
    // Updating a row that no longer exists returns NotFound instead of inserting it again, as the
    // empty CatA below shows.
    EXPECT_TRUE(gone.is(TDbError::NotFound));
    EXPECT_TRUE(RowsOf(CatA).isEmpty());
}
