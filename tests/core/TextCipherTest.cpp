/*
 * Checks the hex text cipher against known vectors and its malformed-input errors. Cipher text is
 * uppercase hex: 16 digits hold the stored length, then 32 digits follow for each 16-byte block of
 * zero-padded text. DecryptText returns a Result that carries a code and a message on failure.
 * HexToBytes is the hex parser underneath.
 */
#include "base/TextCipher.h"

#include <gtest/gtest.h>

namespace {

// One known-answer row: plain text, key text, selector, and the expected hex.
struct CipherVector
{
    const char* plain;
    const char* key;
    // Selects the cipher variant; the rows cover selectors 0, 1 and 2.
    int selector;
    const char* cipher; // computed with `openssl enc -aes-*-ecb -nopad` over the zero-padded text
};

const CipherVector Vectors[] = {
    {"secret", "Kormu@7391_!", 0, "06B02F7926210A0B6947E8F96C6B241050F76689A5F2D01D"},
    {"0123456789abcdef", "Kormu@7391_!", 0, "1000000000000000675D3D68A2D4C60951A00E10523B13B0"},
    {"0123456789abcdefg", "Kormu@7391_!", 0,
     "1100000000000000675D3D68A2D4C60951A00E10523B13B0B70B5E6B5F0A0F76EEE4D107B1B6291B"},
    {"数据库密码", "pelto", 1, "0F000000000000009B1DCE03ACA15E5C2F37227E8B543BBE"},
    {"root", "pelto", 1, "04000000000000003CC41FA06CE07E9E6CA9C8525D30AB0C"},
    {"mypassword", "Kormu@7391_!", 2, "0AB5F95E0B62479F8C8AA9BDF005C17225580D2687E874FA"},
    // Only the first 16 bytes of a longer key text take part.
    {"hello", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0, "05000000000000000DEAA621B1C1A22B13F3B1D9A7289931"},
};

} // namespace

TEST(TextCipher, matches_reference_vectors_for_every_selector)
{
    for (const CipherVector& v : Vectors) {
        SCOPED_TRACE(v.plain);
        const QString plain = QString::fromUtf8(v.plain);
        const QString key = QString::fromUtf8(v.key);
        // Encryption must reproduce the uppercase hex exactly.
        EXPECT_EQ(EncryptText(plain, key, v.selector), QLatin1String(v.cipher));
        const Result<QString> upper = DecryptText(QLatin1String(v.cipher), key, v.selector);
        ASSERT_TRUE(upper.ok()) << upper.message().toStdString();
        EXPECT_EQ(*upper, plain);
        // Decryption must accept lowercase hex as well.
        const Result<QString> lower = DecryptText(QString::fromLatin1(v.cipher).toLower(), key, v.selector);
        ASSERT_TRUE(lower.ok());
        EXPECT_EQ(*lower, plain);
    }
}

TEST(TextCipher, cipher_length_follows_the_block_count)
{
    // Empty text gives only the 16 length digits. Sixteen bytes give 16 + 32 = 48 digits.
    // Seventeen bytes need two padded blocks: 16 + 64 = 80.
    EXPECT_EQ(EncryptText(QString(), QStringLiteral("k"), 0), QStringLiteral("0000000000000000"));
    EXPECT_EQ(EncryptText(QString(16, QLatin1Char('a')), QStringLiteral("k"), 2).size(), 48);
    EXPECT_EQ(EncryptText(QString(17, QLatin1Char('a')), QStringLiteral("k"), 2).size(), 80);
}

TEST(TextCipher, refuses_malformed_cipher_texts_with_the_documented_errors)
{
    // "secret" fits one block, so this text is 16 + 32 = 48 digits.
    const QString valid = EncryptText(QStringLiteral("secret"), QStringLiteral("key"), 0);
    const struct
    {
        QString text;
        int code;
        const char* message;
    } cases[] = {
        {QString(), tceStreamRead, "Stream read error"},
        {QStringLiteral("0600000000"), tceStreamRead, "Stream read error"},
        {QStringLiteral("0000000000000000"), tceInvalidBuffer, "Invalid buffer size for decryption"},
        {valid.left(valid.size() - 2), tceInvalidBuffer, "Invalid buffer size for decryption"},
        {QStringLiteral("ZZ") + valid.mid(2), tceInvalidBuffer, "Invalid buffer size for decryption"},
        // A stored length beyond the decrypted bytes.
        {QStringLiteral("11") + valid.mid(2), tceInvalidBuffer, "Invalid buffer size for decryption"},
        {QStringLiteral("FFFFFFFFFFFFFFFF") + valid.mid(16), tceInvalidBuffer, "Invalid buffer size for decryption"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Every case is decrypted with "key" and selector 0, the same as the valid text.
        const Result<QString> r = DecryptText(c.text, QStringLiteral("key"), 0);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.code(), c.code);
        EXPECT_EQ(r.message(), QLatin1String(c.message));
    }
}

TEST(TextCipher, wrong_key_is_detected_instead_of_yielding_garbage)
{
    // A key differing in one character must fail with a code rather than return text.
    const QString cipher = EncryptText(QStringLiteral("database password"), QStringLiteral("pelto"), 0);
    const Result<QString> r = DecryptText(cipher, QStringLiteral("pelt0"), 0);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.code(), tceInvalidBuffer);
}

TEST(TextCipher, odd_trailing_digit_is_dropped)
{
    const QString cipher = EncryptText(QStringLiteral("x"), QStringLiteral("key"), 1);
    // A trailing odd digit is ignored, so the decryption still succeeds.
    const Result<QString> r = DecryptText(cipher + QLatin1Char('7'), QStringLiteral("key"), 1);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, QStringLiteral("x"));
    // HexToBytes accepts mixed case and drops an odd last digit. A non-hex digit gives an empty
    // optional.
    EXPECT_EQ(HexToBytes(QStringLiteral("aB0")), QByteArray("\xab", 1));
    EXPECT_FALSE(HexToBytes(QStringLiteral("0g")).has_value());
}
