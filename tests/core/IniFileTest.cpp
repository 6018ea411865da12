/*
 * Tests TIniFile against files in a temporary folder: exact round trips, case-insensitive names,
 * typed reads with defaults, refusal of names that would not read back, deleted, garbage and
 * unreadable files, owner-only permissions, and concurrent writers. The fixture's helpers read and
 * write raw bytes, so the tests can compare the exact text TIniFile leaves on disk. Every TIniFile
 * is created on a path inside FDir, which is removed with the fixture.
 */
#include "base/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QString path(const QString& name = QStringLiteral("Soft.ini")) const { return FDir.filePath(name); }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        // A missing file reads as an empty array, so it compares equal to an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void put(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir FDir;
};

} // namespace

TEST_F(IniFileTest, values_round_trip_unchanged)
{
    // Each value looks like INI syntax: an '=', brackets, surrounding spaces, quotes, a ';', or a
    // null string. Each must read back exactly, and the file must keep a single section S after
    // seven writes.
    const QString values[] = {
        QStringLiteral("plain"),
        QStringLiteral("a=b=c"),
        QStringLiteral("[NotASection]"),
        QStringLiteral("  padded "),
        QStringLiteral("\"quoted\""),
        QStringLiteral("汉字 ; not a comment"),
        QString(),
    };
    TIniFile ini(path());
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        ASSERT_TRUE(ini.WriteString(QStringLiteral("S"), QStringLiteral("Key"), v));
        // For the null string, the read must return it and not "default", so a key with an empty
        // value counts as present.
        EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("Key"), QStringLiteral("default")), v);
        EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("S")});
    }
}

TEST_F(IniFileTest, names_ignore_case_and_first_duplicate_wins)
{
    // The file has CRLF line ends, a comment, a key repeated in another case and a second [auto]
    // section. Reads take the first occurrence: LANG gives EN, [Auto] is listed once, and Other in
    // the later section is never seen.
    put(path(), "; comment\r\n[Auto]\r\nLang=EN\r\nlang=XX\r\n\r\n[auto]\r\nOther=1\r\n[Next]\r\nA=1\r\n");
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("AUTO"), QStringLiteral("LANG"), QString()), QStringLiteral("EN"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("auto")), QStringList{QStringLiteral("Lang")});
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Next")), QStringList{QStringLiteral("A=1")});
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("Auto"), QStringLiteral("Next")}));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("auto"), QStringLiteral("LANG")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("auto"), QStringLiteral("Other")));

    // The written file uses LF line ends and keeps the comment. The first Lang line becomes
    // LANG=CH_CN in the name's new spelling. New=v goes at the end of the first section, before
    // its blank line, and the duplicates stay untouched.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("auto"), QStringLiteral("LANG"), QStringLiteral("CH_CN")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("AUTO"), QStringLiteral("New"), QStringLiteral("v")));
    EXPECT_EQ(contents(path()), QByteArray("; comment\n[Auto]\nLANG=CH_CN\nlang=XX\nNew=v\n\n[auto]\nOther=1\n"
                                           "[Next]\nA=1\n"));
}

TEST_F(IniFileTest, typed_values_fall_back_to_defaults)
{
    // Int and hex parse (0x1F gives 31), while "4x" and a missing key give the default 7. 2 reads
    // as true and 0 as false. "true" is not a number, so each ReadBool of Word returns its
    // default. An ISO date parses, and "soon" gives the fallback.
    put(path(), "[S]\nInt=42\nHex=0x1F\nBad=4x\nBoolTwo=2\nBoolZero=0\nWord=true\nIso=2026-03-01\nBadDate=soon\n");
    TIniFile ini(path());
    const QString s = QStringLiteral("S");
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Int"), 7), 42);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Hex"), 7), 31);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(s, QStringLiteral("Missing"), 7), 7);
    EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("BoolTwo"), false));
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("BoolZero"), true));
    EXPECT_TRUE(ini.ReadBool(s, QStringLiteral("Word"), true));
    EXPECT_FALSE(ini.ReadBool(s, QStringLiteral("Word"), false));
    const QDate fallback(2000, 1, 1);
    EXPECT_EQ(ini.ReadDate(s, QStringLiteral("Iso"), fallback), QDate(2026, 3, 1));
    EXPECT_EQ(ini.ReadDate(s, QStringLiteral("BadDate"), fallback), fallback);

    const QDate d(2025, 12, 31);
    ASSERT_TRUE(ini.WriteDate(s, QStringLiteral("Out"), d));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Out"), QString()), QStringLiteral("2025-12-31"));
    // WriteDate stores ISO form, and ReadDate also takes the locale's short format. Only the month
    // is checked for that form.
    const QString local = QLocale().toString(d, QLocale::ShortFormat);
    ASSERT_TRUE(ini.WriteString(s, QStringLiteral("Local"), local));
    EXPECT_EQ(ini.ReadDate(s, QStringLiteral("Local"), fallback).month(), 12);
    ASSERT_TRUE(ini.WriteBool(s, QStringLiteral("B"), true));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("B"), QString()), QStringLiteral("1"));
}

