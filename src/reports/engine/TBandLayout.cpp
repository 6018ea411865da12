/*
 * Lays out report bands into prepared bands and items, and drives their printing through the
 * paginator held in FPages. It also serves as the expression context: fieldValue, variable and
 * aggregateValue answer expressions that are evaluated against *this. Those expressions read
 * whatever row FCompiled.cursors currently point at. rowsOf and setRow move the cursors, so every
 * measure or print of a band must follow the setRow for the row it shows. printChain walks a
 * master band's filtered rows, opens and closes group levels when their values change, and prints
 * the detail bands for each row. layoutBand evaluates memos, pictures, lines and inline subreports
 * and works out the band's height.
 */
#include "reports/engine/TBandLayout.h"

#include "base/AppPaths.h"
#include "reports/engine/TPagePainter.h"
#include "reports/engine/TReportDataset.h"
#include "reports/engine/TReportLine.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPaginator.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/TReportSubreport.h"
#include "reports/engine/TValue.h"

#include <QDir>
#include <QFileInfo>

using BandType = TReportBand::BandType;

// The time is fixed once, so DATE and TIME read the same on every page.
TBandLayout::TBandLayout(TCompiledReport& compiled, QDateTime now) : FCompiled(compiled), FNow(std::move(now)) {}

// ---- expression context ------------------------------------------------------------

QVariant TBandLayout::fieldValue(const TExprNode& field)
{
    // The node's slot indexes a pair of a cursor index and a column.
    const auto& [cursor, column] = FCompiled.fieldBindings[size_t(field.slot)];
    const TDatasetCursor& c = FCompiled.cursors[size_t(cursor)];
    return c.dataset->value(c.row, column);
}

QVariant TBandLayout::variable(const QString& name)
{
    // Names are matched case-sensitively, and any name not listed here returns the full date and
    // time.
    if (name == u"PAGE")
        return FPages->pageNumber();
    // A marker is returned instead of a number, because the page count is not known while bands
    // are still being laid out.
    if (name == u"TOTALPAGES")
        return TReportPaginator::TotalPagesMarker;
    // FLine is the 1-based position among the filtered rows, set by printChain and printDetail.
    if (name == u"LINE")
        return FLine;
    if (name == u"DATE")
        return FNow.date();
    if (name == u"TIME")
        return FNow.time().toString(QStringLiteral("HH:mm:ss"));
    return FNow;
}

QVariant TBandLayout::aggregateValue(const TExprNode& node)
{
    const TAggregate& a = FCompiled.aggregates[size_t(node.slot)];
    if (node.name == u"SUM")
        return a.sum;
    if (node.name == u"COUNT")
        return a.count;
    // When the count is zero, AVG gives a null value instead of dividing by zero.
    if (node.name == u"AVG")
        return a.count ? QVariant(a.sum / a.count) : QVariant();
    // Any name other than SUM, COUNT or AVG that reaches this line is answered with the minimum
    // for MIN and the maximum otherwise.
    return node.name == u"MIN" ? a.min : a.max;
}

// ---- one band ------------------------------------------------------------------------

QString TBandLayout::evaluateText(const TCompiledMemo& memo, const QString& format, QVariant* sole)
{
    // A memo that is one whole expression also hands back its number through sole. String values
    // are left out even when they look numeric, so "007" stays text.
    if (const TExpression* expression = memo.text.soleExpression()) {
        const QVariant value = expression->evaluate(*this);
        double number = 0;
        if (sole && TValue::toNumber(value, &number) && value.typeId() != QMetaType::QString)
            *sole = number;
        return TValue::format(value, format);
    }
    QString text;
    // In a mixed text, literals are copied and every expression is formatted with the memo's
    // single format.
    for (const TTextTemplate::Segment& segment : memo.text.segments()) {
        if (segment.expression.isEmpty())
            text += segment.literal;
        else
            text += TValue::format(segment.expression.evaluate(*this), format);
    }
    return text;
}

QImage TBandLayout::loadImage(const QString& path)
{
    // Missing files are cached too, as null images, so each path is read at most once per layout
    // object.
    const auto cached = FImageCache.constFind(path);
    if (cached != FImageCache.cend())
        return *cached;
    QImage image(path);
    FImageCache.insert(path, image);
    return image;
}

