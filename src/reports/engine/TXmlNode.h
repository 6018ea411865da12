#pragma once

#include "base/Result.h"

#include <QList>
#include <QPair>
#include <QString>

// A plain element tree: what template files are read into before they are
// upgraded and turned into report objects, and written from.
struct TXmlNode
{
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    QList<TXmlNode> children;

    bool hasAttribute(const QString& key) const;
    QString attribute(const QString& key, const QString& fallback = {}) const;
    void setAttribute(const QString& key, const QString& value);
    void removeAttribute(const QString& key);

    // The whole document; text that is only white space between elements is dropped.
    static Result<TXmlNode> parse(const QByteArray& bytes);
    QByteArray toBytes() const;
};
