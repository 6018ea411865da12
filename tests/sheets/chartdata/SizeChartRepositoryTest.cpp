/*
 * Exercises SizeChartRepository against a real schema: round trips of the before-wash and
 * after-wash charts, loading rows written by older programs, an all-or-nothing save, size
 * numbering, sheet facts and specification pictures. Point builds a chart row with every column
 * filled. Texts strips what a load makes anew or leaves empty, so rows can be compared. The
 * fixture's helpers count or write KmMeasure rows directly, to check what the repository stored.
 * Most cases work under a new random key, so they do not see each other's rows.
 */
#include "sheets/SizeChartRepository.h"

#include "db/DbConstants.h"
#include "support/SchemaFixture.h"

#include <QSqlRecord>
#include <QUuid>

namespace {
// The point columns that Point fills. Each gets the point name plus the first four letters of the
// column, so cTolerance and cTolerance_ receive the same text.
const QStringList PointColumns{
    QStringLiteral("cSizeType"),   QStringLiteral("cPositionCN"), QStringLiteral("cType"),
    QStringLiteral("cPositionEN"), QStringLiteral("cTolerance"),  QStringLiteral("cTolerance_"),
    QStringLiteral("cDesc"),       QStringLiteral("cFaW"),        QStringLiteral("cSb"),
    QStringLiteral("cSaW"),        QStringLiteral("cSbW"),        QStringLiteral("cFb"),
    QStringLiteral("cFbW"),        QStringLiteral("cUnit"),       QStringLiteral("cGrading")};

QString NewKey()
{
    // A braced, upper-case random UUID, so that each case's rows stay apart from those of other
    // cases.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// A working row numbered `n` with every point column set (prefixed by the name) and, for
// each size, its measurement, both wash values, a date (none for the second size) and the
// increment.
TSizeChartRow Point(int n, const QString& name, const QStringList& measures)
{
    // Measurement columns are named by size number: the size at list index i goes under "i+1", and
    // cB, cA, tRecDate and cAdd carry the same suffix. For measures {"70"} this gives "1"="70",
    // "cB1"="b70", "cA1"="a70" and "cAdd1"="+1".
    TSizeChartRow row{{QStringLiteral("iSerialNo"), QString::number(n)}};
    for (const QString& column : PointColumns)
        row.insert(column, name + QLatin1Char('.') + column.left(4));
    // Overwrites the prefixed value the loop gave the name column, so the point name is the bare
    // text.
    row.insert(QStringLiteral("cPositionCN"), name);
    for (qsizetype i = 0; i < measures.size(); ++i) {
        const QString s = QString::number(i + 1);
        row.insert(s, measures.at(i));
        row.insert(QStringLiteral("cB") + s, QStringLiteral("b") + measures.at(i));
        row.insert(QStringLiteral("cA") + s, QStringLiteral("a") + measures.at(i));
        // The second size (i == 1) gets an empty date, which the round-trip case expects to be
        // stored as NULL.
        row.insert(QStringLiteral("tRecDate") + s, i == 1 ? QString() : QStringLiteral("2024-05-0%1 08:30:00").arg(s));
        row.insert(QStringLiteral("cAdd") + s, QStringLiteral("+") + s);
    }
    return row;
}

// The rows without their keys, which every load makes anew, and without empty texts (a
// saved chart stores an empty text for every size a point has no value in).
QList<TSizeChartRow> Texts(QList<TSizeChartRow> rows)
{
    for (TSizeChartRow& row : rows) {
        row.remove(QStringLiteral("MID"));
        // Dropping empty values makes a row that never had a column compare equal to a loaded row
        // where that column is empty.
        row.removeIf([](const auto& column) { return column.value().isEmpty(); });
    }
    return rows;
}

QStringList Column(const QList<TSizeChartRow>& rows, const QString& column)
{
    QStringList texts;
    for (const TSizeChartRow& row : rows)
        texts << row.value(column);
    return texts;
}
} // namespace

class SizeChartRepositoryTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        // Each case gets a new repository on the fixture's connection.
        Repo = std::make_unique<SizeChartRepository>(Sql());
    }

    QStringList SizesOf(const QString& key) const
    {
        const Result<QStringList> sizes = Repo->Sizes(key);
        EXPECT_TRUE(sizes.ok()) << sizes.message().toStdString();
        // The failure is recorded without stopping the case, and the empty list lets the case
        // carry on.
        return sizes.ok() ? sizes.value() : QStringList();
    }

    QList<TSizeChartRow> Load(const QString& key, bool afterWash, const QStringList& sizes) const
    {
        const Result<QList<TSizeChartRow>> rows = Repo->LoadChart(key, afterWash, sizes);
        EXPECT_TRUE(rows.ok()) << rows.message().toStdString();
        return rows.ok() ? rows.value() : QList<TSizeChartRow>();
    }

    void Save(const QString& key, bool afterWash, const QList<TSizeChartRow>& rows, const QStringList& sizes) const
    {
        const Status s = Repo->SaveChart(key, afterWash, rows, sizes);
        // ASSERT_TRUE here ends only this helper, not the calling test, so later checks still run
        // after a failed save.
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
    }

    int StoredRows(const QString& key, const QString& condition = QStringLiteral("1=1"),
                   const QVariantList& values = {}) const
    {
        // The condition is appended after the key filter, and `values` bind to its placeholders
        // after the key. For example, StoredRows(k, "cBranchCode=?", {code}) counts rows WHERE
        // LID=k AND cBranchCode=code.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM KmMeasure WHERE LID=? AND ") + condition,
                      QVariantList{key} + values)
            .toInt();
    }

    // A stored value row, as an older program wrote it (no wash flag, a number measurement).
    void StoreValue(const QString& key, int serialNo, const QString& name, const QString& size, const QString& num,
                    const QVariant& branch = DbConstants::DefaultBranchCode, const QVariant& wash = QVariant()) const
    {
        // The wash flag defaults to NULL, which is the before-wash chart. The measurement goes in
        // as text, and the unit is always 'cm'.
        Exec(QStringLiteral("INSERT INTO KmMeasure (MID,LID,cBranchCode,bBeforeOrAfter,iSerialNo,cPositionCN,cSize,"
                            "fNum,cUnit) VALUES (UUID(),?,?,?,?,?,?,?,'cm')"),
             {key, branch, wash, serialNo, name, size, num});
    }

    std::unique_ptr<SizeChartRepository> Repo;
};

