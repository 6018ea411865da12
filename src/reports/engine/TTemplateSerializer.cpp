/*
 * Converts a report tree to and from an XML node tree. Each page, band and object becomes an
 * element named after its kind, whose attributes are the object's own Qt properties as text, with
 * the object name as "name". Memo text goes into the element's text, embedded picture bytes into a
 * base64 "Data" child, and a subreport's inner bands into Band children. Reading parses and
 * upgrades the tree first, then builds pages, bands and objects top down into a scratch report,
 * stopping at the first bad element or value. Only then does it move the pages into the target
 * report.
 */
#include "reports/engine/TTemplateSerializer.h"

#include "lang/Texts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportBand.h"
#include "reports/engine/TReportError.h"
#include "reports/engine/TReportLine.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/TReportSubreport.h"
#include "reports/engine/TTemplateUpgrader.h"
#include "reports/engine/TXmlNode.h"

#include <QColor>
#include <QMetaProperty>

namespace {

// Properties stored elsewhere than in an attribute.
bool isSpecialProperty(const QObject& object, const char* name)
{
    // A memo's text is stored as element text, so it is neither written as an attribute nor
    // accepted from one.
    return qstrcmp(name, "text") == 0 && qobject_cast<const TReportMemo*>(&object);
}

QString propertyToText(const QObject& object, const QMetaProperty& property)
{
    const QVariant value = property.read(&object);
    if (property.isEnumType()) {
        const QMetaEnum meta = property.enumerator();
        // Enum and flag properties are read as their underlying int and written by key name; a
        // flag set becomes several keys joined by "|".
        const int raw = *static_cast<const int*>(value.constData());
        return property.isFlagType() ? QString::fromLatin1(meta.valueToKeys(raw))
                                     : QString::fromLatin1(meta.valueToKey(raw));
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        // Ten significant digits, and 'g' drops trailing zeros, so 12.5 is written as "12.5".
        return QString::number(value.toDouble(), 'g', 10);
    case QMetaType::QColor: {
        const QColor color = value.value<QColor>();
        // Opaque colors are written as "#rrggbb" and others as "#aarrggbb" so the alpha survives;
        // QColor::fromString accepts both forms on reading.
        return color.alpha() == 255 ? color.name() : color.name(QColor::HexArgb);
    }
    default:
        return value.toString();
    }
}

Status textToProperty(QObject& object, const QMetaProperty& property, const QString& text)
{
    // Every rejection gives the same BadPropertyValue failure, naming the object, the text and the
    // property.
    const auto bad = [&] {
        return Status::failure(
            int(TReportError::BadPropertyValue),
            FormText(ReportTexts::InvalidValue).arg(object.objectName(), text, QString::fromLatin1(property.name())));
    };
    QVariant value;
    if (property.isEnumType()) {
        bool ok = false;
        const QMetaEnum meta = property.enumerator();
        const int raw = property.isFlagType() ? meta.keysToValue(text.toLatin1().constData(), &ok)
                                              : meta.keyToValue(text.toLatin1().constData(), &ok);
        if (!ok)
            return bad();
        // The parsed int is wrapped in the property's own meta type, so the value has the
        // property's type rather than plain int.
        value = QVariant(property.metaType(), &raw);
    } else {
        switch (property.typeId()) {
        case QMetaType::Bool:
            // Only the exact lowercase words that propertyToText writes are accepted.
            if (text != u"true" && text != u"false")
                return bad();
            value = text == u"true";
            break;
        case QMetaType::Double: {
            bool ok = false;
            value = text.toDouble(&ok);
            if (!ok)
                return bad();
            break;
        }
        case QMetaType::Int: {
            bool ok = false;
            value = text.toInt(&ok);
            if (!ok)
                return bad();
            break;
        }
        case QMetaType::QColor: {
            const QColor color = QColor::fromString(text);
            if (!color.isValid())
                return bad();
            value = color;
            break;
        }
        // Other types are handed over as text and left to write() to convert; a conversion it
        // refuses ends in the same failure below.
        default:
            value = text;
        }
    }
    if (!property.write(&object, value))
        return bad();
    return {};
}

TXmlNode nodeOf(const QObject& object, const QString& element)
{
    TXmlNode node;
    node.name = element;
    if (!object.objectName().isEmpty())
        node.setAttribute(QStringLiteral("name"), object.objectName());
    const QMetaObject* meta = object.metaObject();
    // Starting after QObject's own properties leaves out objectName, which is written separately
    // as the "name" attribute, and only when set.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!isSpecialProperty(object, property.name()))
            node.setAttribute(QString::fromLatin1(property.name()), propertyToText(object, property));
    }
    return node;
}

