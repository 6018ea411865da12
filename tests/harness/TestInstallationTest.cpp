/*
 * Checks that TestInstallation builds a temporary install folder holding only the parts its
 * options ask for. While the object is alive, AppPaths points at that folder; on destruction the
 * folder is removed and AppPaths points elsewhere. A part that cannot be found makes the
 * installation invalid, with an error naming that part.
 */
#include "support/TestInstallation.h"
#include "base/AppPaths.h"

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
        // Only EN_US was chosen, so no CH_CN language folder may be there, and no SoftConfig file
        // either.
        EXPECT_FALSE(QFileInfo::exists(installation.path(QStringLiteral("Language/CH_CN"))));
        EXPECT_FALSE(QFileInfo::exists(installation.path(InstallPath::SoftConfig)));
    }
    // The root must be gone and AppPaths must no longer point at it.
    EXPECT_NE(AppPaths::installDir(), root);
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(TestInstallationBuilder, a_missing_part_makes_it_invalid_and_says_which)
{
    // No XX_NONE language is shipped, so this part cannot be copied.
    TestInstallation installation({.languages = {QStringLiteral("XX_NONE")}});
    EXPECT_FALSE(installation.isValid());
    EXPECT_TRUE(installation.error().contains(QStringLiteral("XX_NONE"))) << installation.error().toStdString();
}