TEST_F(SizeChartRepositoryTest, both_charts_round_trip_every_text)
{
    const QString key = NewKey();
    ASSERT_TRUE(Repo->ResetSizes(key, {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}).ok());
    const QStringList sizes = SizesOf(key);
    ASSERT_EQ(sizes, (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}));

    const QList<TSizeChartRow> before{
        Point(1, QStringLiteral("衣长"), {QStringLiteral("12'1/2"), QStringLiteral("1/4"), QStringLiteral("72.5")}),
        Point(2, QStringLiteral("胸围"), {QStringLiteral("-2'3/8"), QStringLiteral("0.125"), QStringLiteral("")})};
    const QList<TSizeChartRow> after{
        Point(1, QStringLiteral("腰围"), {QStringLiteral("70"), QStringLiteral("71.25"), QStringLiteral("13'1/16")})};
    // Both charts are saved under the same key; only the after-wash flag keeps them apart.
    Save(key, false, before, sizes);
    Save(key, true, after, sizes);

    EXPECT_EQ(Texts(Load(key, false, sizes)), Texts(before));
    EXPECT_EQ(Texts(Load(key, true, sizes)), Texts(after));
    // One row per point and size, in the default branch; after wash flagged 1, an empty date NULL.
    EXPECT_EQ(StoredRows(key, QStringLiteral("bBeforeOrAfter IS NULL")), 6);
    EXPECT_EQ(StoredRows(key, QStringLiteral("bBeforeOrAfter=1")), 3);
    EXPECT_EQ(StoredRows(key, QStringLiteral("cBranchCode=?"), {DbConstants::DefaultBranchCode}), 9);
    EXPECT_EQ(StoredRows(key, QStringLiteral("cSize='M' AND tRecDate IS NULL")), 3);

    // Saving one chart again replaces it and leaves the other alone; a load numbers the
    // points from 1 and gives them new keys.
    Save(key, false, {before.at(1)}, sizes);
    // The remaining point keeps its stored serial number 2; only a load renumbers.
    EXPECT_EQ(StoredRows(key, QStringLiteral("bBeforeOrAfter IS NULL AND iSerialNo=2")), 3);
    EXPECT_EQ(StoredRows(key, QStringLiteral("bBeforeOrAfter=1")), 3);
    const QList<TSizeChartRow> reloaded = Load(key, false, sizes);
    ASSERT_EQ(reloaded.size(), 1);
    // Loaded rows are numbered by position, so the single point reads as 1 although it is stored
    // as 2.
    EXPECT_EQ(reloaded.at(0).value(QStringLiteral("iSerialNo")), QStringLiteral("1"));
    EXPECT_TRUE(reloaded.at(0).value(QStringLiteral("MID")).startsWith(QLatin1Char('{')));
}

