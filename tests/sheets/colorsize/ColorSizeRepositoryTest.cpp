/*
 * Tests ColorSizeRepository against a database. Save renumbers sizes by column and writes quantity
 * rows per size, colour rows, and the header total and size text. Load groups the quantity rows
 * into one matrix row per colour and cup type. Save is also checked against the size list read
 * with the matrix, against the sheet lock and against a failing insert. ColorSizeSchemaTest gives
 * its suite a fresh schema for the trigger and demo-data tests.
 */
#include "ColorSizeFixture.h"

#include "db/schema/SchemaInstaller.h"
#include "sheets/ColorSizeRepository.h"
#include "sheets/SizeChartRepository.h"

#include <QSqlError>
#include <QSqlQuery>

class ColorSizeRepositoryTest : public ColorSizeFixture
{
protected:
    // On a failed result the failure is recorded and an empty load is returned, so the test goes
    // on.
    TColorSizeLoad Load() const
    {
        const Result<TColorSizeLoad> loaded = ColorSizeRepository(Sql()).Load(Sheet);
        EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
        return loaded.ok() ? loaded.value() : TColorSizeLoad{};
    }
    // lock defaults to true, so the sheet's audit lock is checked unless a test passes false.
    Result<TColorSizeSave> Save(const TColorSizeMatrix& matrix, const QStringList& storedSizes, bool lock = true)
    {
        return ColorSizeRepository(Sql()).Save(Sheet, matrix, storedSizes, lock);
    }
};

