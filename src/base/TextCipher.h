#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The suite's printable cipher text: AES (ECB, zero-padded last block) over the
// UTF-8 bytes of a text, prefixed with the plain length as a signed 64-bit
// little-endian integer, all written as upper-case hexadecimal.
//
// The key is the first K bytes of keyText (UTF-8), zero-padded to K bytes;
// selector 0, 1, 2 chooses K = 16, 24, 32 (AES-128/192/256). Other selectors
// are treated as 0.

enum TextCipherError
{
    tceStreamRead = 1,    // "Stream read error": fewer than 8 bytes
    tceInvalidBuffer = 2, // "Invalid buffer size for decryption"
};

QString EncryptText(const QString& plain, const QString& keyText, int selector);

// Fails with tceStreamRead when the record is shorter than its length field,
// and with tceInvalidBuffer when the cipher part is empty or not whole blocks,
// when the text holds non-hex characters, or when the stored length does not
// fit the decrypted bytes (longer than them, or followed by non-zero padding:
// the sign of a wrong key).
Result<QString> DecryptText(const QString& cipherText, const QString& keyText, int selector);

// Pairs of hexadecimal digits in either case; a trailing odd digit is dropped.
// Empty when a pair holds anything but hex digits.
std::optional<QByteArray> HexToBytes(const QString& hex);
