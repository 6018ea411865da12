#include "config/SysConfig.h"
#include "config/CliConfig.h"
#include "config/SyncFile.h"
#include "base/TextCipher.h"
#include "config/TileManageFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SysConfigTest : public ::testing::Test
{
protected:
    SysConfigTest() : FConfig(FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")))
    {
        FConfig.SetTodayProvider([] { return QDate(2026, 5, 20); });
    }
    QString file() const { return FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")); }
    TIniFile raw() const { return TIniFile(file()); }

    QTemporaryDir FDir;
    TSysConfig FConfig;
};

} // namespace

TEST_F(SysConfigTest, missing_file_reads_documented_defaults)
{
    EXPECT_EQ(FConfig.Language(), QStringLiteral("CH_CN"));
    EXPECT_TRUE(FConfig.BlackTheme());
    EXPECT_EQ(FConfig.UserRole(), 0);
    EXPECT_TRUE(FConfig.FirstLogin());
    EXPECT_FALSE(FConfig.RecPswrd());
    EXPECT_FALSE(FConfig.AutoLogin());
    EXPECT_EQ(FConfig.MySQLSvrPort(), 3306);
    EXPECT_TRUE(FConfig.AlertFileTypeSetup());
    EXPECT_EQ(FConfig.OrlanPatternSvrIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(FConfig.ShowTemplatePicIndex(), 2);
    EXPECT_EQ(FConfig.HttpPort(), 8001);
    EXPECT_EQ(FConfig.PrevTemplateYear(), QStringLiteral("2026"));
    EXPECT_EQ(FConfig.SummaryDateBegin(), QDate(2026, 5, 20));

    const struct
    {
        TConfigList list;
        bool table;
        int colVis;
    } lists[] = {
        {clTemplate, true, 5095}, {clDesign, true, 256},      {clSample, true, 512},
        {clPlate, false, 512},    {clPrice, false, 62930943},
    };
    for (const auto& l : lists) {
        EXPECT_EQ(FConfig.ViewAsTable(l.list), l.table) << l.list;
        EXPECT_EQ(FConfig.ColVis(l.list), l.colVis) << l.list;
        EXPECT_TRUE(FConfig.ShowOwnData(l.list)) << l.list;
        EXPECT_EQ(FConfig.StartDate(l.list), QDate(2026, 4, 20)) << l.list;
        EXPECT_EQ(FConfig.EndDate(l.list), QDate(2026, 5, 20)) << l.list;
    }
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(SysConfigTest, values_are_stored_under_their_documented_keys)
{
    ASSERT_TRUE(FConfig.SetViewAsTable(clPlate, true));
    ASSERT_TRUE(FConfig.SetColVis(clPlate, 7));
    ASSERT_TRUE(FConfig.SetStartDate(clPlateDownload, QDate(2026, 1, 2)));
    ASSERT_TRUE(FConfig.SetShowOwnData(clPrice, false));
    ASSERT_TRUE(FConfig.SetExePath(QStringLiteral(".dxf"), QStringLiteral("/opt/cad/bin/cad")));
    const TIniFile ini = raw();
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("AutoInfo"), QStringLiteral("ViewAsTable_Plate"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("AutoInfo"), QStringLiteral("CADFileColVis"), 0), 7);
    EXPECT_EQ(ini.ReadString(QStringLiteral("AutoInfo"), QStringLiteral("StartDate_PlateDownload"), QString()),
              QStringLiteral("2026-01-02"));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("ShowOwnData"), QStringLiteral("Price"), true));
    EXPECT_EQ(FConfig.ExePath(QStringLiteral(".DXF")), QStringLiteral("/opt/cad/bin/cad"));
    ASSERT_TRUE(FConfig.SetExePath(QStringLiteral(".dxf"), QString()));
    EXPECT_FALSE(raw().ValueExists(QStringLiteral("ExePath"), QStringLiteral(".dxf")));
}

TEST_F(SysConfigTest, blank_language_and_deleted_file_fall_back)
{
    ASSERT_TRUE(FConfig.SetLanguage(QStringLiteral("EN_US")));
    EXPECT_EQ(FConfig.Language(), QStringLiteral("EN_US"));
    ASSERT_TRUE(FConfig.SetLanguage(QString()));
    EXPECT_EQ(FConfig.Language(), QStringLiteral("CH_CN"));
    ASSERT_TRUE(QFile::remove(file()));
    EXPECT_EQ(FConfig.MySQLSvrPort(), 3306);
    ASSERT_TRUE(FConfig.SetMySQLSvrPort(3399));
    EXPECT_EQ(FConfig.MySQLSvrPort(), 3399);
}

