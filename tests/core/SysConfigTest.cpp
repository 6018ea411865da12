/*
 * Tests the typed configuration layer over SoftConfig.ini and the small files beside it. The
 * fixture builds a TSysConfig inside a temporary directory and pins "today", so date defaults are
 * fixed. raw() reopens the same file as a plain TIniFile, which lets tests check the stored key
 * names and formats. DocumentedKeys lists every section, key and default, and the first test
 * matches it both ways against TConfigKeyBase::declared(). The remaining tests cover creating the
 * file on first write, per-list keys, blank-value fallbacks, exclude-list renumbering, the client
 * config with its encrypted host, the sync stamp file and the tile manage file.
 */
#include "config/SysConfig.h"
#include "base/TextCipher.h"
#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/FileKeys.h"
#include "config/ListKeys.h"
#include "config/SyncFile.h"
#include "config/TileManageFile.h"
#include "core/account/AccountKeys.h"
#include "core/users/UsersKeys.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// FDir is declared before FConfig, so it is built first and the initializer can call
// FDir.filePath; swapping the two members would use FDir before it exists.
class SysConfigTest : public ::testing::Test
{
protected:
    SysConfigTest() : FConfig(FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")))
    {
        // Every date-derived default depends on this provider. Start dates fall one month before
        // it, end dates on it, and the Prev*Info years are its year as text.
        FConfig.SetTodayProvider([] { return QDate(2026, 5, 20); });
    }
    QString file() const { return FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")); }
    // Each call opens the file again, so it shows what is on disk now, not what FConfig holds.
    TIniFile raw() const { return TIniFile(file()); }

    QTemporaryDir FDir;
    TSysConfig FConfig;
};

} // namespace

namespace {
// The documented keys of SoftConfig.ini with their defaults, "today" being 2026-05-20.
struct TKeyRow
{
    const char* section;
    const char* key;
    QVariant defaultValue;
};
const TKeyRow DocumentedKeys[] = {
    {"AutoInfo", "Language", "CH_CN"},
    {"AutoInfo", "BlackTheme", true},
    {"AutoInfo", "UserRole", 0},
    {"AutoInfo", "FirstLogin", true},
    {"AutoInfo", "RecPswrd", false},
    {"AutoInfo", "AutoLogin", false},
    {"AutoInfo", "MySQLSvrPort", 3306},
    {"AutoInfo", "AlertFileTypeSetup", true},
    {"AutoInfo", "DelPrjAfterSavePla", false},
    {"AutoInfo", "FileLoadDir", QString()},
    {"AutoInfo", "Orlan_PatternSvrIP", "127.0.0.1"},
    {"AutoInfo", "Orlan_LayoutSvrIP", "127.0.0.1"},
    {"AutoInfo", "ShowCADTemplateWhenCreateCADFile", true},
    {"AutoInfo", "CADTemplateSrchType", 0},
    {"AutoInfo", "CADTemplatesShowPicture", true},
    {"AutoInfo", "SyncShowTemplateInfo", false},
    {"AutoInfo", "ShowTemplatePicIndex", 2},
    {"AutoInfo", "DateFilter_Template", true},
    {"AutoInfo", "ViewAsTable_Template", true},
    {"AutoInfo", "ViewAsTable_Design", true},
    {"AutoInfo", "ViewAsTable_Sample", true},
    {"AutoInfo", "ViewAsTable_Plate", false},
    {"AutoInfo", "ViewAsTable_Price", false},
    {"AutoInfo", "TemplateColVis", 5095},
    {"AutoInfo", "DesignColVis", 256},
    {"AutoInfo", "SampleFileColVis", 512},
    {"AutoInfo", "CADFileColVis", 512},
    {"AutoInfo", "PriceColVis", 62930943},
    {"AutoInfo", "StartDate_Template", QDate(2026, 4, 20)},
    {"AutoInfo", "StartDate_Plate", QDate(2026, 4, 20)},
    {"AutoInfo", "StartDate_Design", QDate(2026, 4, 20)},
    {"AutoInfo", "StartDate_Sample", QDate(2026, 4, 20)},
    {"AutoInfo", "StartDate_Price", QDate(2026, 4, 20)},
    {"AutoInfo", "StartDate_PlateDownload", QDate(2026, 4, 20)},
    {"AutoInfo", "EndDate_Template", QDate(2026, 5, 20)},
    {"AutoInfo", "EndDate_Plate", QDate(2026, 5, 20)},
    {"AutoInfo", "EndDate_Design", QDate(2026, 5, 20)},
    {"AutoInfo", "EndDate_Sample", QDate(2026, 5, 20)},
    {"AutoInfo", "EndDate_Price", QDate(2026, 5, 20)},
    {"AutoInfo", "EndDate_PlateDownload", QDate(2026, 5, 20)},
    {"ShowOwnData", "Template", true},
    {"ShowOwnData", "Plate", true},
    {"ShowOwnData", "Design", true},
    {"ShowOwnData", "Sample", true},
    {"ShowOwnData", "Price", true},
    {"MainDBConfig", "LastLog", QString()},
    {"MainDBConfig", "Pswrd", QString()},
    {"MainDBConfig", "DBUser", QString()},
    {"MainDBConfig", "DBPassWord", QString()},
    {"MainDBConfig", "IPAddress", QString()},
    {"Server", "HttpPort", 8001},
    {"Language", "File", QString()},
    {"Output", "OutputPath", QString()},
    {"Output", "OutputExe", QString()},
    {"PrevTemplateInfo", "Year", "2026"},
    {"PrevTemplateInfo", "Season", QString()},
    {"PrevTemplateInfo", "Brand", QString()},
    {"PrevDesignInfo", "Year", "2026"},
    {"PrevDesignInfo", "Season", QString()},
    {"Summary", "DateType", 0},
    {"Summary", "DateBegin", QDate(2026, 5, 20)},
    {"Summary", "DateEnd", QDate(2026, 5, 20)},
    // Settings of this system beyond the original table.
    {"Cipher", "SuiteKey", "Kormu@7391_!"},
    {"Cipher", "ConfigWord", "pelto"},
    {"Cipher", "LoginKey", "avmrg8828"},
    {"Cipher", "SID", "{54F7B633-B195-41AA-9009-2DD29BBF1FF6}"},
    {"Defaults", "DBUser", "root"},
    {"Defaults", "DBPassWord", "pelto"},
    {"Server", "Host", "127.0.0.1"},
    {"Users", "InitialPassword", "123"},
};

// Lowercased, so two keys that differ only in case count as duplicates and still match their table
// row.
QString nameOf(const QString& section, const QString& key)
{
    return (section + QLatin1Char('/') + key).toLower();
}
} // namespace

TEST_F(SysConfigTest, declared_keys_are_the_documented_table)
{
    QHash<QString, const TConfigKeyBase*> declared;
    for (const TConfigKeyBase* key : TConfigKeyBase::declared()) {
        const QString name = nameOf(key->section(), key->key());
        EXPECT_FALSE(declared.contains(name)) << "declared twice: " << name.toStdString();
        declared.insert(name, key);
    }
    for (const TKeyRow& row : DocumentedKeys) {
        // take() removes each documented key as it is matched, so whatever is left afterwards was
        // declared without being documented.
        const TConfigKeyBase* key = declared.take(nameOf(QLatin1String(row.section), QLatin1String(row.key)));
        if (!key) {
            ADD_FAILURE() << "not declared: " << row.section << "/" << row.key;
            continue;
        }
        // The date rows match only because defaults are computed through FConfig and its pinned
        // today.
        const QVariant value = key->defaultVariant(FConfig);
        // The type is checked apart from the value, so a default that compares equal to the row
        // only after conversion still fails.
        EXPECT_STREQ(value.metaType().name(), row.defaultValue.metaType().name()) << row.section << "/" << row.key;
        EXPECT_TRUE(value == row.defaultValue)
            << row.section << "/" << row.key << ": " << value.toString().toStdString();
    }
    for (const QString& name : declared.keys())
        ADD_FAILURE() << "declared but not documented: " << name.toStdString();
    // Computing defaults must never create the file.
    EXPECT_FALSE(QFile::exists(file())) << "reading defaults creates nothing";
}

TEST_F(SysConfigTest, a_missing_file_reads_every_default_and_the_first_write_creates_it)
{
    // With no file, Read returns the defaults; the file appears only with the first Write, which
    // also creates the Resource folder.
    EXPECT_EQ(FConfig.Read(ListKeys::StartDate(clSample)), QDate(2026, 4, 20));
    EXPECT_EQ(FConfig.Read(ListKeys::PrevDesignYear), QStringLiteral("2026"));
    EXPECT_EQ(FConfig.Read(CoreKeys::HttpPort), 8001);
    EXPECT_FALSE(QFile::exists(file()));
    ASSERT_TRUE(FConfig.Write(CoreKeys::HttpPort, 18001));
    EXPECT_EQ(FConfig.Read(CoreKeys::HttpPort), 18001);
    // After the file is deleted, the next Read returns the default again, so Write leaves no
    // cached value behind.
    ASSERT_TRUE(QFile::remove(file()));
    EXPECT_EQ(FConfig.Read(CoreKeys::HttpPort), 8001);
    // Keys declared by the account module live in the same file.
    ASSERT_TRUE(FConfig.Write(AccountKeys::MySQLSvrPort, 3399));
    EXPECT_EQ(FConfig.Read(AccountKeys::MySQLSvrPort), 3399);
}

TEST_F(SysConfigTest, list_settings_are_stored_under_their_documented_keys)
{
    // Each list kind maps to its own keys. clPlate stores ViewAsTable_Plate but shares
    // CADFileColVis, and clPlateDownload has its own StartDate_PlateDownload.
    ASSERT_TRUE(FConfig.Write(ListKeys::ViewAsTable(clPlate), true));
    ASSERT_TRUE(FConfig.Write(ListKeys::ColVis(clPlate), 7));
    ASSERT_TRUE(FConfig.Write(ListKeys::StartDate(clPlateDownload), QDate(2026, 1, 2)));
    ASSERT_TRUE(FConfig.Write(ListKeys::ShowOwnData(clPrice), false));
    ASSERT_TRUE(FileKeys::WriteExePath(FConfig, QStringLiteral(".dxf"), QStringLiteral("/opt/cad/bin/cad")));
    const TIniFile ini = raw();
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("AutoInfo"), QStringLiteral("ViewAsTable_Plate"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("AutoInfo"), QStringLiteral("CADFileColVis"), 0), 7);
    // Dates are stored as yyyy-MM-dd text.
    EXPECT_EQ(ini.ReadString(QStringLiteral("AutoInfo"), QStringLiteral("StartDate_PlateDownload"), QString()),
              QStringLiteral("2026-01-02"));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("ShowOwnData"), QStringLiteral("Price"), true));
    // clPlate and clPlateDownload keep separate date windows but read one column-visibility key,
    // hence the 7.
    EXPECT_EQ(FConfig.Read(ListKeys::StartDate(clPlate)), QDate(2026, 4, 20)) << "each list has its own window";
    EXPECT_EQ(FConfig.Read(ListKeys::ColVis(clPlateDownload)), 7) << "the download list shows pattern files";
    // The extension lookup ignores case: ".DXF" finds the path written under ".dxf".
    EXPECT_EQ(FileKeys::ReadExePath(FConfig, QStringLiteral(".DXF")), QStringLiteral("/opt/cad/bin/cad"));
    // Writing an empty path deletes the key rather than storing a blank value.
    ASSERT_TRUE(FileKeys::WriteExePath(FConfig, QStringLiteral(".dxf"), QString()));
    EXPECT_FALSE(raw().ValueExists(QStringLiteral("ExePath"), QStringLiteral(".dxf")));
}

