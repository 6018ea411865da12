/*
 * Exercises the sheet picture store and the screenshot store against the picture database fixture.
 * Tests cover uploads, lookups and deletes of style and product pictures. They check the rule that
 * only the sheet's owner, or a store built with editsOthers, may change product pictures, and that
 * a refused insert keeps the earlier row. They also check where screenshots are stored. Each store
 * is built fresh from the data module context, so tests share only database state.
 */
#include "PictureDbFixture.h"

#include "pictures/PictureError.h"
#include "pictures/TScreenshotStore.h"
#include "pictures/TSheetPictureStore.h"

using namespace PictureFixtures;

namespace {
class SheetPictureStoreTest : public PictureDbFixture
{
protected:
    // A new store per call; editsOthers grants changes to sheets the current user does not own, as
    // MayChange shows below.
    TSheetPictureStore Store(bool editsOthers = false) const { return TSheetPictureStore(Dm->Context(), editsOthers); }
    // Returns the Info of the style picture for sheet and style number, or "none" when the lookup
    // finds nothing or fails; a failure also fails the test through EXPECT_TRUE.
    QString StyleInfo(const QString& sheet, const QString& styleNo) const
    {
        const Result<std::optional<TSheetPicture>> picture = Store().StylePicture(sheet, styleNo, true);
        EXPECT_TRUE(picture.ok()) << picture.message().toStdString();
        return picture.ok() && picture.value() ? picture.value()->Info : QStringLiteral("none");
    }
};
} // namespace

TEST_F(SheetPictureStoreTest, the_design_preview_is_preferred_over_a_picture_uploaded_by_hand)
{
    const Result<QString> plate =
        Store().UploadStylePicture(QStringLiteral("S1"), Encoded(50, 50, "JPEG"), Encoded(10, 10, "JPEG"));
    ASSERT_TRUE(plate.ok()) << plate.message().toStdString();
    // Although a plate picture was just uploaded, the lookup still returns the design preview D1
    // with Info ending in 1, while an uploaded picture ends in 0 (see the next test).
    EXPECT_EQ(StyleInfo("S1", "ST-1"), QStringLiteral("D1;1"));
    const Result<std::optional<TSheetPicture>> design = Store().StylePicture("S1", "ST-1", true);
    // These sizes are the design preview's own, not the uploaded 50x50 picture's.
    EXPECT_EQ(SizeOf(design.value()->Picture), QSize(300, 200));
    EXPECT_EQ(SizeOf(design.value()->Thumbnail), QSize(64, 40));

    // Deleting the hand-uploaded picture changes nothing visible, but it was there.
    EXPECT_EQ(Store().DeleteStylePicture("S1").value(), 1);
    EXPECT_EQ(StyleInfo("S1", "ST-1"), QStringLiteral("D1;1"));
    EXPECT_EQ(Store().DeleteStylePicture("S1").value(), 0) << "none left: the command warns";
}

TEST_F(SheetPictureStoreTest, without_a_design_file_the_plate_picture_shows_else_nothing)
{
    // S2 has neither a design preview nor a plate picture yet, so StyleInfo falls back to none.
    EXPECT_EQ(StyleInfo("S2", "ST-2"), QStringLiteral("none"));
    // The one statement gives a single empty row then.
    const TBoundStatement statement = Store().StylePictureStatement("S2", "ST-2", false);
    const Result<QList<QSqlRecord>> rows = Sql().select(statement.Sql, statement.Values);
    ASSERT_TRUE(rows.ok()) << rows.message().toStdString();
    // Exactly one row with one column whose value converts to an empty string; StylePicture
    // reports this row as no picture.
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first().count(), 1);
    EXPECT_EQ(rows->first().value(0).toString(), QString());

    const Result<QString> first = Store().UploadStylePicture("S2", Encoded(50, 50, "JPEG"), Encoded(10, 10, "JPEG"));
    const Result<QString> second = Store().UploadStylePicture("S2", Encoded(60, 50, "JPEG"), Encoded(10, 10, "JPEG"));
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(PictureRows("S2", "Plate"), 1) << "an upload replaces the earlier one";
    // Info is the MID returned by the second upload followed by ;0, the suffix an uploaded plate
    // picture gets.
    EXPECT_EQ(StyleInfo("S2", "ST-2"), second.value() + QStringLiteral(";0"));
    // CONCAT joins name and maker so one scalar query checks both; the maker must be the current
    // user code.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(cPictureName, cMaker) FROM %1 WHERE MID = ?").arg(Pictures()),
                     {second.value()})
                  .toString(),
              QStringLiteral("款式图tester"));
}

