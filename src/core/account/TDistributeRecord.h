#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Resource/Distribute.dat: the distributor of this installation, a block of
// 2,824 bytes with four NUL-terminated text fields at offsets 0, 201, 402 and
// 603 (code, contact, company, telephone). Each field is scrambled: one group
// of four hex digits per UTF-16 code unit, XOR-ed with an 8-entry key table
// used cyclically.
struct TDistributeRecord
{
    QString code;
    QString contact;
    QString company;
    QString telephone;

    static constexpr int Size = 2824;
    static constexpr int FieldSpan = 201;
    // Room for 50 characters per field (four digits each, plus the NUL).
    static constexpr int MaxFieldChars = (FieldSpan - 1) / 4;

    // The record that applies when the file is missing or unreadable.
    static TDistributeRecord Default();
    static QString defaultPath();
    static TDistributeRecord Load(const QString& fileName);

    // Empty when a field is longer than MaxFieldChars.
    QByteArray Encode() const;
    static std::optional<TDistributeRecord> Decode(const QByteArray& block);

    static QString Scramble(const QString& text);
    static std::optional<QString> Unscramble(const QString& digits);
};
