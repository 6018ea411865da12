/*
 * Tests the updater's wire format byte by byte: where TransferRecord puts each field and which
 * encoded bytes it refuses to decode, how FrameBuffer rebuilds lines and then records from a
 * stream fed one byte at a time, which received file names count as plain, and how sizes, rates
 * and percentages are printed. Records come from the wire helper. The decoding test breaks one
 * field of a good record with putInt or a byte write and checks whether decode still accepts it.
 */
#include "updater/FrameBuffer.h"
#include "updater/TransferFormat.h"
#include "updater/TransferRecord.h"
#include "updater/UpdateProtocol.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {
// Fails the current test when encoding fails and returns an empty array in that case, so the size
// and offset checks that follow fail as well.
QByteArray wire(const TransferRecord& r)
{
    auto bytes = r.encode();
    EXPECT_TRUE(bytes.ok()) << bytes.message().toStdString();
    return bytes.ok() ? bytes.value() : QByteArray();
}

// Writes the four bytes of value in little-endian order, the order the tests read the int fields
// with. The range offset..offset+3 must lie inside bytes.
void putInt(QByteArray& bytes, int offset, qint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}
} // namespace

TEST(TransferRecord, encodes_every_field_at_its_offset)
{
    TransferRecord r;
    r.Command = QStringLiteral("getIsUpdate");
    r.Data = QByteArrayLiteral("abc");
    r.FileName = QStringLiteral("FileList_Cli.dat");
    r.Size = 70000;
    r.SizeCopy = 70001;
    r.End = true;
    const QByteArray b = wire(r);
    // The record has the same size whatever its content. The layout checked below puts the command
    // length byte at 0 with its text from 1, the data from 21 with its length int at 32792, the
    // file name length byte at 32796 with its text from 32797, Size at 33052, SizeCopy at 33128
    // and the End flag at 33132.
    ASSERT_EQ(b.size(), 33136);
    EXPECT_EQ(b[0], 11);
    EXPECT_EQ(b.mid(1, 11), "getIsUpdate");
    EXPECT_EQ(b.mid(21, 3), "abc");
    // The length field holds 3, the length of "abc", not the room the data field has.
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 32792), 3);
    EXPECT_EQ(b[32796], 16);
    EXPECT_EQ(b.mid(32797, 16), "FileList_Cli.dat");
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 33052), 70000);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 33128), 70001);
    EXPECT_EQ(b[33132], 1);
    // Reserved and padding bytes stay zero.
    EXPECT_EQ(b.mid(33056, 72), QByteArray(72, '\0'));
    EXPECT_EQ(b.mid(33133, 3), QByteArray(3, '\0'));

    // The round trip must give back every field that was set.
    auto back = TransferRecord::decode(b.constData(), b.size());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->Command, r.Command);
    EXPECT_EQ(back->Data, r.Data);
    EXPECT_EQ(back->FileName, r.FileName);
    EXPECT_EQ(back->Size, 70000);
    EXPECT_EQ(back->SizeCopy, 70001);
    EXPECT_TRUE(back->End);
}

TEST(TransferRecord, decoding_checks_the_data_length_and_text_fields)
{
    // A default record is the base, and each case changes one field of a copy of it.
    const QByteArray good = wire(TransferRecord());
    struct Case
    {
        int Offset;
        qint32 Value;
        bool Int;
        bool Accepted;
    };
    // The cases give the accepted ranges: a data length from 0 to 32768 (32769, -1 and 1<<30 are
    // refused), a command length byte up to 20 (21 is refused), and a file name length byte of
    // 255.
    const Case cases[] = {
        {32792, 0, true, true},    {32792, 32768, true, true},    {32792, 32769, true, false},
        {32792, -1, true, false},  {32792, 1 << 30, true, false}, {0, 20, false, true},
        {0, 21, false, false},     // command length byte
        {32796, 255, false, true}, // file name length byte
    };
    for (const Case& c : cases) {
        QByteArray b = good;
        if (c.Int)
            putInt(b, c.Offset, c.Value);
        else
            b[c.Offset] = static_cast<char>(c.Value);
        EXPECT_EQ(TransferRecord::decode(b.constData(), b.size()).ok(), c.Accepted) << c.Offset << " " << c.Value;
    }
    // A buffer one byte short of the record size is refused even though every field in it is
    // valid.
    EXPECT_FALSE(TransferRecord::decode(good.constData(), good.size() - 1).ok());

    // Encoding enforces the same limits as decoding, so data of 32769 bytes or a 256-character
    // name never reaches the wire.
    TransferRecord tooBig;
    tooBig.Data = QByteArray(32769, 'x');
    EXPECT_FALSE(tooBig.encode().ok());
    TransferRecord longName;
    longName.FileName = QString(256, QLatin1Char('n'));
    EXPECT_FALSE(longName.encode().ok());
}