TEST_F(IniFileTest, names_that_would_not_read_back_are_refused)
{
    TIniFile ini(path());
    // A key with '=', a key starting with '[', a section with ']' and a value with a newline are
    // each refused. Because every write fails, the file is never created.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral("[k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S]"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("two\nlines")));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, deleted_file_reads_defaults_and_next_write_recreates_it)
{
    TIniFile ini(path());
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("S"), QStringLiteral("A"), 5));
    // After the file is deleted, the read returns the default 9. The next write creates a file
    // holding only B.
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("A"), 9), 9);
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("S"), QStringLiteral("B"), 6));
    EXPECT_EQ(contents(path()), QByteArray("[S]\nB=6\n"));
}

TEST_F(IniFileTest, delete_erase_and_replace_sections)
{
    put(path(), "[Keep]\nA=1\n[ExcludePathLst]\n0=/a\n1=/b\n2=/c\n\n[Tail]\nZ=9\n");
    TIniFile ini(path());
    // The lowercase name still finds ExcludePathLst. The header's spelling, its place and its
    // trailing blank line are kept, and only the key lines change.
    ASSERT_TRUE(ini.ReplaceSection(QStringLiteral("excludepathlst"), {{QStringLiteral("0"), QStringLiteral("/a")},
                                                                      {QStringLiteral("1"), QStringLiteral("/c")}}));
    EXPECT_EQ(contents(path()), QByteArray("[Keep]\nA=1\n[ExcludePathLst]\n0=/a\n1=/c\n\n[Tail]\nZ=9\n"));
    // DeleteKey leaves an empty [Keep] header. EraseSection removes [Tail] with its header but
    // keeps the blank line before it.
    ASSERT_TRUE(ini.DeleteKey(QStringLiteral("KEEP"), QStringLiteral("a")));
    ASSERT_TRUE(ini.EraseSection(QStringLiteral("tail")));
    EXPECT_EQ(contents(path()), QByteArray("[Keep]\n[ExcludePathLst]\n0=/a\n1=/c\n\n"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("keep")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Tail")));
}

TEST_F(IniFileTest, garbage_is_kept_and_an_unreadable_file_is_never_replaced)
{
    // The length 36 is passed because the data starts with a zero byte, which would end a plain
    // C-string copy at once.
    const QByteArray garbage("\x00\xff\xfe[broken\nno equals here\n\xc3(=\x01\n", 36);
    put(path(), garbage);
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    // The write appends the new section and leaves the earlier bytes in front of it unchanged.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_TRUE(contents(path()).startsWith(garbage));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("v"));

    // A folder in the file's place cannot be read (even by root): defaults, and no write.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Blocked.ini"))));
    TIniFile blocked(path(QStringLiteral("Blocked.ini")));
    EXPECT_EQ(blocked.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 3), 3);
    EXPECT_FALSE(blocked.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), 4));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Blocked.ini"))).isDir());
}

TEST_F(IniFileTest, private_files_are_written_owner_only_and_missing_folders_created)
{
    const QString file = path(QStringLiteral("Config/Sub/Secret.ini"));
    // PrivateFile creates the missing folders Config/Sub and leaves the file with mode 0600.
    TIniFile ini(file, TIniFile::PrivateFile);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Four threads, each with its own TIniFile, write 50 keys each into separate sections of one file.
// All 200 keys must survive the interleaved writes.
TEST_F(IniFileTest, concurrent_writers_from_threads_lose_nothing)
{
    const QString file = path();
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([file, t] {
            TIniFile ini(file);
            for (int i = 0; i < 50; ++i)
                ini.WriteInteger(QStringLiteral("T%1").arg(t), QStringLiteral("K%1").arg(i), i);
        });
        threads.last()->start();
    }
    for (QThread* th : threads) {
        th->wait();
        delete th;
    }
    TIniFile ini(file);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(ini.ReadSection(QStringLiteral("T%1").arg(t)).size(), 50);
}

// INI_WRITER_PROGRAM names a helper program given at build time. Each of three processes gets the
// file, its own section and 40, and each section must end up with 40 keys.
TEST_F(IniFileTest, concurrent_writers_from_processes_lose_nothing)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int p = 0; p < 3; ++p) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(INI_WRITER_PROGRAM),
                              {path(), QStringLiteral("P%1").arg(p), QStringLiteral("40")});
    }
    for (const auto& writer : writers) {
        EXPECT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    TIniFile ini(path());
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(ini.ReadSection(QStringLiteral("P%1").arg(p)).size(), 40);
}