TEST_F(ColorSizeRepositoryTest, save_numbers_sizes_by_column_and_stores_quantities_colours_and_totals)
{
    // Stored numbered 5, 7, 9; the save below must renumber them 1, 2, 3.
    StoreSizes({"S", "M", "L"}, {5, 7, 9}); // numbered otherwise before
    TColorSizeLoad loaded = Load();
    EXPECT_EQ(loaded.StoredSizes, (QStringList{"S", "M", "L"}));
    AddColour(loaded.Matrix, "01", {10, 20, 30});
    AddColour(loaded.Matrix, "02", {1, 2, 3}, QStringLiteral("B"));

    const Result<TColorSizeSave> saved = Save(loaded.Matrix, loaded.StoredSizes);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(saved.value(), TColorSizeSave::Saved);
    EXPECT_EQ(StoredSizes(), QStringLiteral("S:1,M:2,L:3"));
    // 60 from colour 01 plus 6 from colour 02 is 66.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fNum FROM KmTemplete WHERE MID=?"), {Sheet}).toInt(), 66);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cSize FROM KmTemplete WHERE MID=?"), {Sheet}).toString(),
              QStringLiteral("S|M|L"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM kmSize WHERE LID=? AND cCupType IS NULL"), {Sheet}).toInt(),
              3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmStyleColor WHERE LID=?"), {Sheet}).toInt(), 2);

    const TColorSizeLoad again = Load();
    ASSERT_EQ(again.Matrix.RowCount(), 2);
    EXPECT_EQ(again.Matrix.Row(0).Sum(), 60);
    EXPECT_FALSE(again.Matrix.Row(0).Cup.has_value());
    EXPECT_EQ(again.Matrix.Row(0).ColType, 0x102030);
    EXPECT_EQ(again.Matrix.Row(1).Cup, QStringLiteral("B"));
    EXPECT_EQ(again.Matrix.Row(1).Quantities, (QList<int>{1, 2, 3}));
}

TEST_F(ColorSizeRepositoryTest, load_gives_each_cup_type_its_quantities_null_included)
{
    StoreSizes({"S", "M"});
    const QString insert = QStringLiteral("INSERT INTO kmSize (MID, LID, iSerialNo, cColorNo, cColor, cColorEn, "
                                          "iColType, cCupType, cSize, fNum) VALUES (UUID(), ?, 1, '01', '黑色', "
                                          "'Black', NULL, ?, ?, ?)");
    // A null QVariant of string type binds SQL NULL for cCupType.
    const QVariant none(QMetaType::fromType<QString>());
    Exec(insert, {Sheet, none, QStringLiteral("S"), 5});
    Exec(insert, {Sheet, none, QStringLiteral("M"), 6});
    Exec(insert, {Sheet, QStringLiteral("B"), QStringLiteral("S"), 7});
    // XXL is not in the stored size list, so its 99 does not appear after loading.
    Exec(insert, {Sheet, none, QStringLiteral("XXL"), 99}); // a size no longer in the list

    const TColorSizeLoad loaded = Load();
    ASSERT_EQ(loaded.Matrix.RowCount(), 2);
    // The order of the two rows is not fixed, so each one is found by whether it has a cup.
    const TColorSizeRow& plain = loaded.Matrix.Row(loaded.Matrix.Row(0).Cup ? 1 : 0);
    const TColorSizeRow& cup = loaded.Matrix.Row(loaded.Matrix.Row(0).Cup ? 0 : 1);
    EXPECT_EQ(plain.Quantities, (QList<int>{5, 6}));
    EXPECT_FALSE(plain.ColType.has_value());
    EXPECT_EQ(cup.Cup, QStringLiteral("B"));
    // Cup B was stored only under S, so M reads 0.
    EXPECT_EQ(cup.Quantities, (QList<int>{7, 0}));
}

TEST_F(ColorSizeRepositoryTest, save_is_refused_when_the_size_list_changed_since_it_was_read)
{
    StoreSizes({"S", "M"});
    TColorSizeLoad loaded = Load();
    AddColour(loaded.Matrix, "01", {1, 2});
    ASSERT_EQ(Save(loaded.Matrix, loaded.StoredSizes).value(), TColorSizeSave::Saved);
    const QStringList read = loaded.StoredSizes;

    // Meanwhile the size chart's increment view adds a size.
    ASSERT_TRUE(SizeChartRepository(Sql()).AddSizes(Sheet, {"L"}).ok());
    const QString before = Snapshot();
    loaded.Matrix.Row(0).Quantities = {5, 5};
    // The matrix is saved against S,M while S,M,L is stored. The result is SizesChanged rather
    // than an error, and nothing is written.
    const Result<TColorSizeSave> saved = Save(loaded.Matrix, read);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(saved.value(), TColorSizeSave::SizesChanged);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(StoredSizes(), QStringLiteral("S:1,M:2,L:3"));
}

// MaxColumns + 2 sizes, more than the tab shows; load and save still keep every size with its
// quantity, including the last 9.
TEST_F(ColorSizeRepositoryTest, sizes_past_the_shown_columns_survive_a_save_with_their_quantities)
{
    QStringList sizes;
    for (int n = 1; n <= TColorSizeMatrix::MaxColumns + 2; ++n)
        sizes << QStringLiteral("Z%1").arg(n);
    StoreSizes(sizes);
    TColorSizeLoad loaded = Load();
    QList<int> quantities(sizes.size(), 1);
    quantities.last() = 9;
    AddColour(loaded.Matrix, "01", quantities);
    ASSERT_EQ(Save(loaded.Matrix, loaded.StoredSizes).value(), TColorSizeSave::Saved);

    const TColorSizeLoad again = Load();
    EXPECT_EQ(again.StoredSizes, sizes);
    ASSERT_EQ(again.Matrix.RowCount(), 1);
    EXPECT_EQ(again.Matrix.Row(0).Quantities, quantities);
}

TEST_F(ColorSizeRepositoryTest, a_locked_sheet_is_not_written_but_a_pattern_template_has_no_lock)
{
    StoreSizes({"S"});
    Exec(QStringLiteral("UPDATE KmTemplete SET cAuditMan='boss' WHERE MID=?"), {Sheet});
    TColorSizeLoad loaded = Load();
    AddColour(loaded.Matrix, "01", {4});
    const QString before = Snapshot();
    // With lock true the audited sheet is refused and left unchanged; with false the same save
    // goes through.
    EXPECT_EQ(Save(loaded.Matrix, loaded.StoredSizes).value(), TColorSizeSave::SheetLocked);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Save(loaded.Matrix, loaded.StoredSizes, false).value(), TColorSizeSave::Saved);
}