TEST_F(SysConfigTest, encrypted_values_round_trip_and_fall_back_when_undecryptable)
{
    ASSERT_TRUE(FConfig.SetPswrd(QStringLiteral("密码 secret")));
    ASSERT_TRUE(FConfig.SetDBUser(QStringLiteral("pelmora")));
    ASSERT_TRUE(FConfig.SetDBPassWord(QStringLiteral("dbpass")));
    ASSERT_TRUE(FConfig.SetIPAddress(QStringLiteral("10.0.0.5")));
    EXPECT_EQ(FConfig.Pswrd(), QStringLiteral("密码 secret"));
    EXPECT_EQ(FConfig.DBUser(), QStringLiteral("pelmora"));
    EXPECT_EQ(FConfig.DBPassWord(), QStringLiteral("dbpass"));
    EXPECT_EQ(FConfig.IPAddress(), QStringLiteral("10.0.0.5"));

    const TIniFile ini = raw();
    const QString storedPswrd = ini.ReadString(QStringLiteral("MainDBConfig"), QStringLiteral("Pswrd"), QString());
    EXPECT_EQ(*DecryptText(storedPswrd, QStringLiteral("Kormu@7391_!"), 2), QStringLiteral("密码 secret"));
    const QString storedUser = ini.ReadString(QStringLiteral("MainDBConfig"), QStringLiteral("DBUser"), QString());
    EXPECT_EQ(*DecryptText(storedUser, QStringLiteral("pelto"), 0), QStringLiteral("pelmora"));

    TIniFile writable(file());
    for (const char* key : {"Pswrd", "DBUser", "DBPassWord", "IPAddress"})
        ASSERT_TRUE(
            writable.WriteString(QStringLiteral("MainDBConfig"), QLatin1String(key), QStringLiteral("0BADF00D")));
    EXPECT_EQ(FConfig.Pswrd(), QString());
    EXPECT_EQ(FConfig.DBUser(), QStringLiteral("root"));
    EXPECT_EQ(FConfig.DBPassWord(), QStringLiteral("pelto"));
    EXPECT_EQ(FConfig.IPAddress(), QString());
}

TEST_F(SysConfigTest, exclude_list_is_renumbered_after_removing_the_middle_folder)
{
    ASSERT_TRUE(FConfig.SaveExcludePath({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));
    ASSERT_TRUE(FConfig.SaveExcludePath({QStringLiteral("/a"), QStringLiteral("/c")}));
    EXPECT_EQ(FConfig.ReadSectionValues(QStringLiteral("ExcludePathLst")),
              (QStringList{QStringLiteral("0=/a"), QStringLiteral("1=/c")}));
    EXPECT_EQ(FConfig.ExcludePaths(), (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
}

TEST(CliConfig, server_host_decrypts_or_falls_back_to_the_default)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Assistant/Upgrade/Config/cliConfig.ini"));
    TCliConfig cli(file, QStringLiteral("Kormu@7391_!"));
    EXPECT_EQ(cli.ServerHost(), TCliConfig::DefaultServiceHost());
    EXPECT_EQ(cli.ServerHttpPort(), 8008);
    EXPECT_EQ(cli.ServerPort(), 10101);

    ASSERT_TRUE(
        cli.SetEncryptedServerHost(EncryptText(QStringLiteral(" update.example "), QStringLiteral("Kormu@7391_!"), 0)));
    EXPECT_EQ(cli.ServerHost(), QStringLiteral("update.example"));
    ASSERT_TRUE(cli.SetEncryptedServerHost(QStringLiteral("not hex")));
    EXPECT_EQ(cli.ServerHost(), TCliConfig::DefaultServiceHost());
    ASSERT_TRUE(cli.SetServerHost(QStringLiteral("10.1.1.1")));
    EXPECT_EQ(TCliConfig(file, QStringLiteral("Kormu@7391_!")).ServerHost(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(TCliConfig(file, QStringLiteral("other key")).ServerHost(), TCliConfig::DefaultServiceHost());
}

TEST(SyncFile, holds_one_stamp_line)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Assistant/Upgrade/Sync.dat"));
    EXPECT_EQ(SyncFile::ReadStamp(file), QString());
    ASSERT_TRUE(SyncFile::WriteStamp(file, QStringLiteral("20260101.1")));
    ASSERT_TRUE(SyncFile::WriteStamp(file, QStringLiteral("20260102.7")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Sync=20260102.7\r\n"));
    EXPECT_EQ(SyncFile::ReadStamp(file), QStringLiteral("20260102.7"));
}

TEST(TileManageFile, keeps_caption_colour_and_size_per_tile)
{
    QTemporaryDir dir;
    TTileManageFile tiles(dir.filePath(QStringLiteral("TileManage.ini")));
    EXPECT_FALSE(tiles.Exists());
    EXPECT_EQ(tiles.Size(QStringLiteral("tci_CAD")), 1);
    EXPECT_FALSE(tiles.Color(QStringLiteral("tci_CAD")).has_value());
    ASSERT_TRUE(tiles.Write(QStringLiteral("tci_CAD"), QStringLiteral("纸样"), 0x00FF8800, 2));
    EXPECT_EQ(tiles.Caption(QStringLiteral("TCI_CAD")), QStringLiteral("纸样"));
    EXPECT_EQ(tiles.Color(QStringLiteral("tci_CAD")), 0x00FF8800);
    EXPECT_EQ(tiles.Size(QStringLiteral("tci_CAD")), 2);
    ASSERT_TRUE(tiles.Write(QStringLiteral("tci_CAD"), QString(), 1, 0));
    EXPECT_EQ(tiles.Caption(QStringLiteral("tci_CAD")), QString());
    ASSERT_TRUE(tiles.Reset());
    EXPECT_FALSE(tiles.Exists());
}