QImage TBandLayout::pictureOf(const TReportPicture& picture)
{
    // A picture bound to an expression takes precedence over its file name and its embedded image.
    const auto field = FCompiled.pictureFields.constFind(&picture);
    if (field != FCompiled.pictureFields.cend()) {
        const QVariant value = field->evaluate(*this);
        // A byte array is decoded as image data rather than treated as a path.
        if (value.typeId() == QMetaType::QByteArray)
            return QImage::fromData(value.toByteArray());
        QString path = TValue::toText(value).trimmed();
        if (path.isEmpty())
            return {};
        if (QFileInfo(path).isRelative()) {
            // Paths in data are relative to where the data came from.
            const TExprNode* node = field->nodes().front();
            // A base directory is known only when the expression starts with a field. Any other
            // expression leaves the path relative to the working directory.
            if (node->kind == TExprNode::Kind::Field) {
                const int cursor = FCompiled.fieldBindings[size_t(node->slot)].first;
                const QString base = FCompiled.cursors[size_t(cursor)].dataset->baseDirectory();
                if (!base.isEmpty())
                    path = QDir(base).filePath(path);
            }
        }
        return loadImage(path);
    }
    if (!picture.fileName().isEmpty()) {
        // A relative file name set on the picture is resolved through AppPaths.
        const QString path =
            QFileInfo(picture.fileName()).isRelative() ? AppPaths::path(picture.fileName()) : picture.fileName();
        return loadImage(path);
    }
    return picture.picture();
}

// The height starts at the band's design height and grows to the lowest item bottom. breaks, when
// given, collects page-break positions offered by subreports.
TPreparedBand TBandLayout::layoutBand(const TReportBand& band, QList<double>* breaks)
{
    TPreparedBand prepared;
    prepared.name = band.objectName();
    prepared.type = band.type();
    double height = band.height();
    QList<int> bandStretched;
    for (const TReportObject* object : band.objects()) {
        if (!object->isVisible())
            continue;
        if (auto* subreport = qobject_cast<const TReportSubreport*>(object)) {
            height = qMax(height, layoutSubreport(*subreport, prepared.items, breaks));
            continue;
        }
        TPreparedItem item;
        item.name = object->objectName();
        item.rect = object->geometry();
        if (auto* memo = qobject_cast<const TReportMemo*>(object)) {
            const TCompiledMemo& compiled = FCompiled.memos[memo];
            item.kind = TPreparedItem::Kind::Text;
            item.style = compiled.style;
            item.text = evaluateText(compiled, memo->format(), &item.value);
            // With metrics, the memo grows to fit its text, e.g. a design height of 10 that needs
            // 24 becomes 24. A band-stretched memo can only be sized once the band's final height
            // is known, so its index is kept for later.
            if (compiled.metrics) {
                const double needed =
                    TPagePainter::textHeight(*compiled.metrics, *compiled.style, item.text, item.rect.width());
                item.rect.setHeight(qMax(item.rect.height(), needed));
            } else if (memo->stretch() == TReportMemo::Stretch::Band) {
                bandStretched << int(prepared.items.size());
            }
        } else if (auto* picture = qobject_cast<const TReportPicture*>(object)) {
            item.kind = TPreparedItem::Kind::Picture;
            item.image = pictureOf(*picture);
            item.keepAspectRatio = picture->keepAspectRatio();
            item.center = picture->center();
        } else if (auto* line = qobject_cast<const TReportLine*>(object)) {
            item.kind = TPreparedItem::Kind::Line;
            item.lineWidth = line->lineWidth();
            item.color = line->color();
        }
        height = qMax(height, item.rect.bottom());
        prepared.items << item;
    }
    // Each band-stretched memo reaches the band bottom: with top 5 and band height 40 it becomes
    // 35 high, unless it is already taller.
    for (int index : bandStretched) {
        QRectF& rect = prepared.items[index].rect;
        rect.setHeight(qMax(rect.height(), height - rect.top()));
    }
    prepared.height = height;
    // Several subreports in one band append their breaks in their own order, so the list is sorted
    // for the caller.
    if (breaks)
        std::sort(breaks->begin(), breaks->end());
    return prepared;
}

