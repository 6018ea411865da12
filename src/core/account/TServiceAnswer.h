#pragma once

#include <QString>
#include <QStringList>

// An answer of the account or update service: Key=Value lines. Lookups take
// the first line with that key; a key is compared exactly, as the service
// writes it.
class TServiceAnswer
{
public:
    TServiceAnswer() = default;
    explicit TServiceAnswer(QStringList lines) : FLines(std::move(lines)) {}
    // Splits a response body at its line breaks (CR LF or LF), dropping empty lines.
    static TServiceAnswer fromBody(const QByteArray& body);

    const QStringList& lines() const { return FLines; }
    QStringList& lines() { return FLines; }
    bool isEmpty() const { return FLines.isEmpty(); }
    QString text() const { return FLines.join(QStringLiteral("\r\n")); }

    bool has(const QString& key) const;
    QString value(const QString& key) const; // empty when missing
    void add(const QString& key, const QString& value);

    // "NoError" in any case.
    bool isNoError() const;
    QString errorInfo() const { return value(QStringLiteral("ErrorInfo")); }

    // The body the service sends: every line ended by CR LF, UTF-8.
    QByteArray toBody() const;

private:
    QStringList FLines;
};