Status applyAttributes(QObject& object, const TXmlNode& node)
{
    object.setObjectName(node.attribute(QStringLiteral("name")));
    const QMetaObject* meta = object.metaObject();
    for (const auto& [key, text] : node.attributes) {
        // The root element's "version" attribute belongs to the upgrader, not to a report
        // property.
        if (key == u"name" || (node.name == QLatin1String(TTemplateSerializer::RootElement) && key == u"version"))
            continue;
        const int index = meta->indexOfProperty(key.toLatin1().constData());
        // An unknown key gives index -1, which is below QObject's property count. Unknown names,
        // QObject's own properties and a memo's "text" are therefore all refused rather than
        // ignored.
        if (index < QObject::staticMetaObject.propertyCount() || isSpecialProperty(object, key.toLatin1().constData()))
            return Status::failure(int(TReportError::UnknownProperty), FormText(ReportTexts::UnknownProperty).arg(node.name, object.objectName(), key));
        const Status status = textToProperty(object, meta->property(index), text);
        if (!status)
            return status;
    }
    return {};
}

TReportObject* newObject(const QString& element)
{
    if (element == u"Memo")
        return new TReportMemo;
    if (element == u"Picture")
        return new TReportPicture;
    if (element == u"Line")
        return new TReportLine;
    if (element == u"Subreport")
        return new TReportSubreport;
    return nullptr;
}

Status readBand(const TXmlNode& node, TReportPage& page);

Status readObject(const TXmlNode& node, TReportBand& band)
{
    // The unique_ptr owns the object until it is inserted into the band, so any failure below
    // deletes it.
    std::unique_ptr<TReportObject> object(newObject(node.name));
    if (!object)
        return Status::failure(int(TReportError::UnexpectedElement), FormText(ReportTexts::UnknownObjectType).arg(node.name, band.objectName()));
    const Status status = applyAttributes(*object, node);
    if (!status)
        return status;
    if (auto* memo = qobject_cast<TReportMemo*>(object.get()))
        memo->setText(node.text);
    if (auto* picture = qobject_cast<TReportPicture*>(object.get())) {
        for (const TXmlNode& child : node.children) {
            // Each Data child is decoded from base64, and bytes that are not a picture stop the
            // read; the picture skips children with other names.
            if (child.name == u"Data" && !picture->setPictureData(QByteArray::fromBase64(child.text.toLatin1())))
                return Status::failure(int(TReportError::BadEmbeddedPicture), FormText(ReportTexts::PictureUnreadable).arg(picture->objectName()));
        }
    }
    if (auto* subreport = qobject_cast<TReportSubreport*>(object.get())) {
        for (const TXmlNode& child : node.children) {
            // Every child of a subreport must be a Band, read into the subreport's own page; any
            // other element fails the read.
            const Status inner = readBand(child, *subreport->page());
            if (!inner)
                return inner;
        }
    }
    band.insertObject(object.release());
    return {};
}

Status readBand(const TXmlNode& node, TReportPage& page)
{
    if (node.name != u"Band")
        return Status::failure(int(TReportError::UnexpectedElement), FormText(ReportTexts::UnexpectedOnPage).arg(node.name));
    auto band = std::make_unique<TReportBand>();
    Status status = applyAttributes(*band, node);
    // Once the status fails, the remaining children are skipped, so the first error is the one
    // returned and the band is never inserted.
    for (const TXmlNode& child : node.children) {
        if (status)
            status = readObject(child, *band);
    }
    if (!status)
        return status;
    page.insertBand(band.release());
    return {};
}

