/*
 * Checks the enciphered account settings kept in an INI file inside a temporary directory. Each
 * value written through AccountKeys must read back unchanged, and the raw stored text must decrypt
 * with the expected key and mode. Values that are blank, or that fail to decrypt, must read as
 * fixed defaults. Each test gets a fresh directory and a TSysConfig bound to the file in it.
 */
#include "core/account/AccountKeys.h"
#include "base/IniFile.h"
#include "base/TextCipher.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class AccountKeysTest : public ::testing::Test
{
protected:
    QString file() const { return FDir.filePath(QStringLiteral("Resource/SoftConfig.ini")); }
    // Reads the raw text under MainDBConfig without going through AccountKeys, so a test can see
    // the enciphered form; a missing key reads as empty.
    QString stored(const char* key) const
    {
        return TIniFile(file()).ReadString(QStringLiteral("MainDBConfig"), QLatin1String(key), QString());
    }

    // Declared before FConfig so the directory exists when FConfig's initializer calls file();
    // members are initialized in declaration order.
    QTemporaryDir FDir;
    TSysConfig FConfig{file()};
};
} // namespace

TEST_F(AccountKeysTest, encrypted_values_round_trip_under_their_keys)
{
    ASSERT_TRUE(AccountKeys::WritePswrd(FConfig, QStringLiteral("密码 secret")));
    ASSERT_TRUE(AccountKeys::WriteDBUser(FConfig, QStringLiteral("pelmora")));
    ASSERT_TRUE(AccountKeys::WriteDBPassWord(FConfig, QStringLiteral("dbpass")));
    ASSERT_TRUE(AccountKeys::WriteIPAddress(FConfig, QStringLiteral("10.0.0.5")));
    EXPECT_EQ(AccountKeys::ReadPswrd(FConfig), QStringLiteral("密码 secret"));
    EXPECT_EQ(AccountKeys::ReadDBUser(FConfig), QStringLiteral("pelmora"));
    EXPECT_EQ(AccountKeys::ReadDBPassWord(FConfig), QStringLiteral("dbpass"));
    EXPECT_EQ(AccountKeys::ReadIPAddress(FConfig), QStringLiteral("10.0.0.5"));

    // Decrypting the raw text directly pins the cipher settings: the password uses its own key
    // with mode 2, and the database user uses the other key with mode 0.
    EXPECT_EQ(*DecryptText(stored("Pswrd"), QStringLiteral("Kormu@7391_!"), 2), QStringLiteral("密码 secret"));
    EXPECT_EQ(*DecryptText(stored("DBUser"), QStringLiteral("pelto"), 0), QStringLiteral("pelmora"));
    // Changing the configured word changes the key, so the stored user no longer decrypts and the
    // read falls back to root.
    ASSERT_TRUE(FConfig.Write(CoreKeys::ConfigWord, QStringLiteral("other word")));
    EXPECT_EQ(AccountKeys::ReadDBUser(FConfig), QStringLiteral("root")) << "the configured word keys the values";
}

TEST_F(AccountKeysTest, undecryptable_values_fall_back)
{
    TIniFile writable(file());
    // The same hex text goes under all four keys, and it does not decrypt under the current key.
    for (const char* key : {"Pswrd", "DBUser", "DBPassWord", "IPAddress"})
        ASSERT_TRUE(
            writable.WriteString(QStringLiteral("MainDBConfig"), QLatin1String(key), QStringLiteral("0BADF00D")));
    // Each key has its own fallback: empty for the password and the address, root for the user,
    // and a fixed word for the database password.
    EXPECT_EQ(AccountKeys::ReadPswrd(FConfig), QString());
    EXPECT_EQ(AccountKeys::ReadDBUser(FConfig), QStringLiteral("root"));
    EXPECT_EQ(AccountKeys::ReadDBPassWord(FConfig), QStringLiteral("pelto"));
    EXPECT_EQ(AccountKeys::ReadIPAddress(FConfig), QString());
    // A DBUser entry in the Defaults section replaces the built-in root fallback.
    ASSERT_TRUE(writable.WriteString(QStringLiteral("Defaults"), QStringLiteral("DBUser"), QStringLiteral("client")));
    EXPECT_EQ(AccountKeys::ReadDBUser(FConfig), QStringLiteral("client"));
}

TEST_F(AccountKeysTest, blank_service_settings_read_as_the_defaults)
{
    // Whitespace-only and empty values both count as blank.
    ASSERT_TRUE(FConfig.Write(AccountKeys::AccountHost, QStringLiteral("  ")));
    ASSERT_TRUE(FConfig.Write(AccountKeys::LoginKey, QString()));
    EXPECT_EQ(AccountKeys::ReadAccountHost(FConfig), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(AccountKeys::ReadLoginKey(FConfig), QStringLiteral("avmrg8828"));
    // Surrounding spaces are trimmed, and the text inside them comes back as stored.
    ASSERT_TRUE(FConfig.Write(AccountKeys::SID, QStringLiteral(" {X} ")));
    EXPECT_EQ(AccountKeys::ReadSID(FConfig), QStringLiteral("{X}"));
}