TEST_F(SizeChartRepositoryTest, load_keeps_values_of_gapped_and_repeated_numbers_and_drops_removed_sizes)
{
    const QString key = NewKey();
    const QStringList sizes{QStringLiteral("S"), QStringLiteral("M")};
    ASSERT_TRUE(Repo->ResetSizes(key, sizes).ok());
    // Points stored as 2, 7 and 7 (two points share a number); an older row without branch
    // code; a size no longer in the list; an after-wash value; a down-filling value of
    // another branch.
    StoreValue(key, 2, QStringLiteral("衣长"), QStringLiteral("S"), QStringLiteral("68"));
    // QVariant() stores a NULL branch code, as older rows had; the load still reads this row, so
    // 70 appears for M.
    StoreValue(key, 2, QStringLiteral("衣长"), QStringLiteral("M"), QStringLiteral("70"), QVariant());
    StoreValue(key, 2, QStringLiteral("衣长"), QStringLiteral("XL"), QStringLiteral("74"));
    StoreValue(key, 7, QStringLiteral("胸围"), QStringLiteral("S"), QStringLiteral("12'1/2"));
    // An empty branch code is read in the same way, so 13 appears for M.
    StoreValue(key, 7, QStringLiteral("胸围"), QStringLiteral("M"), QStringLiteral("13"), QStringLiteral(""));
    StoreValue(key, 7, QStringLiteral("肩宽"), QStringLiteral("M"), QStringLiteral("40"));
    StoreValue(key, 7, QStringLiteral("肩宽"), QStringLiteral("S"), QStringLiteral("99"),
               DbConstants::DefaultBranchCode, 1);
    // This value belongs to another branch and the 99 above is after-wash, so the before-wash load
    // leaves this point without an S value.
    StoreValue(key, 7, QStringLiteral("肩宽"), QStringLiteral("S"), QStringLiteral("150"), QStringLiteral("down1"));

    const QList<TSizeChartRow> rows = Load(key, false, sizes);
    // Three points: number 2, plus the two points that share number 7, which stay separate rows
    // because their names differ. The load renumbers them 1 to 3.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(Column(rows, QStringLiteral("iSerialNo")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Column(rows, QStringLiteral("cPositionCN")),
              (QStringList{QStringLiteral("衣长"), QStringLiteral("肩宽"), QStringLiteral("胸围")}));
    // Column "1" is size S. The middle point has only an after-wash value and another branch's
    // value for S, so its cell is empty.
    EXPECT_EQ(Column(rows, QStringLiteral("1")),
              (QStringList{QStringLiteral("68"), QString(), QStringLiteral("12'1/2")}));
    EXPECT_EQ(Column(rows, QStringLiteral("2")),
              (QStringList{QStringLiteral("70"), QStringLiteral("40"), QStringLiteral("13")}));
    // After the load, no row is left with a NULL or empty branch code.
    EXPECT_EQ(StoredRows(key, QStringLiteral("IFNULL(cBranchCode,'')=''")), 0);

    // Saving stores the loaded points for the listed sizes only: the XL value is gone, the
    // after-wash chart and the down-filling value stay.
    Save(key, false, rows, sizes);
    // 3 points × 2 listed sizes = 6 before-wash rows of the default branch. The XL row is not
    // written again because XL is not in `sizes`.
    EXPECT_EQ(StoredRows(key, QStringLiteral("IFNULL(bBeforeOrAfter,0)<>1 AND cBranchCode<>'down1'")), 6);
    EXPECT_EQ(StoredRows(key, QStringLiteral("cSize='XL'")), 0);
    EXPECT_EQ(StoredRows(key, QStringLiteral("bBeforeOrAfter=1")), 1);
    EXPECT_EQ(StoredRows(key, QStringLiteral("cBranchCode='down1'")), 1);
    EXPECT_EQ(Texts(Load(key, false, sizes)), Texts(rows));
}