// These change the schema (a trigger) or load the demo set, so they get a schema of their own.
class ColorSizeSchemaTest : public ColorSizeFixture
{
protected:
    // Replaces the shared Schema with a fresh one named colorsize for this suite only.
    static void SetUpTestSuite()
    {
        Schema = std::make_unique<TestSchema>(QStringLiteral("colorsize"), TestSchema::Fresh);
    }

    // Runs a statement on the schema's data connection; a failure reports the statement and the
    // server error.
    void Admin(const QString& sql) const
    {
        QSqlQuery q(Schema->dataConnection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
};

TEST_F(ColorSizeSchemaTest, a_save_failing_at_its_last_insert_changes_nothing)
{
    StoreSizes({"S", "M"});
    ColorSizeRepository repo(Sql());
    TColorSizeLoad loaded = repo.Load(Sheet).value();
    AddColour(loaded.Matrix, "01", {1, 2});
    ASSERT_EQ(repo.Save(Sheet, loaded.Matrix, loaded.StoredSizes, true).value(), TColorSizeSave::Saved);
    const QString before = Snapshot();

    // The server refuses the colour row written last.
    Admin(QStringLiteral("CREATE TRIGGER tr_refuse_colour BEFORE INSERT ON KmStyleColor FOR EACH ROW "
                         "IF NEW.cColorNo = 'FAIL' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    TColorSizeMatrix changed = repo.Load(Sheet).value().Matrix;
    ASSERT_EQ(changed.ResetSizes({"L", "XL", "S"}), TSizeChange::Changed);
    changed.Row(0).Quantities = {9, 9, 9};
    AddColour(changed, "FAIL", {1, 1, 1});
    // S,M is passed as the list read, which matches the stored list, so the save gets past the
    // size check and reaches the refused insert.
    const Result<TColorSizeSave> saved = repo.Save(Sheet, changed, {"S", "M"}, true);
    // Dropped before the result is checked.
    Admin(QStringLiteral("DROP TRIGGER tr_refuse_colour"));
    EXPECT_FALSE(saved.ok());
    // An equal snapshot shows that the whole save was undone, the size reset included.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ColorSizeSchemaTest, the_demo_matrices_load_with_the_totals_of_their_headers)
{
    SchemaInstaller installer(Schema->adminConnectionName(), Schema->names());
    const Status demo = installer.LoadDemo();
    ASSERT_TRUE(demo.ok()) << demo.message().toStdString();
    // Two demo sheets, each expected with sizes S to XL, three colour rows and exactly one of them
    // with a cup.
    for (const char* key : {"{DE000071-0000-4000-8000-000000000000}", "{DE000201-0000-4000-8000-000000000000}"}) {
        const Result<TColorSizeLoad> loaded = ColorSizeRepository(Sql()).Load(QString::fromLatin1(key));
        ASSERT_TRUE(loaded.ok()) << loaded.message().toStdString();
        const TColorSizeMatrix& matrix = loaded->Matrix;
        EXPECT_EQ(matrix.Sizes(), (QStringList{"S", "M", "L", "XL"})) << key;
        EXPECT_EQ(matrix.RowCount(), 3) << key;
        int withCup = 0;
        for (const TColorSizeRow& row : matrix.Rows())
            withCup += row.Cup ? 1 : 0;
        EXPECT_EQ(withCup, 1) << key;
        const auto header =
            Sql().select(QStringLiteral("SELECT fNum, cSize FROM KmTemplete WHERE MID=?"), {QString::fromLatin1(key)});
        ASSERT_TRUE(header.ok() && header->size() == 1) << key;
        // The stored header total and size text must equal what the loaded matrix computes.
        EXPECT_EQ(header->at(0).value(0).toLongLong(), matrix.Total()) << key;
        EXPECT_EQ(header->at(0).value(1).toString(), ColorSizeRepository::HeaderSizeText(matrix.Sizes())) << key;
    }
}
