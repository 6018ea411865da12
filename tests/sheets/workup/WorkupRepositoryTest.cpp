/*
 * Exercises the work-up repositories directly on the fixture's sheets, drawing and library,
 * without any form. Each helper builds a fresh repository on the data module's context. CopyAs
 * sets another user code on a copy of that context. Cases cover which steps a sheet lists, how a
 * drawing carries its steps when replaced and leaves them to the sheet when deleted, how saves
 * write picture changes, per-user clipboards, and copying steps between sheets and library nodes.
 * A second suite loads the demo set twice on a schema of its own.
 */
#include "WorkupFixture.h"

#include "db/DbErrors.h"
#include "db/schema/SchemaInstaller.h"
#include "sheets/WorkupDrawingRepository.h"
#include "sheets/WorkupGuideRepository.h"

namespace {
class WorkupRepositoryTest : public WorkupFixture
{
protected:
    WorkupGuideRepository Steps() const { return WorkupGuideRepository(Dm->Context()); }
    WorkupDrawingRepository Drawings() const { return WorkupDrawingRepository(Dm->Context()); }

    // Lists through SheetSteps, which also returns steps on the sheet's drawing, unlike Contents,
    // which reads a single owner.
    QStringList SheetContents(const QString& sheet) const
    {
        QStringList contents;
        const QList<TSubTableRow> rows = Steps().SheetSteps(sheet).value();
        for (const TSubTableRow& row : rows)
            contents << row.value(QStringLiteral("cContent")).toString();
        return contents;
    }

    // Copies `step` into the clipboard as `user`.
    Status CopyAs(const QString& user, const QString& step) const
    {
        // Only the copied context gets the other user code, so Dm keeps the user the fixture set.
        TDbContext db = Dm->Context();
        db.UserCode = user;
        return WorkupGuideRepository(db).CopyToClipboard(step);
    }
};
} // namespace

TEST_F(WorkupRepositoryTest, a_sheet_lists_its_own_steps_and_those_on_its_drawing_and_nothing_else)
{
    // Steps of another sheet's drawing, of the library and of a clipboard stay out.
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileType, cType) VALUES ('{D2}', ?, 'WorkUp', 'Draw')"),
         {Sheet2});
    AddStep(QStringLiteral("{X1}"), QStringLiteral("{D2}"), 0, "other drawing");
    AddStep(QStringLiteral("{X2}"), WorkupNames::ClipboardKey, 0, "clipboard");
    EXPECT_EQ(SheetContents(Sheet), QStringList({"锁边", "压线", "打枣"}));
    // T2 has no steps of its own, so the step on its new drawing is all it lists.
    EXPECT_EQ(SheetContents(Sheet2), QStringList({"other drawing"}));
}

// Replace creates a new drawing row, moves the old drawing's step to it and names the file after
// the sheet.
TEST_F(WorkupRepositoryTest, the_drawing_takes_its_steps_along_when_replaced_and_leaves_them_to_the_sheet_when_deleted)
{
    const Result<QString> added =
        Drawings().Replace(Sheet, QStringLiteral("缝制样式图"), Jpeg(Qt::yellow), QByteArray());
    ASSERT_TRUE(added) << added.message().toStdString();
    EXPECT_EQ(WorkupFixture::Drawings(Sheet), QStringList({added.value()}));
    EXPECT_EQ(Contents(added.value()), QStringList({"压线"}));
    // The sheet number T1 is appended to the given name, the extension is .vsd and the maker is
    // the writing user.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(cFileName, '|', cFileExt, '|', cMaker) FROM NAD_File WHERE MID=?"),
                     {added.value()}),
              QStringLiteral("缝制样式图_T1|.vsd|tester"));
    EXPECT_EQ(SheetContents(Sheet), QStringList({"锁边", "压线", "打枣"}));

    const Result<bool> deleted = Drawings().Delete(Sheet);
    // Delete returns true when a drawing was removed and false when the sheet has none, as the
    // second call shows.
    ASSERT_TRUE(deleted && deleted.value());
    EXPECT_TRUE(WorkupFixture::Drawings(Sheet).isEmpty());
    // The step that was on the drawing now has the sheet as owner.
    EXPECT_EQ(Contents(Sheet), QStringList({"锁边", "压线", "打枣"}));
    EXPECT_EQ(Drawings().Delete(Sheet).value(), false);
}