TEST(FrameBuffer, reassembles_lines_and_records_split_at_any_byte)
{
    TransferRecord r;
    r.Data = QByteArrayLiteral("UpdateList");
    r.End = false;
    // One line ends in CRLF and the other in a bare LF, so both endings are covered. A data record
    // and the end record follow the lines.
    const QByteArray stream = QByteArrayLiteral("1\r\npkg_1.7z\n") + wire(r) + wire(TransferRecord::endRecord());

    FrameBuffer frames;
    QList<QByteArray> lines;
    QList<TransferRecord> records;
    // Appending one byte at a time tries every split point. Lines are taken until two have
    // arrived, and after that only records, because the same bytes would be read differently as
    // lines and as records.
    for (char c : stream) {
        frames.append(QByteArray(1, c));
        if (lines.size() < 2) {
            if (auto line = frames.takeLine()) {
                ASSERT_TRUE(line->ok());
                lines.append(line->value());
            }
        } else if (auto record = frames.takeRecord()) {
            ASSERT_TRUE(record->ok());
            records.append(record->value());
        }
    }
    EXPECT_EQ(lines, (QList<QByteArray>{"1", "pkg_1.7z"}));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].Data, "UpdateList");
    EXPECT_TRUE(records[1].End);
    // Nothing is left over once the end record has been taken.
    EXPECT_EQ(frames.pending(), 0);
}

TEST(FrameBuffer, refuses_an_endless_line)
{
    FrameBuffer frames;
    // MaxLine + 1 bytes with no newline give a result that is present but failed, rather than an
    // empty optional that would mean waiting for more data.
    frames.append(QByteArray(FrameBuffer::MaxLine + 1, 'x'));
    auto line = frames.takeLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_FALSE(line->ok());
}

TEST(UpdateProtocol, received_file_names_must_be_plain)
{
    EXPECT_TRUE(UpdateProtocol::isPlainFileName(QStringLiteral("20261213-ab_12.7z")));
    // The refused names are empty and dot names, names with any path separator, and "x..7z", which
    // shows that ".." is refused anywhere in a name.
    for (const char* bad : {"", ".", "..", "../x.7z", "a/b.7z", "a\\b.7z", "x..7z", "/etc/passwd"})
        EXPECT_FALSE(UpdateProtocol::isPlainFileName(QString::fromLatin1(bad))) << bad;
}

TEST(TransferFormat, sizes_rates_and_progress)
{
    // 1048576 prints as 1024.00 KB, so sizeText moves to the next unit only above a whole unit.
    // rateText moves up already at 2048, which prints as 2.000 KB/S.
    EXPECT_EQ(TransferFormat::sizeText(1048576), QStringLiteral("1024.00 KB"));
    EXPECT_EQ(TransferFormat::sizeText(1048577), QStringLiteral("1.00 MB"));
    EXPECT_EQ(TransferFormat::sizeText(3LL * 1073741824), QStringLiteral("3.00 GB"));
    EXPECT_EQ(TransferFormat::rateText(0), QStringLiteral("0.000 B/S"));
    EXPECT_EQ(TransferFormat::rateText(1023), QStringLiteral("1023.000 B/S"));
    EXPECT_EQ(TransferFormat::rateText(2048), QStringLiteral("2.000 KB/S"));
    EXPECT_EQ(TransferFormat::rateText(2 * 1048576), QStringLiteral("2.000 MB/S"));
    // An announced size of 0 (or less) never divides and never passes 100 %.
    EXPECT_EQ(TransferFormat::percent(500, 0), 0);
    EXPECT_EQ(TransferFormat::percent(500, -3), 0);
    // percent is progress over total, so 50 of 200 gives 25, and 300 of 200 is held at 100.
    EXPECT_EQ(TransferFormat::percent(50, 200), 25);
    EXPECT_EQ(TransferFormat::percent(300, 200), 100);
}