TEST_F(SheetPictureStoreTest, a_product_picture_is_changed_by_the_owner_or_with_the_right_only)
{
    // FindSheet resolves a sheet number; T02 belongs to S2, and an unknown number gives an empty
    // optional rather than an error.
    const Result<std::optional<TPictureSheet>> byNumber = Store().FindSheet("T02");
    ASSERT_TRUE(byNumber.ok() && byNumber.value());
    EXPECT_EQ(byNumber.value()->Mid, QStringLiteral("S2"));
    EXPECT_FALSE(Store().FindSheet("T99").value().has_value());
    // S2 is not the current user's sheet: the default store may not change it, a store with
    // editsOthers may.
    EXPECT_FALSE(Store().MayChange(*byNumber.value()));
    EXPECT_TRUE(Store(true).MayChange(*byNumber.value()));

    // Both the upload and the delete by number are refused with OthersSheet, and no Product row is
    // written for S2.
    EXPECT_TRUE(
        Store().UploadProductPicture("S2", Encoded(50, 50, "JPEG"), QByteArray()).is(TPictureError::OthersSheet));
    EXPECT_TRUE(Store().DeleteProductPicture("T02").is(TPictureError::OthersSheet));
    EXPECT_EQ(PictureRows("S2", "Product"), 0);

    ASSERT_TRUE(Store(true).UploadProductPicture("S2", Encoded(50, 50, "JPEG"), Encoded(10, 10, "JPEG")).ok());
    const Result<QString> own = Store().UploadProductPicture("S1", Encoded(50, 50, "JPEG"), Encoded(10, 10, "JPEG"));
    ASSERT_TRUE(own.ok());
    // A second upload for S1 replaces the first, leaving one Product row.
    ASSERT_TRUE(Store().UploadProductPicture("S1", Encoded(70, 50, "JPEG"), Encoded(10, 10, "JPEG")).ok());
    EXPECT_EQ(PictureRows("S1", "Product"), 1);
    EXPECT_TRUE(Store().HasProductPicture("S1").value());
    // The stored branch code must equal this fixed value, and the maker the user code.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(cBranchCode, cMaker) FROM %1 WHERE LID = 'S1'").arg(Pictures()))
                  .toString(),
              QStringLiteral("{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}tester"));
    // T01 is the number of S1; the ;0 suffix marks an uploaded picture, as for plate pictures.
    const Result<std::optional<TSheetPicture>> shown = Store().ProductPictureOfNumber("T01");
    ASSERT_TRUE(shown.ok() && shown.value());
    EXPECT_TRUE(shown.value()->Info.endsWith(QStringLiteral(";0")));

    EXPECT_EQ(Store().DeleteProductPicture("T01").value(), 1);
    EXPECT_FALSE(Store().HasProductPicture("S1").value());
    // Once the sheet row is gone, an upload is refused with SheetVanished and writes nothing.
    Exec(QStringLiteral("DELETE FROM KmTemplete WHERE MID = 'S1'"));
    EXPECT_TRUE(
        Store().UploadProductPicture("S1", Encoded(50, 50, "JPEG"), QByteArray()).is(TPictureError::SheetVanished));
    EXPECT_EQ(PictureRows("S1", "Product"), 0);
}

TEST_F(SheetPictureStoreTest, a_failed_insert_keeps_the_earlier_product_picture)
{
    ASSERT_TRUE(Store().UploadProductPicture("S1", Encoded(50, 50, "JPEG"), Encoded(10, 10, "JPEG")).ok());
    // A BEFORE INSERT trigger raising SQLSTATE 45000 makes every insert into KmPicture fail, so
    // the second upload cannot write its new row.
    const QString trigger = QStringLiteral("`%1`.pictures_test_refuse").arg(Schema->names().Picture);
    Schema->server().exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON `%2`.KmPicture FOR EACH ROW "
                                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                              .arg(trigger, Schema->names().Picture));
    const Result<QString> refused = Store().UploadProductPicture("S1", Encoded(60, 50, "JPEG"), QByteArray());
    // The trigger is dropped before any assertion, so a failing check cannot leave it behind for
    // later tests.
    Schema->server().exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    EXPECT_FALSE(refused.ok());
    // The earlier row is still there, so the old picture is not lost when the new insert fails.
    EXPECT_EQ(PictureRows("S1", "Product"), 1);
}

TEST_F(SheetPictureStoreTest, screenshots_land_as_template_thumbnails_design_elements_and_annotations)
{
    const TScreenshotStore store(Dm->Context());
    Exec(QStringLiteral("INSERT INTO DesignTemplate (MID, LID) VALUES ('T1', 'N1')"));
    const QByteArray thumbnail = Encoded(12, 12, "JPEG");
    ASSERT_TRUE(store.SetTemplateThumbnail("T1", thumbnail).ok());
    ASSERT_TRUE(store.SetTemplateThumbnail("T1", thumbnail).ok()) << "the same thumbnail again is no failure";
    // An unknown MID is reported as NoSuchRow, while writing identical bytes twice succeeds even
    // though no value changes.
    EXPECT_TRUE(store.SetTemplateThumbnail("gone", thumbnail).is(TPictureError::NoSuchRow));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT iMinPicture FROM DesignTemplate WHERE MID = 'T1'")).toByteArray(),
              thumbnail);

    const Result<QString> element = store.AddDesignElement("B1", Encoded(30, 30, "JPEG"), thumbnail);
    ASSERT_TRUE(element.ok()) << element.message().toStdString();
    // Inside CONCAT, LENGTH(iPicture) > 0 renders as 1, so the expected text is LID, maker and 1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(LID, cMaker, LENGTH(iPicture) > 0) FROM DesignBOM WHERE MID = ?"),
                     {element.value()})
                  .toString(),
              QStringLiteral("B1tester1"));

    const Result<QString> note = store.AddAnnotation("P1", Encoded(30, 30, "JPEG"), thumbnail);
    ASSERT_TRUE(note.ok());
    // An annotation goes into the pictures table under LID P1 with a fixed picture name and the
    // current user as maker.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CONCAT(LID, cPictureName, cMaker) FROM %1 WHERE MID = ?").arg(Pictures()),
                     {note.value()})
                  .toString(),
              QStringLiteral("P1款图批注tester"));
}
