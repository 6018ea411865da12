/*
 * Checks Inventory, the listing of installation files paired with their MD5 digests. The tests
 * cover which relative paths isExcluded keeps out as per-installation state, and that scan renders
 * a folder through toText as upper-case "path=DIGEST" lines ending in CRLF. They also check that
 * parse reads that text back and rejects malformed lines, and that a file which cannot be read
 * during a scan is dropped from the entries and reported in unreadable().
 */
#include "updater/Inventory.h"
#include "UpdaterTestSupport.h"
#include "updater/FileDigest.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace UpdaterTestSupport;

TEST(Inventory, leaves_out_per_installation_state)
{
    // Each case pairs a path relative to the installation root with whether it must be excluded.
    // Pairs such as "resource/layout" and "RESOURCE/softconfig.ini" show the match ignores letter
    // case. Neighbours in the same folders, such as the Upgrade program and its public key, must
    // stay included.
    const struct
    {
        const char* Path;
        bool Excluded;
    } cases[] = {
        {"Pelmora", false},
        {"Resource/PelmoraResource.rcc", false},
        {"Assistant/Upgrade/TorvaneUp", false},
        {"Assistant/Upgrade/Config/UpdateKey.pub", false},
        {"Language/CH_CN/TMainFrm.ini", true},
        {"TempFolder/EditingFiles/x.plt", true},
        {"Resource/Layout/u1/TileLayout.ini", true},
        {"resource/layout/u1/TileLayout.ini", true},
        {"Resource/NavigatePictures/a.png", true},
        {"Resource/TilePictures/CAD.png", true},
        {"Assistant/Upgrade/Update/FileList_Cli.dat", true},
        {"Assistant/Upgrade/Temp/Pelmora", true},
        {"Assistant/Upgrade/Archive/p.7z.part", true},
        {"Resource/history.dat", true},
        {"Resource/TileManage.ini", true},
        {"Resource/SoftConfig.ini", true},
        {"RESOURCE/softconfig.ini", true},
        {"Assistant/OrlanCAD/DrawSystem/cadprobe.txt", true},
        {"Assistant/OrlanCAD/DrawSystem/cadlink.ini", true},
        {"Assistant/OrlanCAD/MarkSystem/cadlink.ini", true},
        {"Assistant/Upgrade/Config/cliConfig.ini", true},
        {"Assistant/Upgrade/Sync.dat", true},
        {"Sub/bugreport.txt", true},
        {"Pelmora.map", true},
        {"Pelmora.drc", true},
    };
    // Streaming the path into the failure message names the case that broke.
    for (const auto& c : cases)
        EXPECT_EQ(Inventory::isExcluded(QString::fromLatin1(c.Path)), c.Excluded) << c.Path;
}

TEST(Inventory, lists_files_with_upper_case_md5_and_reads_its_own_text_back)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("Pelmora"), "abc");
    // This name contains '=', so reading the line back must take the digest from after the final
    // '=' rather than the first, as the parse check below confirms.
    writeFile(dir.filePath("Resource/x=y.ini"), "");
    // SoftConfig.ini is excluded state, so it must be missing from the listing even though it
    // exists on disk.
    writeFile(dir.filePath("Resource/SoftConfig.ini"), "local");
    const Inventory inventory = Inventory::scan(dir.path());
    EXPECT_TRUE(inventory.unreadable().isEmpty());
    EXPECT_EQ(inventory.toText(), QByteArray("Pelmora=900150983CD24FB0D6963F7D28E17F72\r\n"
                                             "Resource/x=y.ini=D41D8CD98F00B204E9800998ECF8427E\r\n"));
    auto parsed = Inventory::parse(inventory.toText());
    ASSERT_TRUE(parsed.ok());
    ASSERT_EQ(parsed->entries().size(), 2);
    EXPECT_EQ(parsed->entries()[1].Path, QStringLiteral("Resource/x=y.ini"));
    // A line with no separator fails to parse, and so does one whose digest is malformed.
    EXPECT_FALSE(Inventory::parse("no digest here\r\n").ok());
    EXPECT_FALSE(Inventory::parse("a=XYZ\r\n").ok());
}

TEST(Inventory, a_file_that_cannot_be_read_is_left_out_and_named)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a.txt"), "a");
    writeFile(dir.filePath("b.txt"), "b");
    writeFile(dir.filePath("c.txt"), "c");
    // Gone between listing and reading, as a file the user may not read would be.
    const Inventory inventory = Inventory::scan(dir.path(), [&](const QString& path) {
        // The callback gets each relative path before that file is read, so deleting b.txt here
        // makes its read fail after it was already listed.
        if (path == QLatin1String("b.txt"))
            QFile::remove(dir.filePath("b.txt"));
    });
    ASSERT_EQ(inventory.entries().size(), 2);
    EXPECT_EQ(inventory.entries()[0].Path, QStringLiteral("a.txt"));
    EXPECT_EQ(inventory.entries()[1].Path, QStringLiteral("c.txt"));
    ASSERT_EQ(inventory.unreadable().size(), 1);
    // The unreadable message carries the file's full path, not just its relative name.
    EXPECT_TRUE(inventory.unreadable()[0].contains(dir.filePath("b.txt"))) << inventory.unreadable()[0].toStdString();
}