TEST_F(SizeChartRepositoryTest, a_failing_save_leaves_the_stored_chart)
{
    const QString key = NewKey();
    QStringList sizes;
    // Twelve sizes make the stored chart 1 × 12 = 12 rows.
    for (int i = 1; i <= 12; ++i)
        sizes << QStringLiteral("Z%1").arg(i);
    const QList<TSizeChartRow> stored{Point(1, QStringLiteral("衣长"), {QStringLiteral("70")})};
    Save(key, false, stored, sizes);

    // 60 points × 12 sizes need two statements; the last point's unit is too long for its
    // column, so the second statement fails after the first went in.
    QList<TSizeChartRow> rows;
    for (int n = 1; n <= 60; ++n)
        rows.append(Point(n, QStringLiteral("P%1").arg(n), {QStringLiteral("1")}));
    // A 21-character unit, which this case relies on being longer than cUnit accepts.
    rows.last().insert(QStringLiteral("cUnit"), QString(21, QLatin1Char('u')));
    EXPECT_FALSE(Repo->SaveChart(key, false, rows, sizes).ok());

    // The old 12 rows are all there and nothing of the failed save remains, so the deletion and
    // both inserts are undone together.
    EXPECT_EQ(StoredRows(key), 12);
    EXPECT_EQ(Texts(Load(key, false, sizes)), Texts(stored));
    // The connection is usable afterwards: the same chart without the bad unit is stored.
    rows.last().insert(QStringLiteral("cUnit"), QStringLiteral("cm"));
    Save(key, false, rows, sizes);
    // 60 points × 12 sizes = 720 rows.
    EXPECT_EQ(StoredRows(key), 720);
}

TEST_F(SizeChartRepositoryTest, added_sizes_follow_the_last_and_a_reset_numbers_from_one)
{
    const QString key = NewKey();
    // Stored with a gap: a new size must still come last.
    Exec(QStringLiteral("INSERT INTO KmStyleSize (MID,LID,cSize,iSerialNo) VALUES (UUID(),?,'S',1),(UUID(),?,'M',5)"),
         {key, key});
    // M already exists, and the blank entry and the second L are skipped. So only L and XL are
    // added, numbered after the highest stored number 5: they get 6 and 7.
    ASSERT_TRUE(Repo->AddSizes(key, {QStringLiteral("M"), QStringLiteral("L"), QStringLiteral(" "),
                                     QStringLiteral("XL"), QStringLiteral("L")})
                    .ok());
    EXPECT_EQ(SizesOf(key),
              (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")}));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT GROUP_CONCAT(iSerialNo ORDER BY iSerialNo) FROM KmStyleSize WHERE LID=?"), {key})
            .toString(),
        QStringLiteral("1,5,6,7"));
    ASSERT_TRUE(Repo->AddSizes(key, {QStringLiteral("S")}).ok());
    // Adding a size that already exists adds nothing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmStyleSize WHERE LID=?"), {key}).toInt(), 4);

    // ResetSizes replaces the whole list and numbers it from 1 in the given order.
    ASSERT_TRUE(Repo->ResetSizes(key, {QStringLiteral("XL"), QStringLiteral("S")}).ok());
    EXPECT_EQ(SizesOf(key), (QStringList{QStringLiteral("XL"), QStringLiteral("S")}));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT GROUP_CONCAT(iSerialNo ORDER BY iSerialNo) FROM KmStyleSize WHERE LID=?"), {key})
            .toString(),
        QStringLiteral("1,2"));
}

