/*
 * Implements the printable cipher text. EncryptText pads the UTF-8 bytes to whole 16-byte blocks,
 * prefixes the length and hex-encodes the record. DecryptText reverses this through HexToBytes and
 * then checks the decrypted tail. Both share transformBlocks, which runs OpenSSL EVP with padding
 * turned off, and keyBytes, which fits the key text to the chosen cipher's key length.
 */
#include "base/TextCipher.h"

#include <QtEndian>
#include <memory>
#include <openssl/evp.h>

namespace {

// BlockSize is the AES block size; LengthSize is the width of the qint64 length prefix.
constexpr int BlockSize = 16;
constexpr int LengthSize = 8;

const EVP_CIPHER* cipherFor(int selector)
{
    switch (selector) {
    case 1:
        return EVP_aes_192_ecb();
    case 2:
        return EVP_aes_256_ecb();
    default:
        return EVP_aes_128_ecb();
    }
}

QByteArray keyBytes(const QString& keyText, int selector)
{
    // The size is 16, 24 or 32 bytes. With selector 0, a 5-byte key text gets 11 zero bytes
    // appended, and a 40-byte one is cut to its first 16 bytes.
    const int size = EVP_CIPHER_key_length(cipherFor(selector));
    QByteArray key = keyText.toUtf8().left(size);
    key.append(QByteArray(size - key.size(), '\0'));
    return key;
}

// Runs whole blocks through AES-ECB without padding; `data` is a multiple of 16.
QByteArray transformBlocks(const QByteArray& data, const QString& keyText, int selector, bool encrypt)
{
    // The unique_ptr frees the context on every return path.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const QByteArray key = keyBytes(keyText, selector);
    // EVP_CipherUpdate may write up to one block more than its input, so the buffer has a spare
    // block that truncate later removes.
    QByteArray out(data.size() + BlockSize, '\0');
    int written = 0;
    int tail = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const bool ok =
        ctx &&
        EVP_CipherInit_ex(ctx.get(), cipherFor(selector), nullptr,
                          reinterpret_cast<const unsigned char*>(key.constData()), nullptr, encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
        EVP_CipherUpdate(ctx.get(), dst, &written, in, int(data.size())) == 1 &&
        EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) == 1;
    // Only an out-of-memory condition fails here; the caller's sizes are always whole blocks.
    Q_ASSERT(ok);
    // When Q_ASSERT is compiled out, a failure still yields empty bytes.
    if (!ok)
        return {};
    out.truncate(written + tail);
    return out;
}

Result<QString> invalidBuffer()
{
    return Result<QString>::failure(tceInvalidBuffer, QStringLiteral("Invalid buffer size for decryption"));
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    // -1 marks a character that is not a hex digit, which HexToBytes treats as failure.
    return -1;
}

} // namespace

QString EncryptText(const QString& plain, const QString& keyText, int selector)
{
    QByteArray data = plain.toUtf8();
    const qint64 length = data.size();
    // Rounds up to whole blocks: 20 bytes become 32, so 12 zero bytes are appended. For an empty
    // text no blocks follow the length field.
    const qsizetype padded = (data.size() + BlockSize - 1) / BlockSize * BlockSize;
    data.append(QByteArray(padded - data.size(), '\0'));

    QByteArray record(LengthSize, '\0');
    // The record is the 8-byte length followed by the blocks, so 20 bytes of text give 8 + 32 = 40
    // bytes, which is 80 hex characters.
    qToLittleEndian<qint64>(length, record.data());
    record.append(transformBlocks(data, keyText, selector, true));
    // toHex writes lower case, hence toUpper; the hex digits are plain ASCII, so fromLatin1 is
    // exact.
    return QString::fromLatin1(record.toHex().toUpper());
}

Result<QString> DecryptText(const QString& cipherText, const QString& keyText, int selector)
{
    const std::optional<QByteArray> record = HexToBytes(cipherText);
    // An empty text gives empty bytes, not nullopt, and so fails the size check below instead.
    if (!record)
        return invalidBuffer();
    if (record->size() < LengthSize)
        return Result<QString>::failure(tceStreamRead, QStringLiteral("Stream read error"));
    const qint64 length = qFromLittleEndian<qint64>(record->constData());
    const QByteArray blocks = record->mid(LengthSize);
    if (blocks.isEmpty() || blocks.size() % BlockSize != 0)
        return invalidBuffer();

    const QByteArray plain = transformBlocks(blocks, keyText, selector, false);
    // The stored length must fit and everything after it must be zero padding;
    // otherwise the key was wrong and the bytes are garbage.
    if (length < 0 || length > plain.size())
        return invalidBuffer();
    // With a stored length of 20 and 32 decrypted bytes, bytes 20 to 31 must all be zero.
    for (qsizetype i = length; i < plain.size(); ++i) {
        if (plain.at(i) != '\0')
            return invalidBuffer();
    }
    return QString::fromUtf8(plain.left(length));
}

std::optional<QByteArray> HexToBytes(const QString& hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // The condition i + 1 < size stops before a lone last digit.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexValue(hex.at(i));
        const int low = hexValue(hex.at(i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high << 4 | low));
    }
    return bytes;
}
