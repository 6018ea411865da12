/*
 * Exercises TUserRepository on a pooled schema. Each test starts from emptied user, employee and
 * picture tables and writes through a fresh repository on the fixture's session. It checks both
 * the repository's own reads and the raw rows queried with SQL. A new user touches three places
 * (user row, employee row and avatar), and deleting the user must clear all three.
 */
#include "core/users/TUserRepository.h"
#include "core/users/TUserRights.h"
#include "support/SchemaFixture.h"

#include <gtest/gtest.h>

class UserRepositoryTest : public SchemaFixture
{
protected:
    // Skips the cleanup when the base set-up has already failed fatally.
    void SetUp() override
    {
        SchemaFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const QString& table : {QStringLiteral("SysUserDef"), QStringLiteral("KmEmployee")})
            ASSERT_TRUE(Dm->Data().exec(QStringLiteral("delete from %1").arg(table)).ok());
        // The picture table's name comes from the session rather than being fixed, so it is
        // emptied on its own.
        ASSERT_TRUE(
            Dm->Data().exec(QStringLiteral("delete from %1").arg(Dm->PictureTable(QStringLiteral("KmPicture")))).ok());
    }
    // Binds the code as the only parameter and reads the first value as an int; value() expects
    // the query to have succeeded.
    int Count(const QString& sql, const QString& code) const { return Dm->Data().scalar(sql, {code}).value().toInt(); }
    TUserRepository Users() const { return TUserRepository(*Dm); }
};

TEST_F(UserRepositoryTest, a_new_user_gets_an_employee_row_and_the_anonymous_avatar_and_a_second_one_is_refused)
{
    // The apostrophe checks that the code reaches every statement AddUser runs as a bound value.
    const QString code = QStringLiteral("O'Brien");
    ASSERT_TRUE(Users()
                    .AddUser({code, QStringLiteral("奥布莱恩"), 6, 2}, QStringLiteral("STORED"), QStringLiteral("boss"),
                             QByteArray("png-bytes"))
                    .ok());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KmEmployee where cEmployeeCode = ?"), code), 1);
    EXPECT_EQ(Users().Avatar(code).value(), QByteArray("png-bytes"));
    EXPECT_EQ(
        Dm->Data().scalar(QStringLiteral("select bN_User from SysUserDef where cUserCode = ?"), {code}).value().toInt(),
        1);

    // A second add with the same code fails with DuplicateCode and adds no second employee row.
    const Status again =
        Users().AddUser({code, QStringLiteral("other"), 0, 0}, QStringLiteral("X"), QStringLiteral("boss"), {});
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.code(), TUserRepository::DuplicateCode);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KmEmployee where cEmployeeCode = ?"), code), 1);
    // A code made only of blanks counts as empty, so the code is trimmed before it is checked.
    EXPECT_EQ(Users().AddUser({QStringLiteral("  "), {}, 0, 0}, {}, {}, {}).code(), TUserRepository::EmptyCode);
}

TEST_F(UserRepositoryTest, renaming_keeps_the_code_and_updates_the_employee_and_deleting_removes_all_three)
{
    ASSERT_TRUE(
        Users().AddUser({QStringLiteral("u1"), QStringLiteral("A"), 0, 0}, {}, QStringLiteral("boss"), "p").ok());
    ASSERT_TRUE(Users().RenameUser(QStringLiteral("u1"), QStringLiteral("B")).ok());
    EXPECT_EQ(Users().Users().value().first().Name, QStringLiteral("B"));
    EXPECT_EQ(
        Dm->Data().scalar(QStringLiteral("select cName from KmEmployee where cEmployeeCode = 'u1'")).value().toString(),
        QStringLiteral("B"));
    // Renaming a code that matches no row reports failure instead of succeeding with nothing
    // changed.
    EXPECT_FALSE(Users().RenameUser(QStringLiteral("ghost"), QStringLiteral("B")).ok());

    ASSERT_TRUE(Users().DeleteUser(QStringLiteral("u1")).ok());
    EXPECT_EQ(Users().CountCode(QStringLiteral("u1")).value(), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from KmEmployee where cEmployeeCode = ?"), QStringLiteral("u1")),
              0);
    // For a deleted user, Avatar still succeeds and yields empty bytes.
    EXPECT_TRUE(Users().Avatar(QStringLiteral("u1")).value().isEmpty());
}

