/*
 * Unit tests for PictureFormat and PictureImaging on pictures made in memory by PictureFixtures.
 * They cover format detection from leading bytes and export extensions, and thumbnails at most 128
 * pixels on the long side. They also cover metafile drawing capped at 200 pixels, refusal of empty
 * or unreadable input, and transparent areas turning white in a JPEG.
 */
#include "PictureFixtures.h"

#include "pictures/PictureError.h"
#include "pictures/PictureFormat.h"
#include "pictures/PictureImaging.h"

#include <gtest/gtest.h>

using namespace PictureFixtures;

TEST(PictureFormatTest, formats_are_told_by_their_first_two_bytes)
{
    // Each case pairs leading bytes with the expected format name; unrecognised bytes give "ERR"
    // and empty input gives an empty string.
    const struct
    {
        QByteArray bytes;
        const char* format;
    } cases[] = {
        {QByteArray("BM\x00\x00", 4), "BMP"},
        {QByteArray("\xFF\xD8\xFF", 3), "JPEG"},
        {QByteArray("GIF89a"), "GIF"},
        {QByteArray("\x0A\x05\x01", 3), "PCX"},
        {QByteArray("\x89PNG"), "PNG"},
        {QByteArray("8BPS"), "PSD"},
        {QByteArray("\x59\xA6\x6A\x95"), "RAS"},
        {QByteArray("\x01\xDA", 2), "SGI"},
        {QByteArray("II*\x00", 4), "TIFF"},
        {QByteArray("\x01\x00\x00\x00", 4), "EMF"},
        {QByteArray("MM\x00*", 4), "ERR"},
        {QByteArray("x"), "ERR"},
        {QByteArray(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFormat::Of(c.bytes), QLatin1String(c.format)) << c.bytes.toHex().toStdString();
    // A whole metafile built by Metafile is recognised as EMF as well as its bare leading record.
    EXPECT_EQ(PictureFormat::Of(Metafile(40, 10)), QStringLiteral("EMF"));
    EXPECT_EQ(PictureFormat::ExportExtension(QStringLiteral("JPEG")), QStringLiteral("jpeg"));
    // Formats without an export extension give an empty string, which is what makes export refuse
    // them.
    EXPECT_EQ(PictureFormat::ExportExtension(QStringLiteral("GIF")), QString());
}

TEST(PictureImagingTest, a_small_jpeg_is_its_own_thumbnail_and_a_larger_picture_is_scaled_to_128)
{
    const QByteArray small = Encoded(100, 50, "JPEG");
    // A 100×50 JPEG already fits within 128, so it comes back byte for byte unchanged.
    const Result<QByteArray> same = PictureImaging::MakeThumbnail(small);
    ASSERT_TRUE(same.ok());
    EXPECT_EQ(same.value(), small);

    // A 300×150 PNG is scaled so the long side is 128: 150 × 128 / 300 = 64, and it is re-encoded
    // as JPEG.
    const Result<QByteArray> wide = PictureImaging::MakeThumbnail(Encoded(300, 150, "PNG"));
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(PictureFormat::Of(wide.value()), QStringLiteral("JPEG"));
    EXPECT_EQ(SizeOf(wide.value()), QSize(128, 64));

    // 100 × 128 / 301 ≈ 42.5, which becomes 43.
    const Result<QByteArray> tall = PictureImaging::MakeThumbnail(Encoded(100, 301, "JPEG"));
    ASSERT_TRUE(tall.ok());
    EXPECT_EQ(SizeOf(tall.value()), QSize(43, 128)) << "the other side rounded";

    // A small bitmap becomes a JPEG of its own size.
    const Result<QByteArray> bitmap = PictureImaging::MakeThumbnail(Encoded(60, 40, "BMP"));
    ASSERT_TRUE(bitmap.ok());
    EXPECT_EQ(PictureFormat::Of(bitmap.value()), QStringLiteral("JPEG"));
    EXPECT_EQ(SizeOf(bitmap.value()), QSize(60, 40));
}

TEST(PictureImagingTest, unreadable_and_empty_pictures_are_refused)
{
    EXPECT_TRUE(PictureImaging::MakeThumbnail(QByteArray()).is(TPictureError::EmptyPicture));
    // These bytes start like the JPEG case above but do not decode, so the error is UnknownFormat,
    // not EmptyPicture.
    EXPECT_TRUE(PictureImaging::MakeThumbnail(QByteArray("\xFF\xD8 not really", 12)).is(TPictureError::UnknownFormat));
    // A PNG is no metafile, so the metafile thumbnail refuses it.
    EXPECT_TRUE(PictureImaging::MakeMetafileThumbnail(Encoded(10, 10, "PNG")).is(TPictureError::UnknownFormat));
    EXPECT_TRUE(PictureImaging::ConvertToJpeg(QByteArray("garbage")).is(TPictureError::UnknownFormat));
}

TEST(PictureImagingTest, a_metafile_is_drawn_at_most_200_pixels_and_at_its_own_size_when_it_fits)
{
    const QByteArray wide = Metafile(400, 100);
    // The size comes from the header bounds, which are inclusive: 0..399 by 0..99 gives 400×100.
    EXPECT_EQ(PictureImaging::MetafileSize(wide), QSize(400, 100));
    const Result<QByteArray> thumbnail = PictureImaging::MakeMetafileThumbnail(wide);
    ASSERT_TRUE(thumbnail.ok()) << thumbnail.message().toStdString();
    EXPECT_EQ(PictureFormat::Of(thumbnail.value()), QStringLiteral("JPEG"));
    const QImage drawn = QImage::fromData(thumbnail.value());
    // The 400-pixel width is capped at 200, so the height scales to 100 × 200 / 400 = 50.
    EXPECT_EQ(drawn.size(), QSize(200, 50));
    // The rectangle was drawn (black in the middle, white at the edge).
    EXPECT_LT(qGray(drawn.pixel(100, 25)), 60);
    EXPECT_GT(qGray(drawn.pixel(1, 1)), 200);

    const Result<QByteArray> fits = PictureImaging::MakeMetafileThumbnail(Metafile(150, 80));
    ASSERT_TRUE(fits.ok());
    // 150×80 is within 200 on both sides, so it is drawn at its own size.
    EXPECT_EQ(SizeOf(fits.value()), QSize(150, 80));
    // The 128-pixel thumbnail of a metafile is drawn too.
    const Result<QByteArray> small = PictureImaging::MakeThumbnail(wide);
    ASSERT_TRUE(small.ok());
    // The ordinary thumbnail draws the metafile too: 400×100 scaled to a long side of 128 gives
    // 128×32.
    EXPECT_EQ(SizeOf(small.value()), QSize(128, 32));
}

TEST(PictureImagingTest, transparent_parts_become_white_in_a_jpeg)
{
    // A fully transparent 20×20 image saved as PNG; after conversion its centre must be near
    // white, with room left for JPEG rounding.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const Result<QByteArray> jpeg = PictureImaging::ConvertToJpeg(png);
    ASSERT_TRUE(jpeg.ok());
    EXPECT_GT(qGray(QImage::fromData(jpeg.value()).pixel(10, 10)), 240);
}