TEST_F(SysConfigTest, blank_language_and_cipher_keys_read_as_their_defaults)
{
    // Read returns a stored blank as blank, while the ReadLanguage and ReadSuiteKey helpers turn a
    // blank into the key's default.
    ASSERT_TRUE(FConfig.Write(CoreKeys::Language, QStringLiteral("EN_US")));
    EXPECT_EQ(CoreKeys::ReadLanguage(FConfig), QStringLiteral("EN_US"));
    ASSERT_TRUE(FConfig.Write(CoreKeys::Language, QString()));
    ASSERT_TRUE(FConfig.Write(CoreKeys::SuiteKey, QString()));
    EXPECT_EQ(FConfig.Read(CoreKeys::Language), QString());
    EXPECT_EQ(CoreKeys::ReadLanguage(FConfig), QStringLiteral("CH_CN"));
    EXPECT_EQ(CoreKeys::ReadSuiteKey(FConfig), QStringLiteral("Kormu@7391_!"));
    // A non-blank value passes through unchanged.
    ASSERT_TRUE(FConfig.Write(CoreKeys::ConfigWord, QStringLiteral("word")));
    EXPECT_EQ(CoreKeys::ReadConfigWord(FConfig), QStringLiteral("word"));
}

TEST_F(SysConfigTest, exclude_list_is_renumbered_after_removing_the_middle_folder)
{
    ASSERT_TRUE(
        FileKeys::WriteExcludePaths(FConfig, {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));
    // The whole section is rewritten and numbered from 0. After /b is dropped the entries are 0=/a
    // and 1=/c, with no gap and no stale third entry.
    ASSERT_TRUE(FileKeys::WriteExcludePaths(FConfig, {QStringLiteral("/a"), QStringLiteral("/c")}));
    EXPECT_EQ(FConfig.ReadSectionValues(QStringLiteral("ExcludePathLst")),
              (QStringList{QStringLiteral("0=/a"), QStringLiteral("1=/c")}));
    EXPECT_EQ(FileKeys::ReadExcludePaths(FConfig), (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
}

// TCliConfig gets a path whose folders do not exist yet and the key it decrypts with. With nothing
// stored, it reports the default host and ports 8008 and 10101.
TEST(CliConfig, server_host_decrypts_or_falls_back_to_the_default)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Assistant/Upgrade/Config/cliConfig.ini"));
    TCliConfig cli(file, QStringLiteral("Kormu@7391_!"));
    EXPECT_EQ(cli.ServerHost(), TCliConfig::DefaultServiceHost());
    EXPECT_EQ(cli.ServerHttpPort(), 8008);
    EXPECT_EQ(cli.ServerPort(), 10101);

    // The host is encrypted with selector 0; on reading, the decrypted text loses its surrounding
    // spaces.
    ASSERT_TRUE(
        cli.SetEncryptedServerHost(EncryptText(QStringLiteral(" update.example "), QStringLiteral("Kormu@7391_!"), 0)));
    EXPECT_EQ(cli.ServerHost(), QStringLiteral("update.example"));
    // Text that will not decrypt is still written, but it reads as the default host.
    ASSERT_TRUE(cli.SetEncryptedServerHost(QStringLiteral("not hex")));
    EXPECT_EQ(cli.ServerHost(), TCliConfig::DefaultServiceHost());
    // The host is stored so that only the same key reads it back: a config opened with another key
    // falls back to the default.
    ASSERT_TRUE(cli.SetServerHost(QStringLiteral("10.1.1.1")));
    EXPECT_EQ(TCliConfig(file, QStringLiteral("Kormu@7391_!")).ServerHost(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(TCliConfig(file, QStringLiteral("other key")).ServerHost(), TCliConfig::DefaultServiceHost());
}

// The second write replaces the first, leaving exactly one "Sync=" line ending in CRLF.
TEST(SyncFile, holds_one_stamp_line)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Assistant/Upgrade/Sync.dat"));
    // A missing file reads as an empty stamp.
    EXPECT_EQ(SyncFile::ReadStamp(file), QString());
    ASSERT_TRUE(SyncFile::WriteStamp(file, QStringLiteral("20260101.1")));
    ASSERT_TRUE(SyncFile::WriteStamp(file, QStringLiteral("20260102.7")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Sync=20260102.7\r\n"));
    EXPECT_EQ(SyncFile::ReadStamp(file), QStringLiteral("20260102.7"));
}

// A missing tile file reads as size 1 with no colour. Tile names ignore case. An empty caption
// clears the old one. Reset deletes the file.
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
