/*
 * Stores a distributor's record of four text fields in a fixed-size block in
 * Resource/Distribute.dat. Each field is scrambled into uppercase hex, four digits per character,
 * and written at its own offset in a zero-filled block. Decode reverses this field by field, and
 * Load falls back to Default whenever the file is missing or any field does not decode.
 */
#include "core/account/TDistributeRecord.h"

#include "base/AppPaths.h"

#include <QFile>

namespace {
constexpr quint16 XorTable[8] = {0x5A3C, 0x1F2E, 0x7B91, 0x0C4D, 0x6E13, 0x2A87, 0x49F0, 0x3D65};
constexpr int FieldOffsets[4] = {0, 201, 402, 603};
} // namespace

TDistributeRecord TDistributeRecord::Default()
{
    return {QStringLiteral("PLM-0001"), QStringLiteral("Pelmora"), QStringLiteral("Pelmora"), QString()};
}

QString TDistributeRecord::defaultPath()
{
    return AppPaths::path(QStringLiteral("Resource/Distribute.dat"));
}

TDistributeRecord TDistributeRecord::Load(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return Default();
    // A short read or any undecodable field gives Default too, so Load always returns a usable
    // record.
    return Decode(f.read(Size)).value_or(Default());
}

QString TDistributeRecord::Scramble(const QString& text)
{
    QString digits;
    // Each character is XORed with the table entry at its position modulo 8 and written as four
    // hex digits, so a 3-character text gives 12 digits and the ninth character reuses the first
    // entry.
    for (int i = 0; i < text.size(); ++i)
        digits += QStringLiteral("%1").arg(text.at(i).unicode() ^ XorTable[i % 8], 4, 16, QLatin1Char('0')).toUpper();
    return digits;
}

std::optional<QString> TDistributeRecord::Unscramble(const QString& digits)
{
    // A length not divisible by four, such as 10 digits, cannot come from Scramble and is
    // rejected.
    if (digits.size() % 4 != 0)
        return std::nullopt;
    QString text;
    for (int i = 0; i < digits.size() / 4; ++i) {
        bool ok = false;
        const uint value = digits.mid(i * 4, 4).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        // Any non-hex group, or a four-digit group whose 16-bit value does not XOR back to text,
        // still yields a character; only bad hex digits cause a failure here.
        text += QChar(static_cast<char16_t>(value ^ XorTable[i % 8]));
    }
    return text;
}

QByteArray TDistributeRecord::Encode() const
{
    // The block starts as all zero bytes; replace overwrites only each field's digits, so the
    // remaining bytes stay zero and mark where each field ends for Decode.
    QByteArray block(Size, '\0');
    const QString fields[4] = {code, contact, company, telephone};
    for (int i = 0; i < 4; ++i) {
        // One over-long field makes the whole encode return an empty array rather than a truncated
        // block.
        if (fields[i].size() > MaxFieldChars)
            return QByteArray();
        const QByteArray digits = Scramble(fields[i]).toLatin1();
        block.replace(FieldOffsets[i], digits.size(), digits);
    }
    return block;
}

std::optional<TDistributeRecord> TDistributeRecord::Decode(const QByteArray& block)
{
    if (block.size() < Size)
        return std::nullopt;
    QString fields[4];
    for (int i = 0; i < 4; ++i) {
        const QByteArray span = block.mid(FieldOffsets[i], FieldSpan);
        // Each field must end in a NUL within its span; a span without one rejects the whole
        // record.
        const int nul = span.indexOf('\0');
        if (nul < 0)
            return std::nullopt;
        const std::optional<QString> text = Unscramble(QString::fromLatin1(span.left(nul)));
        if (!text)
            return std::nullopt;
        fields[i] = *text;
    }
    return TDistributeRecord{fields[0], fields[1], fields[2], fields[3]};
}
