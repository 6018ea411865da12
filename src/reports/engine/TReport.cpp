/*
 * Holds a report template as owned pages, loads and saves it through the template serializer, and
 * finds objects by name anywhere in the tree. allObjects flattens pages, bands, band objects and
 * the bands of sub-reports into one list in document order. Every lookup, visibility change, memo
 * text access and unique-name search works on that list. Names match case-insensitively and the
 * first match wins, so an object inside a sub-report is reached only when no earlier object has
 * the same name.
 */
#include "reports/engine/TReport.h"

#include "lang/Texts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/TReportBand.h"
#include "reports/engine/TReportError.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/TReportSubreport.h"
#include "reports/engine/TTemplateSerializer.h"

#include <QFile>
#include <QSaveFile>

TReport::TReport(QObject* parent) : QObject(parent) {}

TReport::~TReport() = default;

void TReport::insertPage(TReportPage* page, int index)
{
    // Reparenting makes Qt delete the page with the report. An index outside 0..size appends: on a
    // 3-page report, both -1 and 7 append.
    page->setParent(this);
    if (index < 0 || index > FPages.size())
        FPages.append(page);
    else
        FPages.insert(index, page);
}

void TReport::clear()
{
    // Deletes the pages and then empties the list so it keeps no dangling pointers. FDatasets is
    // left untouched.
    qDeleteAll(FPages);
    FPages.clear();
    FTitle.clear();
    FDescription.clear();
}

Status TReport::loadFromBytes(const QByteArray& bytes)
{
    return TTemplateSerializer::read(bytes, *this);
}

QByteArray TReport::saveToBytes() const
{
    return TTemplateSerializer::write(*this);
}

Status TReport::loadFromFile(const QString& path)
{
    QFile file(path);
    // Checks existence first so that a missing file gets NotFound rather than CannotRead.
    if (!file.exists())
        return Status::failure(int(TReportError::NotFound), FormText(ReportTexts::TemplateNotFound).arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(int(TReportError::CannotRead), FormText(ReportTexts::TemplateUnreadable).arg(path, file.errorString()));
    const Status status = loadFromBytes(file.readAll());
    // Keeps the serializer's error code and puts the path in front of its message.
    if (!status)
        return Status::failure(status.code(), QStringLiteral("%1: %2").arg(path, status.message()));
    return {};
}

Status TReport::saveToFile(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(int(TReportError::CannotWrite), FormText(ReportTexts::CannotWriteBecause).arg(path, file.errorString()));
    file.write(saveToBytes());
    // A failed write makes commit fail, and that failure is reported with the file's error string.
    if (!file.commit())
        return Status::failure(int(TReportError::CannotWrite), FormText(ReportTexts::CannotWriteBecause).arg(path, file.errorString()));
    return {};
}

namespace {

// The bands of a page with their objects; a sub-report's bands follow it.
void collectBands(const TReportPage& page, QList<QObject*>& result)
{
    // A sub-report's bands and objects are inserted right after the sub-report object itself. Its
    // page object is not listed, only its bands.
    for (TReportBand* band : page.bands()) {
        result << band;
        for (TReportObject* object : band->objects()) {
            result << object;
            if (auto* subreport = qobject_cast<TReportSubreport*>(object))
                collectBands(*subreport->page(), result);
        }
    }
}

} // namespace

QList<QObject*> TReport::allObjects() const
{
    QList<QObject*> result;
    // Each page comes before its own bands, so the list runs in document order.
    for (TReportPage* page : FPages) {
        result << page;
        collectBands(*page, result);
    }
    return result;
}

QObject* TReport::findObject(const QString& name) const
{
    // An empty name returns null without searching, so unnamed objects never match.
    if (name.isEmpty())
        return nullptr;
    for (QObject* object : allObjects()) {
        // The comparison ignores case, so "memo1" finds "Memo1", and the first object in document
        // order is returned.
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    }
    return nullptr;
}

TReportBand* TReport::findBand(const QString& name) const
{
    return qobject_cast<TReportBand*>(findObject(name));
}

TReportMemo* TReport::findMemo(const QString& name) const
{
    return qobject_cast<TReportMemo*>(findObject(name));
}

TReportPicture* TReport::findPicture(const QString& name) const
{
    return qobject_cast<TReportPicture*>(findObject(name));
}

bool TReport::setObjectVisible(const QString& name, bool visible)
{
    QObject* object = findObject(name);
    // Bands are tested first because they are not TReportObjects. A page's name matches neither
    // cast and gives false.
    if (auto* band = qobject_cast<TReportBand*>(object)) {
        band->setVisible(visible);
        return true;
    }
    if (auto* item = qobject_cast<TReportObject*>(object)) {
        item->setVisible(visible);
        return true;
    }
    return false;
}

QString TReport::memoText(const QString& name) const
{
    const TReportMemo* memo = findMemo(name);
    return memo ? memo->text() : QString();
}

bool TReport::setMemoText(const QString& name, const QString& text)
{
    TReportMemo* memo = findMemo(name);
    if (!memo)
        return false;
    memo->setText(text);
    return true;
}

TReportMemo* TReport::createMemo(TReportBand* band, const QString& name, const QRectF& geometry, const QString& text,
                                 const QFont& font, int frameSides, Qt::Alignment alignment)
{
    auto* memo = new TReportMemo;
    // An empty name gets a generated one, such as Memo3.
    memo->setObjectName(name.isEmpty() ? uniqueName(QStringLiteral("Memo")) : name);
    memo->setGeometry(geometry);
    memo->setText(text);
    memo->setFont(font);
    // Masking with AllSides drops any bits that are not frame sides.
    memo->setFrame(TReportMemo::Frame(frameSides & TReportMemo::AllSides));
    // The first matching flag wins, in the order centre, right, justify. With none of them set,
    // the memo keeps its own default; vertical alignment below works the same way.
    if (alignment & Qt::AlignHCenter)
        memo->setHAlign(TReportMemo::HAlign::Center);
    else if (alignment & Qt::AlignRight)
        memo->setHAlign(TReportMemo::HAlign::Right);
    else if (alignment & Qt::AlignJustify)
        memo->setHAlign(TReportMemo::HAlign::Justify);
    if (alignment & Qt::AlignVCenter)
        memo->setVAlign(TReportMemo::VAlign::Center);
    else if (alignment & Qt::AlignBottom)
        memo->setVAlign(TReportMemo::VAlign::Bottom);
    // The band takes ownership of the memo, so `band` must not be null.
    band->insertObject(memo);
    return memo;
}

// Collects the names in lower case once, then tries numbers from 1. With "Memo1" and "memo2" in
// use, the prefix "Memo" gives "Memo3". The loop ends because the set of names is finite.
QString TReport::uniqueName(const QString& prefix) const
{
    QSet<QString> used;
    for (QObject* object : allObjects())
        used.insert(object->objectName().toLower());
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!used.contains(candidate.toLower()))
            return candidate;
    }
}