TEST_F(WorkupRepositoryTest, replacing_the_drawing_of_a_vanished_sheet_changes_nothing)
{
    // With the sheet row gone, Replace returns NotFound and leaves the old drawing and its step
    // untouched.
    Exec(QStringLiteral("DELETE FROM KmTemplete WHERE MID = ?"), {Sheet});
    const Result<QString> added = Drawings().Replace(Sheet, QStringLiteral("x"), Jpeg(Qt::yellow), Jpeg(Qt::yellow));
    EXPECT_TRUE(added.is(TDbError::NotFound)) << added.message().toStdString();
    EXPECT_EQ(WorkupFixture::Drawings(Sheet), QStringList({Drawing}));
    EXPECT_EQ(Contents(Drawing), QStringList({"压线"}));
}

TEST_F(WorkupRepositoryTest, a_saved_step_writes_its_picture_change_and_keeps_its_owner)
{
    const QByteArray picture = Jpeg(Qt::cyan);
    const QByteArray thumbnail = Jpeg(Qt::cyan, QSize(8, 6));
    struct Case
    {
        const char* Name;
        TStepPictureChange Change;
        QByteArray Image;
        QByteArray Thumbnail;
    };
    // The drawing step starts with no picture, so the picture seen in the keep case can only come
    // from the replace case before it.
    const QByteArray before = Picture(QStringLiteral("{WU-S2}"));
    const QList<Case> cases = {
        {"replace", {TStepPictureChange::TKind::Replace, picture, thumbnail}, picture, thumbnail},
        {"keep", {}, picture, thumbnail},
        {"remove", {TStepPictureChange::TKind::Remove, {}, {}}, {}, {}},
    };
    EXPECT_TRUE(before.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each pass saves the second listed step, the one on the drawing, re-read so it carries
        // what the previous save left.
        TSubTableRow step = Steps().SheetSteps(Sheet).value().at(1);
        step.insert(QStringLiteral("cContent"), QString::fromLatin1(c.Name));
        step.insert(QStringLiteral("LID"), Sheet); // a stale owner is never written back
        ASSERT_TRUE(Steps().SaveStep(step, false, c.Change).ok());
        EXPECT_EQ(Picture(QStringLiteral("{WU-S2}")), c.Image);
        EXPECT_EQ(Picture(QStringLiteral("{WU-S2}"), "iMinPicture"), c.Thumbnail);
        // Only the description changes; the step stays on the drawing despite the LID set to the
        // sheet.
        EXPECT_EQ(Contents(Drawing), QStringList({QString::fromLatin1(c.Name)}));
    }

    TSubTableRow numbered;
    numbered.insert(QStringLiteral("iSerialNo"), 6);
    // The new serial is one past the highest in the given rows: 6 gives 7, and the row without a
    // serial does not change it.
    TSubTableRow fresh = Steps().NewStep(Sheet2, {numbered, TSubTableRow()});
    fresh.insert(QStringLiteral("cContent"), QStringLiteral("新"));
    ASSERT_TRUE(Steps().SaveStep(fresh, true, {TStepPictureChange::TKind::Replace, picture, thumbnail}).ok());
    const QString mid = fresh.value(QStringLiteral("MID")).toString();
    EXPECT_EQ(Picture(mid), picture);
    // The new row gets serial 7, type WorkUp, the writing user as maker and the default branch
    // code.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(iSerialNo, cType, cMaker, cBranchCode) FROM WorkupGuide "
                                    "WHERE MID = ?"),
                     {mid}),
              QStringLiteral("7WorkUptester") + DbConstants::DefaultBranchCode);

    // Saving as an update a row whose record has been deleted returns NotFound.
    Exec(QStringLiteral("DELETE FROM WorkupGuide WHERE MID = ?"), {mid});
    EXPECT_TRUE(Steps().SaveStep(fresh, false, {}).is(TDbError::NotFound));
}

// The clipboard is a single owner key shared by all users; its rows are told apart by maker.
TEST_F(WorkupRepositoryTest, a_copy_replaces_only_the_users_own_clipboard_and_pasting_leaves_it_filled)
{
    AddStep(QStringLiteral("{OTHER-CLIP}"), WorkupNames::ClipboardKey, 1, "someone else's", {}, QStringLiteral("bob"));
    // Another user's clipboard row is not pasted, so a user with nothing copied pastes zero rows.
    EXPECT_EQ(Steps().PasteClipboard(Sheet2).value(), 0); // nothing copied yet

    ASSERT_TRUE(CopyAs(User, QStringLiteral("{WU-S3}")).ok());
    ASSERT_TRUE(CopyAs(User, QStringLiteral("{WU-S1}")).ok());
    // The second copy replaced the user's first, so one own row remains beside the other user's.
    EXPECT_EQ(Contents(WorkupNames::ClipboardKey), QStringList({"someone else's", "锁边"}));

    // A step gone meanwhile leaves the clipboard as it was.
    EXPECT_TRUE(CopyAs(User, QStringLiteral("{GONE}")).is(TDbError::NotFound));
    EXPECT_EQ(Contents(WorkupNames::ClipboardKey), QStringList({"someone else's", "锁边"}));

    // Pasting copies the row and leaves the clipboard filled, so the same step can be pasted
    // twice.
    EXPECT_EQ(Steps().PasteClipboard(Sheet2).value(), 1);
    EXPECT_EQ(Steps().PasteClipboard(Sheet2).value(), 1);
    EXPECT_EQ(SheetContents(Sheet2), QStringList({"锁边", "锁边"}));
    // Both pasted copies carry the original step's picture bytes.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WorkupGuide WHERE LID = ? AND iImage = ?"),
                     {Sheet2, Picture(QStringLiteral("{WU-S1}"))})
                  .toInt(),
              2);
}

