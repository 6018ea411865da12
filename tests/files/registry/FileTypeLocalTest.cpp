/*
 * Tests TFileTypeLocal, which keeps a user's assigned programs, the download and output folders
 * and the exclude list in a TSysConfig ini inside a temporary install directory. Every change is
 * checked through FileKeys::ReadExcludePaths, which shows which folders each assignment adds or
 * drops.
 */
#include "base/AppPaths.h"
#include "config/FileKeys.h"
#include "config/SysConfig.h"
#include "files/TFileTypeLocal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class FileTypeLocalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Setting the install directory to the temporary one makes folders such as
        // Assistant/Tessel resolve beneath it; TearDown resets it so later tests start clear.
        AppPaths::setInstallDir(Dir.path());
    }
    void TearDown() override { AppPaths::setInstallDir(QString()); }

    QStringList Excluded() const { return FileKeys::ReadExcludePaths(Config); }
    QString Program(const QString& relative)
    {
        const QString path = Dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir Dir;
    TSysConfig Config{Dir.filePath("SoftConfig.ini")};
    TFileTypeLocal Local{Config};
};
} // namespace

TEST_F(FileTypeLocalTest, enabling_vsf_excludes_the_tessel_scratch_folder_once)
{
    ASSERT_TRUE(Local.TypeEnabled(".prj"));
    EXPECT_TRUE(Excluded().isEmpty());
    // The extension is matched without case, and enabling .vsf twice must not add the folder
    // twice.
    ASSERT_TRUE(Local.TypeEnabled(".VSF"));
    ASSERT_TRUE(Local.TypeEnabled(".vsf"));
    EXPECT_EQ(Excluded(), QStringList{Dir.path() + "/Assistant/Tessel/File/TempFile/"});
}

TEST_F(FileTypeLocalTest, a_program_folder_is_excluded_while_a_program_there_is_assigned)
{
    const QString cad = Program("cad/bin/cad");
    const QString viewer = Program("cad/bin/viewer");
    ASSERT_TRUE(Local.AssignProgram(".dxf", cad));
    ASSERT_TRUE(Local.AssignProgram(".plt", viewer));
    EXPECT_EQ(Local.ExePath(".dxf"), cad);
    // Two programs in one folder give a single exclude entry.
    EXPECT_EQ(Excluded(), QStringList{Dir.path() + "/cad/bin/"});

    ASSERT_TRUE(Local.CancelProgram(".dxf"));
    EXPECT_EQ(Local.ExePath(".dxf"), QString());
    // The folder stays excluded until the last program in it is cancelled.
    EXPECT_EQ(Excluded().size(), 1) << "the viewer still lives there";
    ASSERT_TRUE(Local.CancelProgram(".plt"));
    EXPECT_TRUE(Excluded().isEmpty());
}

TEST_F(FileTypeLocalTest, an_assigned_program_counts_only_while_it_is_an_executable_file)
{
    const QString cad = Program("cad");
    ASSERT_TRUE(Local.AssignProgram(".dxf", cad));
    EXPECT_EQ(Local.UsableExePath(".dxf"), cad);
    // Losing the execute bit, and later the file itself, makes UsableExePath empty while ExePath
    // keeps the stored value.
    QFile::setPermissions(cad, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Local.UsableExePath(".dxf"), QString());
    QFile::remove(cad);
    EXPECT_EQ(Local.UsableExePath(".dxf"), QString());
    EXPECT_EQ(Local.ExePath(".dxf"), cad) << "kept until the user assigns another";
}

TEST_F(FileTypeLocalTest, download_and_output_folder_must_differ_in_any_case)
{
    using F = TFileTypeLocal::TFolder;
    using C = TFileTypeLocal::TChange;
    ASSERT_EQ(Local.SetFolder(F::Output, "/srv/Work"), C::Stored);
    EXPECT_EQ(Local.Folder(F::Output), QStringLiteral("/srv/Work/"));
    // Folders are compared without case and after adding the trailing slash, so /SRV/work/ clashes
    // with /srv/Work/ and is not stored.
    EXPECT_EQ(Local.SetFolder(F::Download, "/SRV/work/"), C::SameAsOther);
    EXPECT_EQ(Local.Folder(F::Download), QString());
    EXPECT_EQ(Excluded(), QStringList{"/srv/Work/"});

    ASSERT_EQ(Local.SetFolder(F::Download, "/srv/down"), C::Stored);
    EXPECT_EQ(Local.SetFolder(F::Output, "/srv/Down"), C::SameAsOther);
    ASSERT_EQ(Local.SetFolder(F::Output, "/srv/out"), C::Stored);
    // Replacing the output folder drops the old one from the exclude list.
    EXPECT_EQ(Excluded(), (QStringList{"/srv/down/", "/srv/out/"})) << "the old output folder left the list";
}