double TBandLayout::layoutSubreport(const TReportSubreport& subreport, QList<TPreparedItem>& items,
                                    QList<double>* breaks)
{
    // The inner rows move the cursors and the line number; the outer band
    // goes on from where they were.
    const int line = FLine;
    // The rows of all cursors are saved here and restored after the inner layout.
    std::vector<int> rows;
    for (const TDatasetCursor& cursor : FCompiled.cursors)
        rows.push_back(cursor.row);
    const QList<TPreparedBand> inner = FPages->layOutInline(*FCompiled.subreports.value(&subreport));
    for (size_t i = 0; i < rows.size(); ++i)
        FCompiled.cursors[i].row = rows[i];
    FLine = line;

    const QPointF origin = subreport.geometry().topLeft();
    double bottom = subreport.geometry().bottom();
    int rowNumber = 0;
    bool afterHeading = true;
    for (const TPreparedBand& row : inner) {
        ++rowNumber;
        // A heading stays with the row below it.
        if (breaks && !afterHeading)
            breaks->append(origin.y() + row.top);
        // This is computed after the break test, so it decides whether the next row may break. It
        // starts true, so the first row never offers a break.
        afterHeading = row.type == BandType::ReportTitle || row.type == BandType::Header ||
                       row.type == BandType::GroupHeader || row.type == BandType::ColumnHeader;
        for (TPreparedItem item : row.items) {
            item.rect.translate(origin);
            // rowNumber is 1-based and ties each item to its inner row.
            item.subreportRow = rowNumber;
            items << item;
        }
        // The result is the larger of the subreport's design bottom and the bottom of its last
        // laid-out row.
        bottom = qMax(bottom, origin.y() + row.top + row.height);
    }
    return bottom;
}

double TBandLayout::measure(const TReportBand* band)
{
    if (!band || !band->isVisible())
        return 0;
    // Measuring runs the full layout, evaluating expressions at the current cursor rows.
    return layoutBand(*band).height;
}

// ---- data bands and what belongs to them ----------------------------------------------

QList<int> TBandLayout::rowsOf(const TReportBand* band)
{
    QList<int> rows;
    const auto cursor = FCompiled.bandCursor.constFind(band);
    const auto filter = FCompiled.filters.constFind(band);
    // A band with no dataset cursor uses its own row count.
    const int count = cursor == FCompiled.bandCursor.cend() ? band->rowCount()
                                                            : FCompiled.cursors[size_t(*cursor)].dataset->rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        // The filter reads the current row, so setRow must come first. The cursor is left on the
        // last row tested, and callers set it again.
        setRow(band, row);
        if (filter == FCompiled.filters.cend() || TValue::toBool(filter->evaluate(*this)))
            rows << row;
    }
    return rows;
}

void TBandLayout::setRow(const TReportBand* band, int row)
{
    const auto cursor = FCompiled.bandCursor.constFind(band);
    if (cursor != FCompiled.bandCursor.cend())
        FCompiled.cursors[size_t(*cursor)].row = row;
}

// Details without any filtered row add nothing, not even their headers or footers.
double TBandLayout::measureDetails(const TDataChain& chain)
{
    double height = 0;
    for (const TDataChain::Detail& detail : chain.details) {
        const QList<int> rows = rowsOf(detail.band);
        if (rows.isEmpty())
            continue;
        for (const TReportBand* header : detail.headers)
            height += measure(header);
        for (int row : rows) {
            setRow(detail.band, row);
            height += measure(detail.band);
        }
        for (const TReportBand* footer : detail.footers)
            height += measure(footer);
    }
    return height;
}

void TBandLayout::printDetail(const TDataChain::Detail& detail)
{
    const QList<int> rows = rowsOf(detail.band);
    if (rows.isEmpty())
        return;
    for (const TReportBand* header : detail.headers) {
        FPages->printBand(header);
        // Repeating starts only after the header's first print and is stopped once the rows are
        // done.
        if (header->reprintOnNewPage())
            FPages->repeatOnNewPage(header);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        setRow(detail.band, rows[i]);
        FLine = int(i + 1);
        FPages->printBand(detail.band);
    }
    for (const TReportBand* header : detail.headers)
        FPages->stopRepeating(header);
    for (const TReportBand* footer : detail.footers)
        FPages->printBand(footer);
}

