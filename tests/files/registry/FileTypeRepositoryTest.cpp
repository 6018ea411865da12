/*
 * Tests TFileTypeRepository, which lists type rows with a per-user Used flag taken from enablement
 * rows (iType 4 with cLogUser), adds or removes those rows and stores type icons. The fixture
 * gives .prj an icon and .pla a NULL iType with the shared bCheck set to 1, so Used cannot come
 * from bCheck.
 */
#include "RegistryFixture.h"

#include "files/TFileTypeRepository.h"

namespace {
class FileTypeRepositoryTest : public RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        InsertType("P", ".prj", "Pattern", true);
        InsertType("L", ".pla", "Layout", false, QVariant());
        Exec("UPDATE FilePathExt SET bCheck = 1 WHERE MID = 'L'");
    }
    // Shows each listed type as its name plus + or -; rows come back ordered by name, so .pla
    // precedes .prj.
    QStringList Used(const QString& user, const QString& extension = {}) const
    {
        QStringList used;
        const Result<QList<TFileTypeRow>> rows = Repository().Rows(user, extension);
        for (const TFileTypeRow& row : rows.value())
            used << row.Name + (row.Used ? QStringLiteral("+") : QStringLiteral("-"));
        return used;
    }
    TFileTypeRepository Repository() const { return TFileTypeRepository(Sql()); }
};
} // namespace

TEST_F(FileTypeRepositoryTest, each_user_sees_only_his_own_choice)
{
    EXPECT_EQ(Used("anna"), (QStringList{".pla-", ".prj-"})) << "the shared bCheck is not the answer";
    ASSERT_TRUE(Repository().SetEnabled("P", "anna", true).ok());
    // Enabling twice leaves one row, and that row's MID is 36 characters long, the length of a
    // UUID in text form.
    ASSERT_TRUE(Repository().SetEnabled("P", "anna", true).ok());
    ASSERT_TRUE(Repository().SetEnabled("L", "bert", true).ok());
    EXPECT_EQ(Used("anna"), (QStringList{".pla-", ".prj+"}));
    EXPECT_EQ(Used("bert"), (QStringList{".pla+", ".prj-"}));
    EXPECT_EQ(Used("bert", ".prj"), QStringList{".prj-"});
    EXPECT_EQ(Enablements("anna"), 1) << "enabling again replaces the row";
    EXPECT_EQ(Scalar("SELECT LENGTH(MID) FROM FilePathExt WHERE iType = 4 AND cLogUser = 'anna'").toInt(), 36);
    // IsEnabled ignores the case of the extension.
    EXPECT_TRUE(Repository().IsEnabled(".PRJ", "anna").value());
    EXPECT_FALSE(Repository().IsEnabled(".prj", "bert").value());
    EXPECT_TRUE(Repository().HasEnabledTypes("bert").value());
    EXPECT_FALSE(Repository().HasEnabledTypes("carl").value());

    ASSERT_TRUE(Repository().SetEnabled("P", "anna", false).ok());
    EXPECT_EQ(Used("anna"), (QStringList{".pla-", ".prj-"}));
    EXPECT_EQ(Enablements("bert"), 1);
    // Ordered by cName the flags read .pla then .prj, so bCheck is 1 and 0 as inserted.
    EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(bCheck ORDER BY cName) FROM FilePathExt WHERE MID IN ('P', 'L')").toString(),
              QStringLiteral("1,0"))
        << "nobody rewrites the shared flag";
}

TEST_F(FileTypeRepositoryTest, a_vanished_type_gets_no_enablement)
{
    // An unknown MID is refused with TypeVanished and writes no enablement row.
    const Status refused = Repository().SetEnabled("gone", "anna", true);
    EXPECT_EQ(refused.code(), TFileTypeRepository::TypeVanished);
    EXPECT_EQ(Enablements("anna"), 0);
}

TEST_F(FileTypeRepositoryTest, an_icon_is_set_only_on_a_type_without_one)
{
    const QByteArray other = Jpeg(Qt::red);
    // P already has an icon, so SetIcon leaves it; L had none and takes the new bytes, which makes
    // the first row, .pla, report HasIcon.
    ASSERT_TRUE(Repository().SetIcon("P", other).ok());
    EXPECT_NE(Repository().Icon("P").value(), other);
    ASSERT_TRUE(Repository().SetIcon("L", other).ok());
    EXPECT_EQ(Repository().Icon("L").value(), other);
    EXPECT_TRUE(Repository().Rows("anna").value().first().HasIcon);
}