TEST_F(SizeChartRepositoryTest, sheet_facts_caption_lock_and_base_size)
{
    // st2 has no size unit, which is why sh2's caption is a plain "+".
    Exec(QStringLiteral("INSERT INTO KmBasicStyle (MID,cCompStyleNo,cSizeUnit) VALUES ('st1','A-1','cm'),"
                        "('st2','B-2',NULL)"));
    // cAuditMan decides the lock: 'boss' locks sh1, while an empty string (sh2) and NULL (sh3)
    // leave the sheet open.
    Exec(QStringLiteral("INSERT INTO KmTemplete (MID,cCompStyleNo,cAuditMan) VALUES ('sh1','A-1','boss'),"
                        "('sh2','B-2',''),('sh3','',NULL)"));
    // The caption depends on the style that shares the sheet's cCompStyleNo. sh1 → A-1 (cm) gives
    // "(+/-) cm" and sh2 → B-2 (no unit) gives "+". sh3 has no style number and st1 has no sheet
    // row, so both give an empty caption and no lock.
    const struct
    {
        const char* Key;
        QString Caption;
        bool Locked;
    } cases[] = {
        {"sh1", QStringLiteral("(+/-) cm"), true},
        {"sh2", QStringLiteral("+"), false},
        {"sh3", QString(), false},
        {"st1", QString(), false}, // a style key: no sheet
    };
    for (const auto& c : cases) {
        const Result<QString> caption = Repo->ToleranceCaption(QLatin1String(c.Key));
        ASSERT_TRUE(caption.ok()) << caption.message().toStdString();
        EXPECT_EQ(caption.value(), c.Caption) << c.Key;
        const Result<bool> locked = Repo->IsSheetLocked(QLatin1String(c.Key));
        ASSERT_TRUE(locked.ok()) << locked.message().toStdString();
        EXPECT_EQ(locked.value(), c.Locked) << c.Key;
    }

    ASSERT_TRUE(Repo->SetStyleStandardSize(QStringLiteral("st1"), QStringLiteral("L")).ok());
    // Writing the same value again must still report success, although the stored row does not
    // change.
    ASSERT_TRUE(Repo->SetStyleStandardSize(QStringLiteral("st1"), QStringLiteral("L")).ok());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT cStandardSize FROM KmBasicStyle WHERE MID='st1'")).toString(),
              QStringLiteral("L"));
    // A key with no style row is an error.
    EXPECT_FALSE(Repo->SetStyleStandardSize(QStringLiteral("gone"), QStringLiteral("L")).ok());
}

TEST_F(SizeChartRepositoryTest, a_new_specification_picture_replaces_the_old_ones)
{
    const QString key = NewKey();
    // Two specification drawings and one row of another file type ('Plate'), all under the same
    // key.
    Exec(QStringLiteral("INSERT INTO NAD_File (MID,LID,cFileType,cType,iImage) VALUES ('old1',?,'Spec','Draw','A'),"
                        "('old2',?,'Spec','Draw','B'),('other',?,'Plate','Draw','C')"),
         {key, key, key});

    // The replacement removes both old 'Spec' rows and adds one new row, leaving the 'Plate' row
    // alone.
    ASSERT_TRUE(Repo->ReplaceSpecPicture(key, QByteArray("JPEG"), QByteArray("thumb")).ok());
    Result<QList<TSpecPicture>> pictures = Repo->SpecPictures(key);
    ASSERT_TRUE(pictures.ok()) << pictures.message().toStdString();
    ASSERT_EQ(pictures->size(), 1);
    EXPECT_EQ(pictures->at(0).Thumbnail, QByteArray("thumb"));
    // The list carries only the thumbnail; the full image is fetched separately by the picture's
    // key.
    EXPECT_EQ(Repo->SpecPictureImage(pictures->at(0).MID).value(), QByteArray("JPEG"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID='other'")).toInt(), 1);

    // Without a thumbnail none is stored; deleting takes only a measurement drawing.
    ASSERT_TRUE(Repo->ReplaceSpecPicture(key, QByteArray("JPEG2"), QByteArray()).ok());
    pictures = Repo->SpecPictures(key);
    ASSERT_EQ(pictures->size(), 1);
    EXPECT_TRUE(pictures->at(0).Thumbnail.isEmpty());
    // The 'Plate' row cannot be deleted through this call, while the specification drawing can.
    EXPECT_FALSE(Repo->DeleteSpecPicture(QStringLiteral("other")).ok());
    EXPECT_TRUE(Repo->DeleteSpecPicture(pictures->at(0).MID).ok());
    EXPECT_TRUE(Repo->SpecPictures(key)->isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE MID='other'")).toInt(), 1);
}