void TBandLayout::printGroupFooters(const TDataChain& chain, int from)
{
    const int levels = int(chain.groupHeaders.size());
    for (int level = levels - 1; level >= from; --level) {
        FPages->stopRepeating(chain.groupHeaders[level]);
        // Footers are listed innermost first. With three levels, level 2 uses footer 0 and level 0
        // uses footer 2; a level without a footer prints none.
        const int footerIndex = levels - 1 - level;
        if (footerIndex < chain.groupFooters.size())
            FPages->printBand(chain.groupFooters[footerIndex]);
    }
}

void TBandLayout::printChain(const TDataChain& chain)
{
    const QList<int> rows = rowsOf(chain.master);
    if (rows.isEmpty())
        return;
    // Keep the headers with the first row.
    setRow(chain.master, rows.first());
    // The opening is the master, the headers and all group headers at the first row. A new page is
    // taken only when the page already has body, so an opening too tall for an empty page cannot
    // loop.
    double opening = measure(chain.master);
    for (const TReportBand* header : chain.headers)
        opening += measure(header);
    for (const TReportBand* group : chain.groupHeaders)
        opening += measure(group);
    if (!FPages->fits(opening) && FPages->pageHasBody())
        FPages->newPage();
    for (const TReportBand* header : chain.headers) {
        FPages->printBand(header);
        if (header->reprintOnNewPage())
            FPages->repeatOnNewPage(header);
    }
    // This holds the current value of each group level, compared row by row.
    QVariantList groupValues(chain.groupHeaders.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        setRow(chain.master, rows[i]);
        int changed = -1;
        // The first level whose value differs is found, and every deeper level reopens with it.
        // With levels country and city, a change of city gives 1, while a change of country gives
        // 0 and reopens both.
        for (int level = 0; level < chain.groupHeaders.size(); ++level) {
            const QVariant value = FCompiled.conditions[chain.groupHeaders[level]].evaluate(*this);
            // On the first row, i == 0 opens every level.
            if (i == 0 || TValue::compare(value, groupValues[level]) != 0) {
                changed = level;
                break;
            }
        }
        if (changed >= 0) {
            if (i > 0) {
                // Group footers speak of the group that ends: the previous row.
                setRow(chain.master, rows[i - 1]);
                printGroupFooters(chain, changed);
                setRow(chain.master, rows[i]);
            }
            for (int level = changed; level < chain.groupHeaders.size(); ++level) {
                const TReportBand* group = chain.groupHeaders[level];
                groupValues[level] = FCompiled.conditions[group].evaluate(*this);
                // No page is forced on the first row, because the opening check above has already
                // placed it.
                if (group->startNewPage() && FPages->pageHasBody() && i > 0)
                    FPages->newPage();
                FPages->printBand(group);
                if (group->reprintOnNewPage())
                    FPages->repeatOnNewPage(group);
            }
        }
        FLine = int(i + 1);
        // The master and all its details are kept on one page. Measuring the details moves
        // cursors, so the master row is set again before printing.
        if (chain.master->keepTogether() && !chain.details.isEmpty()) {
            const double together = measure(chain.master) + measureDetails(chain);
            setRow(chain.master, rows[i]);
            // The page is changed only if the block would fit on an empty page; a taller block
            // runs across pages.
            if (!FPages->fits(together) && together <= FPages->bodyHeight() && FPages->pageHasBody())
                FPages->newPage();
        }
        FPages->printBand(chain.master);
        for (const TDataChain::Detail& detail : chain.details)
            printDetail(detail);
    }
    // After the last row, every group level is closed, innermost first.
    printGroupFooters(chain, 0);
    // The chain's headers stop repeating before its footers print.
    for (const TReportBand* header : chain.headers)
        FPages->stopRepeating(header);
    for (const TReportBand* footer : chain.footers)
        FPages->printBand(footer);
}