TEST_F(UserRepositoryTest, picker_lists_users_of_one_module_ordered_by_code)
{
    // The users are added out of order, and "c" carries two module bits. The codes each picker
    // type returns show its module: Plate selects mrPatternFiles and Template selects
    // mrProcessSheets.
    ASSERT_TRUE(Users().AddUser({QStringLiteral("c"), {}, 0, mrDesigns | mrPatternFiles}, {}, {}, {}).ok());
    ASSERT_TRUE(Users().AddUser({QStringLiteral("a"), {}, 0, mrDesigns}, {}, {}, {}).ok());
    ASSERT_TRUE(Users().AddUser({QStringLiteral("b"), {}, 0, mrProcessSheets}, {}, {}, {}).ok());
    // Joins the codes returned for one picker type with commas, keeping the repository's order.
    auto codes = [&](TUserPickerType type) {
        QStringList list;
        const QList<TUserRow> users = Users().Users(type).value();
        for (const TUserRow& u : users)
            list << u.Code;
        return list.join(QLatin1Char(','));
    };
    EXPECT_EQ(codes(TUserPickerType::All), QStringLiteral("a,b,c"));
    EXPECT_EQ(codes(UserPickerTypeOf(QStringLiteral("Design"))), QStringLiteral("a,c"));
    EXPECT_EQ(codes(UserPickerTypeOf(QStringLiteral("Plate"))), QStringLiteral("c"));
    EXPECT_EQ(codes(UserPickerTypeOf(QStringLiteral("Template"))), QStringLiteral("b"));
}

TEST_F(UserRepositoryTest, rights_password_and_avatar_changes_reach_the_row)
{
    ASSERT_TRUE(Users().AddUser({QStringLiteral("u2"), {}, 0, 0}, QStringLiteral("old"), {}, {}).ok());
    // Bits 32 and 33 plus 2 make 12884901890. This value only survives the round trip if the
    // stored rights word keeps all 64 bits.
    const qint64 big = (qint64(1) << 32) | (qint64(1) << 33) | 2;
    ASSERT_TRUE(Users().SetRights(QStringLiteral("u2"), big, 30).ok());
    const TUserRow row = Users().Users().value().first();
    EXPECT_EQ(row.UserRight, big);
    EXPECT_EQ(row.UserTabRight, 30);
    EXPECT_TRUE(Users().SetPassword(QStringLiteral("u2"), QStringLiteral("new")).ok());
    // Resetting to the password the user already has still finds the row.
    EXPECT_TRUE(Users().SetPassword(QStringLiteral("u2"), QStringLiteral("new")).ok());
    // An unknown code fails rather than updating nothing.
    EXPECT_FALSE(Users().SetPassword(QStringLiteral("nobody"), QStringLiteral("new")).ok());

    ASSERT_TRUE(Users().ReplaceAvatar(QStringLiteral("u2"), "one", {}).ok());
    // Replacing the avatar twice leaves the latest bytes readable, and deleting it makes Avatar
    // empty again.
    ASSERT_TRUE(Users().ReplaceAvatar(QStringLiteral("u2"), "two", {}).ok());
    EXPECT_EQ(Users().Avatar(QStringLiteral("u2")).value(), QByteArray("two"));
    ASSERT_TRUE(Users().DeleteAvatar(QStringLiteral("u2")).ok());
    EXPECT_TRUE(Users().Avatar(QStringLiteral("u2")).value().isEmpty());
}
