/*
 * Checks the schema migration that turns stored measurements from numbers into text, and checks
 * that a failed picture replacement keeps the old picture. ChartSchemaTest gives the suite a fresh
 * schema of its own, because the cases alter a column type and add a trigger. Admin runs raw
 * statements on that schema. Reinstall removes the recorded schema versions from a given number
 * on, so the installer runs those migrations again.
 */
#include "sheets/SizeChartRepository.h"

#include "db/schema/SchemaInstaller.h"
#include "support/SchemaFixture.h"

#include <QSqlError>
#include <QSqlQuery>

// These change the schema (a column's type, a trigger), so each gets a schema of its own.
class ChartSchemaTest : public SchemaFixture
{
protected:
    // One schema serves the whole suite and is created with the Fresh option, so the migrations
    // start from a known state.
    static void SetUpTestSuite() { Schema = std::make_unique<TestSchema>(QStringLiteral("chart"), TestSchema::Fresh); }

    // Runs a statement as administrator on the main database.
    void Admin(const QString& sql) const
    {
        QSqlQuery q(Schema->dataConnection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // Applies the migrations from `version` on again.
    void Reinstall(int version, QStringList* steps = nullptr) const
    {
        // Deleting the version rows from `version` upward makes the installer treat those
        // migrations as not yet applied, so Install runs them again.
        Admin(QStringLiteral("DELETE FROM SchemaVersion WHERE iVersion >= %1").arg(version));
        SchemaInstaller installer(Schema->adminConnectionName(), Schema->names());
        if (steps)
            installer.SetProgress([steps](const QString& line) { *steps << line; });
        const Status s = installer.Install();
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
    }
};

TEST_F(ChartSchemaTest, stored_measurements_become_their_text)
{
    // A database from before: measurements were numbers.
    Admin(QStringLiteral("ALTER TABLE KmMeasure MODIFY COLUMN fNum DOUBLE"));
    // Six stored numbers, the last one NULL. The expected text below shows how each is rendered:
    // 72.49999999999999 becomes 72.5 and 1.2345678901234567e17 becomes 1.23457e17, which is six
    // significant digits.
    const QVariantList numbers{72.0, 72.5, 72.49999999999999, -0.015625, 1.2345678901234567e17, QVariant()};
    for (int i = 0; i < numbers.size(); ++i)
        Exec(QStringLiteral("INSERT INTO KmMeasure (MID, LID, iSerialNo, fNum) VALUES (UUID(), 'old', ?, ?)"),
             {i, numbers.at(i)});

    QStringList steps;
    Reinstall(6, &steps);
    EXPECT_TRUE(steps.join('\n').contains(QStringLiteral("0006_measure_text.sql applied")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                    "DATABASE() AND TABLE_NAME = 'KmMeasure' AND COLUMN_NAME = 'fNum'"))
                  .toString(),
              QStringLiteral("varchar(20)"));
    // Reads every value of the 'old' rows in serial order as one space-separated string, with NULL
    // spelled out, so the whole column is compared at once.
    const auto texts = [this] {
        return Scalar(QStringLiteral("SELECT GROUP_CONCAT(IFNULL(fNum, 'NULL') ORDER BY iSerialNo SEPARATOR ' ') "
                                     "FROM KmMeasure WHERE LID = 'old'"))
            .toString();
    };
    EXPECT_EQ(texts(), QStringLiteral("72 72.5 72.5 -0.015625 1.23457e17 NULL"));

    // Inch texts are kept; a repeated run changes nothing.
    Exec(QStringLiteral("INSERT INTO KmMeasure (MID, LID, iSerialNo, fNum) VALUES (UUID(), 'old', 9, ?)"),
         {QStringLiteral("12'1/2")});
    // Running the migration again on a column that is already text must leave both the converted
    // numbers and the inch text as they are.
    Reinstall(6);
    EXPECT_EQ(texts(), QStringLiteral("72 72.5 72.5 -0.015625 1.23457e17 NULL 12'1/2"));

    // The demo set, which writes numbers, still loads, and its chart reads as texts.
    SchemaInstaller installer(Schema->adminConnectionName(), Schema->names());
    const Status demo = installer.LoadDemo();
    ASSERT_TRUE(demo.ok()) << demo.message().toStdString();
    const SizeChartRepository repo(Sql());
    const QString sheet = QStringLiteral("{DE000071-0000-4000-8000-000000000000}");
    // The sheet's sizes are read first and passed in, because LoadChart takes the size list from
    // its caller.
    const Result<QList<TSizeChartRow>> chart = repo.LoadChart(sheet, false, repo.Sizes(sheet).value());
    ASSERT_TRUE(chart.ok()) << chart.message().toStdString();
    ASSERT_FALSE(chart->isEmpty());
    EXPECT_EQ(chart->at(0).value(QStringLiteral("1")), QStringLiteral("68"));
}

TEST_F(ChartSchemaTest, a_picture_that_cannot_be_stored_leaves_the_old_one)
{
    Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileType, cType, iImage, iMinPicture) "
                        "VALUES ('old', 'sheet', 'Spec', 'Draw', 'OLD', 'old')"));
    // The server refuses the new row after the old one was deleted.
    Admin(QStringLiteral("CREATE TRIGGER tr_refuse_picture BEFORE INSERT ON NAD_File FOR EACH ROW "
                         "IF NEW.LID = 'sheet' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    const SizeChartRepository repo(Sql());
    // The trigger refuses only the insert of the new row, so the replacement fails after the old
    // row was deleted; the checks below require that deletion to be undone.
    EXPECT_FALSE(repo.ReplaceSpecPicture(QStringLiteral("sheet"), QByteArray("NEW"), QByteArray("new")).ok());

    const Result<QList<TSpecPicture>> pictures = repo.SpecPictures(QStringLiteral("sheet"));
    ASSERT_TRUE(pictures.ok()) << pictures.message().toStdString();
    ASSERT_EQ(pictures->size(), 1);
    EXPECT_EQ(pictures->at(0).MID, QStringLiteral("old"));
    EXPECT_EQ(repo.SpecPictureImage(QStringLiteral("old")).value(), QByteArray("OLD"));
}
