/*
 * Checks how the viewer request round-trips through its parameter text, and how the viewer source
 * turns a request into SQL. Keys and condition values must become bound parameters. Tables,
 * columns and conditions outside the allowed list are refused with NotAllowed. A context over two
 * executors named none is enough, because no statement is executed here.
 */
#include "pictures/PictureError.h"
#include "pictures/TPictureViewerSource.h"

#include <gtest/gtest.h>

namespace {
TDbContext Context()
{
    return TDbContext(SqlExecutor(QStringLiteral("none")), SqlExecutor(QStringLiteral("none")),
                      QStringLiteral("VUDEVOZAZOZ"), QStringLiteral("tester"));
}

// The picture database table, matched without regard to case, uses iPicture and cPictureName; any
// other table uses iImage and cFileName. One of the two keys holds a quote to check binding.
TPictureViewerRequest Request(const QString& table, const QString& more = QString())
{
    const bool pictureDb = table.compare(QLatin1String("KmPicture"), Qt::CaseInsensitive) == 0;
    return {table,
            pictureDb ? QStringLiteral("iPicture") : QStringLiteral("iImage"),
            QStringLiteral("iMinPicture"),
            pictureDb ? QStringLiteral("cPictureName") : QStringLiteral("cFileName"),
            pictureDb,
            {QStringLiteral("k1"), QStringLiteral("k'2")},
            more};
}
} // namespace

TEST(ViewerRequestTest, the_parameter_text_goes_there_and_back)
{
    TPictureViewerRequest request = Request(QStringLiteral("KmPicture"), QStringLiteral("cFileType='Plate'"));
    request.Mids = {QStringLiteral("{A}"), QStringLiteral("{B}")};
    // Fields are written as key=value joined by &, with the MIDs comma-separated and More inside
    // double quotes.
    const QString text = request.ToParameterText();
    EXPECT_EQ(text, QStringLiteral("Table=KmPicture&PicFld=iPicture&MinPicFld=iMinPicture&PicNameFld=cPictureName&"
                                   "PicDB=1&MIDs={A},{B}&More=\"cFileType='Plate'\""));
    const TPictureViewerRequest back = TPictureViewerRequest::FromParameterText(text);
    EXPECT_EQ(back.Table, request.Table);
    EXPECT_EQ(back.NameField, request.NameField);
    EXPECT_TRUE(back.PictureDatabase);
    EXPECT_EQ(back.Mids, request.Mids);
    EXPECT_EQ(back.More, QStringLiteral("cFileType='Plate'"));
    // Keys written quoted, as the callers joined them, come back plain.
    EXPECT_EQ(TPictureViewerRequest::FromParameterText(QStringLiteral("MIDs='a', 'b',")).Mids,
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(ViewerRequestTest, keys_and_condition_values_are_bound_and_names_come_from_the_fixed_list)
{
    const TPictureViewerSource source(Context());
    QVariantList values;
    // The condition's case and spacing differ from the output: the column names come out
    // normalized. Both literals join the keys in the value list in order: it''s is unescaped to
    // it's, and 7 is bound as text.
    const Result<QString> sql = source.Statement(
        Request(QStringLiteral("kmpicture"), QStringLiteral(" and cFileType = 'it''s' AND lid=7")), values);
    ASSERT_TRUE(sql.ok()) << sql.message().toStdString();
    EXPECT_EQ(sql.value(), QStringLiteral("SELECT MID, iPicture, iMinPicture, cPictureName FROM "
                                          "VUDEVOZAZOZ.KmPicture WHERE MID IN (?,?) AND cFileType = ? AND LID = ?"));
    EXPECT_EQ(values,
              (QVariantList{QStringLiteral("k1"), QStringLiteral("k'2"), QStringLiteral("it's"), QStringLiteral("7")}));
}

TEST(ViewerRequestTest, tables_columns_and_conditions_outside_the_list_are_refused)
{
    const TPictureViewerSource source(Context());
    // Each case only has to fail with NotAllowed; any values filled before the refusal are dropped
    // with the local list.
    const auto refused = [&](TPictureViewerRequest request) {
        QVariantList values;
        return source.Statement(request, values).is(TPictureError::NotAllowed);
    };
    EXPECT_TRUE(refused(Request(QStringLiteral("SysUserDef"))));
    TPictureViewerRequest request = Request(QStringLiteral("NAD_File"));
    request.PicField = QStringLiteral("iFile");
    EXPECT_TRUE(refused(request)) << "a file's content is no picture column";
    request = Request(QStringLiteral("NAD_File"));
    request.NameField = QStringLiteral("(SELECT cPassword FROM SysUserDef LIMIT 1)");
    EXPECT_TRUE(refused(request));
    request = Request(QStringLiteral("KmPicture"));
    request.PictureDatabase = false;
    EXPECT_TRUE(refused(request)) << "the table lives in the picture database";
    // Refused conditions include OR, a second statement, a column off the list, two terms without
    // AND, a trailing comment and an IN list.
    for (const char* more : {"1=1 OR 1=1", "cFileType='a' OR 1=1", "cFileType='a'; DROP TABLE x", "cMaker='x'",
                             "LID = 'a' cFileType = 'b'", "LID='a' -- '", "LID IN ('a')"})
        EXPECT_TRUE(refused(Request(QStringLiteral("KmPicture"), QLatin1String(more)))) << more;
}
