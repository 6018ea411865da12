/*
 * Fixture that empties the sheet, style, design-file and picture tables before each test, then
 * seeds the rows in the table below. Its helpers insert and count pictures in the picture table
 * whose name the data module supplies.
 */
#pragma once

#include "PictureFixtures.h"
#include "support/SchemaFixture.h"

// A schema with process sheets, styles and stored design files for the picture tests.
//
//   sheet  number  style   maker
//   S1     T01     ST-1    tester    style ST-1 has a stored design file (preview D1)
//   S2     T02     ST-2    other     style ST-2 has no design file
class PictureDbFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // 'tester' matches S1's maker and the default maker of InsertPicture, which leaves S2,
        // made by 'other', as the sheet owned by another user.
        Dm->SetUserCode(QStringLiteral("tester"));
        // Emptying every table first keeps rows left by earlier tests from changing counts and
        // lookups.
        for (const char* table : {"KmTemplete", "KmBasicStyle", "NAD_File", "DesignBOM", "DesignTemplate"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("DELETE FROM %1").arg(Pictures()));
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cMaker, tMakeDate) VALUES "
                            "('S1', 'T01', 'ST-1', 'tester', NOW()), ('S2', 'T02', 'ST-2', 'other', NOW())"));
        Exec(QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo, tMakeDate) VALUES ('B1', 'ST-1', NOW()), "
                            "('B2', 'ST-2', NOW())"));
        // D1 is tied to style B1 (ST-1) through LID, with a 300×200 PNG as its image and a 64×40
        // JPEG as its small picture.
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileType_, iImage, iMinPicture, tMakeDate) "
                            "VALUES ('D1', 'B1', 'design.dsn', 'Design', ?, ?, NOW())"),
             {PictureFixtures::Encoded(300, 200, "PNG"), PictureFixtures::Encoded(64, 40, "JPEG")});
    }

    // The table name comes from Dm->PictureTable, so every query inserts it through %1 instead of
    // naming a fixed table.
    QString Pictures() const { return Dm->PictureTable(QStringLiteral("KmPicture")); }

    void InsertPicture(const QString& mid, const QString& lid, const QVariant& type, const QVariant& name,
                       const QByteArray& picture, const QString& maker = QStringLiteral("tester"))
    {
        // Every inserted picture gets a 10×10 JPEG as its small picture, whatever the main picture
        // is. Type and name are QVariant so a test can store NULL.
        Exec(QStringLiteral("INSERT INTO %1 (MID, LID, cFileType, cPictureName, cMaker, tMakeDate, iPicture, "
                            "iMinPicture) VALUES (?, ?, ?, ?, ?, NOW(), ?, ?)")
                 .arg(Pictures()),
             {mid, lid, type, name, maker, picture, PictureFixtures::Encoded(10, 10, "JPEG")});
    }

    int PictureRows(const QString& lid, const QString& type) const
    {
        // IFNULL turns a NULL type into '', so asking for type "" also counts untyped pictures.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID = ? AND IFNULL(cFileType, '') = ?")
                          .arg(Pictures()),
                      {lid, type})
            .toInt();
    }
};
