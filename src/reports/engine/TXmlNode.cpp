/*
 * Reads a byte array into a TXmlNode tree and writes a tree back out as indented XML. It also
 * gives keyed access to a node's attributes, which are kept as an ordered list of pairs. Parsing
 * keeps a stack of open elements: each start tag pushes a node, and each end tag pops it into its
 * parent's children. The node popped when the stack becomes empty is the root. Writing walks the
 * tree depth first, emitting a node's attributes, then its text, then its children.
 */
#include "reports/engine/TXmlNode.h"

#include "reports/engine/TReportError.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool TXmlNode::hasAttribute(const QString& key) const
{
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == key; });
}

QString TXmlNode::attribute(const QString& key, const QString& fallback) const
{
    for (const auto& a : attributes) {
        if (a.first == key)
            return a.second;
    }
    return fallback;
}

// Attribute order is kept: an existing key's value is replaced in place, and only a new key is
// appended at the end.
void TXmlNode::setAttribute(const QString& key, const QString& value)
{
    for (auto& a : attributes) {
        if (a.first == key) {
            a.second = value;
            return;
        }
    }
    attributes.append({key, value});
}

void TXmlNode::removeAttribute(const QString& key)
{
    // Removes every pair with this key, not just the first.
    attributes.removeIf([&](const auto& a) { return a.first == key; });
}

Result<TXmlNode> TXmlNode::parse(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    QList<TXmlNode> stack;
    TXmlNode root;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            TXmlNode node;
            node.name = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                node.attributes.append({a.name().toString(), a.value().toString()});
            stack.append(std::move(node));
            break;
        }
        // Text that arrives in several Characters tokens is concatenated, and text before and
        // after child elements ends up in the one text field. White-space-only text is dropped
        // unless it comes from a CDATA section.
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty() && !reader.isWhitespace())
                stack.last().text += reader.text();
            else if (!stack.isEmpty() && reader.isCDATA())
                stack.last().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            TXmlNode node = stack.takeLast();
            if (stack.isEmpty()) {
                root = std::move(node);
                haveRoot = true;
            } else {
                stack.last().children.append(std::move(node));
            }
            break;
        }
        default:
            break;
        }
    }
    // An error ends the loop through atEnd, and the failure carries the reader's line number and
    // message.
    if (reader.hasError())
        return Result<TXmlNode>::failure(
            int(TReportError::NotXml),
            QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString()));
    // A document that completed no element still fails as NotXml.
    if (!haveRoot)
        return Result<TXmlNode>::failure(int(TReportError::NotXml), QStringLiteral("no root element"));
    return root;
}

namespace {

void writeNode(QXmlStreamWriter& writer, const TXmlNode& node)
{
    writer.writeStartElement(node.name);
    for (const auto& a : node.attributes)
        writer.writeAttribute(a.first, a.second);
    // A node's text is written before its children, matching how parse gathers all of a node's
    // text into one field.
    if (!node.text.isEmpty())
        writer.writeCharacters(node.text);
    for (const TXmlNode& child : node.children)
        writeNode(writer, child);
    writer.writeEndElement();
}

} // namespace

QByteArray TXmlNode::toBytes() const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writeNode(writer, *this);
    writer.writeEndDocument();
    return bytes;
}