Status readPage(const TXmlNode& node, TReport& report)
{
    if (node.name != u"Page")
        return Status::failure(int(TReportError::UnexpectedElement), FormText(ReportTexts::UnexpectedInReport).arg(node.name));
    auto page = std::make_unique<TReportPage>();
    Status status = applyAttributes(*page, node);
    for (const TXmlNode& child : node.children) {
        if (status)
            status = readBand(child, *page);
    }
    if (!status)
        return status;
    report.insertPage(page.release());
    return {};
}

void writeBands(const TReportPage& page, TXmlNode& parent)
{
    for (const TReportBand* band : page.bands()) {
        TXmlNode bandNode = nodeOf(*band, QStringLiteral("Band"));
        for (const TReportObject* object : band->objects()) {
            TXmlNode objectNode = nodeOf(*object, object->typeName());
            if (auto* memo = qobject_cast<const TReportMemo*>(object))
                objectNode.text = memo->text();
            // An empty picture gets no Data child, so reading it back leaves the picture empty.
            if (auto* picture = qobject_cast<const TReportPicture*>(object);
                picture && !picture->pictureData().isEmpty())
                objectNode.children.append(
                    {QStringLiteral("Data"), {}, QString::fromLatin1(picture->pictureData().toBase64()), {}});
            // A subreport's bands are written by this same function, nested under the subreport's
            // element.
            if (auto* subreport = qobject_cast<const TReportSubreport*>(object))
                writeBands(*subreport->page(), objectNode);
            bandNode.children.append(std::move(objectNode));
        }
        parent.children.append(std::move(bandNode));
    }
}

} // namespace

namespace TTemplateSerializer {

Status read(const QByteArray& bytes, TReport& report)
{
    Result<TXmlNode> parsed = TXmlNode::parse(bytes);
    if (!parsed)
        return Status::failure(int(TReportError::NotXml), FormText(ReportTexts::NotATemplate).arg(parsed.message()));
    TXmlNode root = std::move(parsed.value());
    if (root.name != QLatin1String(RootElement))
        return Status::failure(int(TReportError::ForeignTemplate), FormText(ReportTexts::ForeignTemplate).arg(root.name, QLatin1String(RootElement)));
    // The upgrade runs on the tree before any object is built, so the builders below see only the
    // current format.
    const Status upgraded = TTemplateUpgrader().upgrade(root);
    if (!upgraded)
        return upgraded;

    // Build into a scratch report so that a faulty file leaves `report` untouched.
    TReport scratch;
    Status status = applyAttributes(scratch, root);
    for (const TXmlNode& child : root.children) {
        if (status)
            status = readPage(child, scratch);
    }
    if (!status)
        return status;
    // The target is cleared only after every page has been built, then given the scratch report's
    // name, title, description and pages.
    report.clear();
    report.setObjectName(scratch.objectName());
    report.setTitle(scratch.title());
    report.setDescription(scratch.description());
    // The loop runs over a copy of the scratch list, so moving pages into `report` cannot change
    // the list being iterated.
    for (TReportPage* page : QList<TReportPage*>(scratch.pages()))
        report.insertPage(page);
    return {};
}

QByteArray write(const TReport& report)
{
    TXmlNode root = nodeOf(report, QLatin1String(RootElement));
    // Prepended so that the version comes before the report's properties among the root's
    // attributes.
    root.attributes.prepend({QStringLiteral("version"), QString::number(TTemplateUpgrader::CurrentVersion)});
    for (const TReportPage* page : report.pages()) {
        TXmlNode pageNode = nodeOf(*page, QStringLiteral("Page"));
        writeBands(*page, pageNode);
        root.children.append(std::move(pageNode));
    }
    return root.toBytes();
}

} // namespace TTemplateSerializer
