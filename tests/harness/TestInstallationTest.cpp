#include "support/TestInstallation.h"
#include "base/AppPaths.h"
#include "config/CliConfig.h"
#include "config/SysConfig.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(TestInstallationBuilder, puts_each_chosen_part_where_the_programs_look_for_it)
{
    QString root;
    {
        TestInstallation installation({.resourceLibraries = true,
                                       .skins = true,
                                       .signUpFiles = true,
                                       .languages = {QStringLiteral("EN_US")},
                                       .current = true});
        ASSERT_TRUE(installation.isValid()) << installation.error().toStdString();
        root = installation.root();
        EXPECT_EQ(AppPaths::installDir(), root);
        for (const QString& file : {InstallPath::ResourceLibrary, InstallPath::AdvertiseLibrary, InstallPath::Regions,
                                    InstallPath::Distribute, QStringLiteral("Resource/MetroBlack.qss"),
                                    QStringLiteral("Language/EN_US/TMainFrm.ini")})
            EXPECT_TRUE(QFileInfo(AppPaths::path(file)).isFile()) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(installation.path(QStringLiteral("Language/CH_CN"))));
        EXPECT_FALSE(QFileInfo::exists(installation.path(InstallPath::SoftConfig)));
    }
    EXPECT_NE(AppPaths::installDir(), root);
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(TestInstallationBuilder, settings_reach_the_files_the_programs_read)
{
    TestInstallation installation;
    ASSERT_TRUE(installation.pointAtAccountService(QStringLiteral("127.0.0.1"), 18001));
    ASSERT_TRUE(
        installation.pointAtDatabase(QStringLiteral("db.lan"), 3399, QStringLiteral("client"), QStringLiteral("p&w")));
    ASSERT_TRUE(installation.pointAtUpdateServer(QStringLiteral("127.0.0.1"), 18008, 20101));
    ASSERT_TRUE(installation.rememberLogin(QStringLiteral("admin"), QStringLiteral("秘密"), true));

    TSysConfig config(installation.path(InstallPath::SoftConfig));
    EXPECT_EQ(config.ReadString(QStringLiteral("Server"), QStringLiteral("Host"), {}), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(config.HttpPort(), 18001);
    EXPECT_EQ(config.IPAddress(), QStringLiteral("db.lan"));
    EXPECT_EQ(config.DBPassWord(), QStringLiteral("p&w"));
    EXPECT_EQ(config.Pswrd(), QStringLiteral("秘密"));
    EXPECT_TRUE(config.AutoLogin());
    TCliConfig cli(installation.path(InstallPath::CliConfig), config.SuiteKey());
    EXPECT_EQ(cli.ServerHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(cli.ServerHttpPort(), 18008);
    EXPECT_EQ(cli.ServerPort(), 20101);
}

TEST(TestInstallationBuilder, a_missing_part_makes_it_invalid_and_says_which)
{
    TestInstallation installation({.languages = {QStringLiteral("XX_NONE")}});
    EXPECT_FALSE(installation.isValid());
    EXPECT_TRUE(installation.error().contains(QStringLiteral("XX_NONE"))) << installation.error().toStdString();
}