// An empty list inserts nothing; the two library steps go into T2 with their one picture, the
// WorkUp type and the writing user as maker.
TEST_F(WorkupRepositoryTest, library_steps_go_into_a_sheet_and_a_sheet_step_into_the_library_with_their_pictures)
{
    EXPECT_EQ(Steps().InsertFromLibrary(Sheet2, {}).value(), 0);
    EXPECT_EQ(Steps().InsertFromLibrary(Sheet2, {QStringLiteral("{WU-A1}"), QStringLiteral("{WU-B1}")}).value(), 2);
    EXPECT_EQ(SheetContents(Sheet2), QStringList({"A1", "B1"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WorkupGuide WHERE LID = ? AND iImage IS NOT NULL AND "
                                    "cType = 'WorkUp' AND cMaker = ?"),
                     {Sheet2, User})
                  .toInt(),
              1);

    // AddToLibrary copies the sheet step into node B after B1, and a step that does not exist
    // gives NotFound.
    ASSERT_TRUE(Steps().AddToLibrary(QStringLiteral("{WU-S1}"), CategoryB).ok());
    EXPECT_EQ(Contents(CategoryB), QStringList({"B1", "锁边"}));
    EXPECT_TRUE(Steps().AddToLibrary(QStringLiteral("{GONE}"), CategoryB).is(TDbError::NotFound));
}

// The demo set on a schema of its own (it adds rows every other suite would see).
class WorkupDemoTest : public SchemaFixture
{
protected:
    static void SetUpTestSuite()
    {
        Schema = std::make_unique<TestSchema>(QStringLiteral("workupdemo"), TestSchema::Fresh);
    }
};

TEST_F(WorkupDemoTest, the_demo_sheet_has_an_illustrated_guide_with_a_drawing_and_the_library_is_filled)
{
    // Loading twice checks that a second load still gives one drawing, four steps and five library
    // thumbnails.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        const Status demo = SchemaInstaller(Schema->adminConnectionName(), Schema->names()).LoadDemo();
        ASSERT_TRUE(demo.ok()) << demo.message().toStdString();
        const QString sheet = QStringLiteral("{DE000071-0000-4000-8000-000000000000}");
        const Result<std::optional<TWorkupDrawing>> drawing = WorkupDrawingRepository(Dm->Context()).Drawing(sheet);
        ASSERT_TRUE(drawing && drawing.value());
        EXPECT_FALSE(QImage::fromData(drawing.value()->Image).isNull());
        EXPECT_FALSE(QImage::fromData(drawing.value()->Thumbnail).isNull());

        const Result<QList<TSubTableRow>> steps = WorkupGuideRepository(Dm->Context()).SheetSteps(sheet);
        ASSERT_TRUE(steps);
        ASSERT_EQ(steps->size(), 4);
        int onDrawing = 0;
        for (const TSubTableRow& step : steps.value()) {
            const QString mid = step.value(QStringLiteral("MID")).toString();
            EXPECT_FALSE(QImage::fromData(WorkupGuideRepository(Dm->Context()).Thumbnail(mid).value()).isNull());
            // The bool adds as 0 or 1, counting steps whose owner is the drawing.
            onDrawing += step.value(QStringLiteral("LID")).toString() == drawing.value()->MID;
        }
        EXPECT_EQ(onDrawing, 1);
        // Counts library steps that have thumbnails, under nodes whose parent is the root named
        // CategoryRoot.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM WorkupGuide w JOIN KmNormalType c ON c.MID = w.LID "
                                        "JOIN KmNormalType r ON r.MID = c.PreMID WHERE r.cTypeName = ? AND "
                                        "w.iMinPicture IS NOT NULL"),
                         {WorkupNames::CategoryRoot})
                      .toInt(),
                  5);
    }
}
