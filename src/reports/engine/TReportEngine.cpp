#include "reports/engine/TReportEngine.h"

#include "base/AppPaths.h"
#include "lang/Texts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/TExpression.h"
#include "reports/engine/TPagePainter.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportDataset.h"
#include "reports/engine/TReportLine.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/TReportSubreport.h"
#include "reports/engine/TTextTemplate.h"
#include "reports/engine/TValue.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMetaEnum>
#include <limits>

namespace {

using BandType = TReportBand::BandType;
constexpr double Epsilon = 0.001;
// Stands for the page count until the last page is known.
const QString TotalPagesMarker = QStringLiteral("\x01TOTALPAGES\x01");

// A data band with the bands that belong to it (see TReportBand).
struct DataChain
{
    struct Detail
    {
        QList<const TReportBand*> headers;
        const TReportBand* band = nullptr;
        QList<const TReportBand*> footers;
    };
    QList<const TReportBand*> headers;
    QList<const TReportBand*> groupHeaders; // outer to inner
    const TReportBand* master = nullptr;
    QList<Detail> details;
    QList<const TReportBand*> groupFooters; // inner to outer, as designed
    QList<const TReportBand*> footers;
};

struct PageLayout
{
    const TReportPage* page = nullptr;
    const TReportBand* title = nullptr;
    const TReportBand* pageHeader = nullptr;
    const TReportBand* columnHeader = nullptr;
    const TReportBand* summary = nullptr;
    const TReportBand* pageFooter = nullptr;
    QList<DataChain> chains;
};

struct CompiledMemo
{
    TTextTemplate text;
    std::shared_ptr<TItemStyle> style;
    std::shared_ptr<QFontMetricsF> metrics;
};

struct Aggregate
{
    const TExprNode* node = nullptr;
    const TReportBand* target = nullptr;
    const TReportBand* placement = nullptr;
    double sum = 0;
    int count = 0;
    QVariant min;
    QVariant max;

    void reset()
    {
        sum = 0;
        count = 0;
        min = max = QVariant();
    }
};

struct Cursor
{
    std::shared_ptr<TReportDataset> dataset;
    int row = 0;
};

std::shared_ptr<TItemStyle> styleOf(const TReportMemo& memo)
{
    auto style = std::make_shared<TItemStyle>();
    style->font = memo.font();
    style->textColor = memo.textColor();
    style->fillColor = memo.fillColor();
    style->frameColor = memo.frameColor();
    style->frameSides = int(memo.frame());
    style->frameWidth = memo.frameWidth();
    style->wordWrap = memo.wordWrap();
    Qt::Alignment h = Qt::AlignLeft;
    switch (memo.hAlign()) {
    case TReportMemo::HAlign::Center:
        h = Qt::AlignHCenter;
        break;
    case TReportMemo::HAlign::Right:
        h = Qt::AlignRight;
        break;
    case TReportMemo::HAlign::Justify:
        h = Qt::AlignJustify;
        break;
    default:
        break;
    }
    Qt::Alignment v = Qt::AlignTop;
    if (memo.vAlign() == TReportMemo::VAlign::Center)
        v = Qt::AlignVCenter;
    else if (memo.vAlign() == TReportMemo::VAlign::Bottom)
        v = Qt::AlignBottom;
    style->alignment = h | v;
    return style;
}

// One run of the layout: compiled template, cursors, aggregates and pages.
class LayoutRun : public TExpressionContext
{
public:
    LayoutRun(const TReport& report, QDateTime now) : FReport(report), FNow(std::move(now)) {}

    Result<TPreparedReport> run()
    {
        FResult.title = FReport.title();
        for (const TReportPage* page : FReport.pages()) {
            Result<PageLayout> layout = structure(*page);
            if (!layout)
                return Result<TPreparedReport>::failure(layout.code(), layout.message());
            const Status compiled = compile(layout.value());
            if (!compiled)
                return Result<TPreparedReport>::failure(compiled.code(), compiled.message());
            FLayouts.append(layout.value());
        }
        for (const PageLayout& layout : FLayouts)
            printPage(layout);
        resolveTotalPages();
        return std::move(FResult);
    }

    // TExpressionContext
    QVariant fieldValue(const TExprNode& field) override
    {
        const auto& [cursor, column] = FFieldBindings[size_t(field.slot)];
        const Cursor& c = FCursors[size_t(cursor)];
        return c.dataset->value(c.row, column);
    }
    QVariant variable(const QString& name) override
    {
        if (name == u"PAGE")
            return FResult.pages.size() - FNesting; // not counting the scratch pages of sub-reports
        if (name == u"TOTALPAGES")
            return TotalPagesMarker;
        if (name == u"LINE")
            return FLine;
        if (name == u"DATE")
            return FNow.date();
        if (name == u"TIME")
            return FNow.time().toString(QStringLiteral("HH:mm:ss"));
        return FNow;
    }
    QVariant aggregateValue(const TExprNode& node) override
    {
        const Aggregate& a = FAggregates[size_t(node.slot)];
        if (node.name == u"SUM")
            return a.sum;
        if (node.name == u"COUNT")
            return a.count;
        if (node.name == u"AVG")
            return a.count ? QVariant(a.sum / a.count) : QVariant();
        return node.name == u"MIN" ? a.min : a.max;
    }

private:
    const TReport& FReport;
    QDateTime FNow;
    QList<PageLayout> FLayouts;
    QHash<const TReportMemo*, CompiledMemo> FMemos;
    QHash<const TReportPicture*, TExpression> FPictureFields;
    QHash<const TReportBand*, TExpression> FFilters;
    QHash<const TReportBand*, TExpression> FConditions;
    QHash<const TReportBand*, int> FBandCursor;
    QHash<QString, int> FCursorByName;
    std::vector<Cursor> FCursors;
    std::vector<std::pair<int, int>> FFieldBindings; // cursor, column
    std::vector<Aggregate> FAggregates;
    QHash<QString, QImage> FImageCache;
    // Held by pointer: compiling a sub-report may add the layouts of its own sub-reports.
    QHash<const TReportSubreport*, std::shared_ptr<PageLayout>> FSubLayouts;
    int FNesting = 0; // sub-reports being laid out

    TPreparedReport FResult;
    const PageLayout* FLayout = nullptr;
    double FY = 0;
    double FBodyTop = 0;
    double FBodyBottom = 0;
    int FLine = 0;
    QList<const TReportBand*> FRepeatBands;
    QList<std::pair<int, int>> FMarkedItems; // page, band index; items with the page-count marker

    // ---- structure and checks -------------------------------------------------

    static Result<PageLayout> structure(const TReportPage& page)
    {
        PageLayout layout;
        layout.page = &page;
        QList<const TReportBand*> pendingHeaders;
        QList<const TReportBand*> pendingGroups;
        bool lastWasDetail = false;
        bool groupFooterSeen = false;
        const auto misplaced = [&](const TReportBand* band) {
            return Result<PageLayout>::failure(
                30, FormText(ReportTexts::BandWithoutData)
                        .arg(band->objectName(),
                             QString::fromLatin1(QMetaEnum::fromType<BandType>().valueToKey(int(band->type())))));
        };
        for (const TReportBand* band : page.bands()) {
            if (!band->isVisible())
                continue;
            switch (band->type()) {
            case BandType::ReportTitle:
                layout.title = band;
                break;
            case BandType::PageHeader:
                layout.pageHeader = band;
                break;
            case BandType::ColumnHeader:
                layout.columnHeader = band;
                break;
            case BandType::ReportSummary:
                layout.summary = band;
                break;
            case BandType::PageFooter:
                layout.pageFooter = band;
                break;
            case BandType::Header:
                pendingHeaders << band;
                break;
            case BandType::GroupHeader:
                pendingGroups << band;
                break;
            case BandType::MasterData: {
                DataChain chain;
                chain.headers = std::exchange(pendingHeaders, {});
                chain.groupHeaders = std::exchange(pendingGroups, {});
                chain.master = band;
                layout.chains << chain;
                lastWasDetail = false;
                groupFooterSeen = false;
                break;
            }
            case BandType::DetailData:
                if (layout.chains.isEmpty())
                    return misplaced(band);
                layout.chains.last().details << DataChain::Detail{std::exchange(pendingHeaders, {}), band, {}};
                lastWasDetail = true;
                break;
            case BandType::GroupFooter:
                if (layout.chains.isEmpty())
                    return misplaced(band);
                layout.chains.last().groupFooters << band;
                groupFooterSeen = true;
                break;
            case BandType::Footer:
                if (layout.chains.isEmpty())
                    return misplaced(band);
                if (lastWasDetail && !groupFooterSeen)
                    layout.chains.last().details.last().footers << band;
                else
                    layout.chains.last().footers << band;
                break;
            }
        }
        if (!pendingHeaders.isEmpty())
            return misplaced(pendingHeaders.first());
        if (!pendingGroups.isEmpty())
            return misplaced(pendingGroups.first());
        return layout;
    }

    int cursorFor(const QString& dataset)
    {
        const QString key = dataset.toLower();
        const auto found = FCursorByName.constFind(key);
        if (found != FCursorByName.cend())
            return *found;
        std::shared_ptr<TReportDataset> ds = FReport.datasets().dataset(dataset);
        if (!ds)
            return -1;
        FCursors.push_back({ds, 0});
        FCursorByName.insert(key, int(FCursors.size() - 1));
        return int(FCursors.size() - 1);
    }

    // The data band an aggregate without a band argument runs over.
    static const TReportBand* defaultTarget(const PageLayout& layout, const TReportBand* placement)
    {
        for (const DataChain& chain : layout.chains) {
            if (chain.master == placement || chain.headers.contains(placement) || chain.footers.contains(placement) ||
                chain.groupHeaders.contains(placement) || chain.groupFooters.contains(placement))
                return chain.master;
            for (const DataChain::Detail& detail : chain.details) {
                if (detail.band == placement || detail.headers.contains(placement) ||
                    detail.footers.contains(placement))
                    return detail.band;
            }
        }
        return layout.chains.isEmpty() ? nullptr : layout.chains.first().master;
    }

    Status bindExpression(const TExpression& expression, const PageLayout& layout, const TReportBand* band,
                          const QString& owner)
    {
        for (TExprNode* node : expression.nodes()) {
            if (node->kind == TExprNode::Kind::Field) {
                const int cursor = cursorFor(node->name);
                if (cursor < 0)
                    return Status::failure(TReportEngine::MissingDataset,
                                           FormText(ReportTexts::DatasetNotRegistered).arg(owner, node->name));
                const int column = FCursors[size_t(cursor)].dataset->columnIndex(node->column);
                if (column < 0)
                    return Status::failure(TReportEngine::MissingField,
                                           FormText(ReportTexts::FieldMissing).arg(owner, node->name, node->column));
                node->slot = int(FFieldBindings.size());
                FFieldBindings.emplace_back(cursor, column);
            } else if (node->kind == TExprNode::Kind::Aggregate) {
                const TReportBand* target = nullptr;
                if (node->band.isEmpty()) {
                    target = defaultTarget(layout, band);
                } else {
                    for (const TReportBand* candidate : layout.page->bands()) {
                        if (candidate->objectName().compare(node->band, Qt::CaseInsensitive) == 0)
                            target = candidate;
                    }
                }
                if (!target || !target->isDataBand())
                    return Status::failure(42, FormText(ReportTexts::NeedsDataBand).arg(owner, node->name, node->band));
                node->slot = int(FAggregates.size());
                Aggregate aggregate;
                aggregate.node = node;
                aggregate.target = target;
                aggregate.placement = band;
                FAggregates.push_back(aggregate);
            }
        }
        return {};
    }

    Result<TExpression> compileExpression(const QString& text, const PageLayout& layout, const TReportBand* band,
                                          const QString& owner)
    {
        Result<TExpression> expression = TExpression::parse(text);
        if (!expression)
            return Result<TExpression>::failure(expression.code(), owner + QStringLiteral(": ") + expression.message());
        const Status bound = bindExpression(expression.value(), layout, band, owner);
        if (!bound)
            return Result<TExpression>::failure(bound.code(), bound.message());
        return expression;
    }

    Status compile(const PageLayout& layout)
    {
        for (const TReportBand* band : layout.page->bands()) {
            if (!band->isVisible())
                continue;
            if (band->isDataBand() && !band->dataset().isEmpty()) {
                const int cursor = cursorFor(band->dataset());
                if (cursor < 0)
                    return Status::failure(
                        40, FormText(ReportTexts::DatasetNotRegistered).arg(band->objectName(), band->dataset()));
                FBandCursor.insert(band, cursor);
            }
            if (band->isDataBand() && !band->filter().trimmed().isEmpty()) {
                auto filter = compileExpression(band->filter(), layout, band, band->objectName());
                if (!filter)
                    return Status::failure(filter.code(), filter.message());
                FFilters.insert(band, filter.value());
            }
            if (band->type() == BandType::GroupHeader) {
                auto condition = compileExpression(band->condition(), layout, band, band->objectName());
                if (!condition)
                    return Status::failure(condition.code(), condition.message());
                FConditions.insert(band, condition.value());
            }
            for (const TReportObject* object : band->objects()) {
                if (!object->isVisible())
                    continue;
                const Status status = compileObject(*object, layout, band);
                if (!status)
                    return status;
            }
        }
        return {};
    }

    Status compileObject(const TReportObject& object, const PageLayout& layout, const TReportBand* band)
    {
        if (auto* memo = qobject_cast<const TReportMemo*>(&object)) {
            Result<TTextTemplate> text = TTextTemplate::parse(memo->text());
            if (!text)
                return Status::failure(text.code(), memo->objectName() + QStringLiteral(": ") + text.message());
            for (const TTextTemplate::Segment& segment : text.value().segments()) {
                const Status bound = bindExpression(segment.expression, layout, band, memo->objectName());
                if (!bound)
                    return bound;
            }
            CompiledMemo compiled{text.value(), styleOf(*memo), nullptr};
            if (memo->stretch() == TReportMemo::Stretch::Text)
                compiled.metrics = std::make_shared<QFontMetricsF>(TPagePainter::measuringMetrics(*compiled.style));
            FMemos.insert(memo, compiled);
        } else if (auto* picture = qobject_cast<const TReportPicture*>(&object)) {
            if (!picture->dataField().trimmed().isEmpty()) {
                auto field = compileExpression(picture->dataField(), layout, band, picture->objectName());
                if (!field)
                    return Status::failure(field.code(), field.message());
                FPictureFields.insert(picture, field.value());
            }
        } else if (auto* subreport = qobject_cast<const TReportSubreport*>(&object)) {
            Result<PageLayout> inner = structure(*subreport->page());
            if (!inner)
                return Status::failure(inner.code(), subreport->objectName() + QStringLiteral(": ") + inner.message());
            auto stored = std::make_shared<PageLayout>(inner.value());
            FSubLayouts.insert(subreport, stored);
            return compile(*stored);
        }
        return {};
    }

    // ---- evaluation -------------------------------------------------------------

    QString evaluateText(const CompiledMemo& memo, const QString& format, QVariant* sole)
    {
        if (const TExpression* expression = memo.text.soleExpression()) {
            const QVariant value = expression->evaluate(*this);
            double number = 0;
            if (sole && TValue::toNumber(value, &number) && value.typeId() != QMetaType::QString)
                *sole = number;
            return TValue::format(value, format);
        }
        QString text;
        for (const TTextTemplate::Segment& segment : memo.text.segments()) {
            if (segment.expression.isEmpty())
                text += segment.literal;
            else
                text += TValue::format(segment.expression.evaluate(*this), format);
        }
        return text;
    }

    QImage loadImage(const QString& path)
    {
        const auto cached = FImageCache.constFind(path);
        if (cached != FImageCache.cend())
            return *cached;
        QImage image(path);
        FImageCache.insert(path, image);
        return image;
    }

    QImage pictureOf(const TReportPicture& picture)
    {
        const auto field = FPictureFields.constFind(&picture);
        if (field != FPictureFields.cend()) {
            const QVariant value = field->evaluate(*this);
            if (value.typeId() == QMetaType::QByteArray)
                return QImage::fromData(value.toByteArray());
            QString path = TValue::toText(value).trimmed();
            if (path.isEmpty())
                return {};
            if (QFileInfo(path).isRelative()) {
                // Paths in data are relative to where the data came from.
                const TExprNode* node = field->nodes().front();
                if (node->kind == TExprNode::Kind::Field) {
                    const QString base =
                        FCursors[size_t(FFieldBindings[size_t(node->slot)].first)].dataset->baseDirectory();
                    if (!base.isEmpty())
                        path = QDir(base).filePath(path);
                }
            }
            return loadImage(path);
        }
        if (!picture.fileName().isEmpty()) {
            const QString path =
                QFileInfo(picture.fileName()).isRelative() ? AppPaths::path(picture.fileName()) : picture.fileName();
            return loadImage(path);
        }
        return picture.picture();
    }

    // Evaluates a band's objects for the current rows; item geometry is
    // relative to the band's top-left corner. `breaks` receives where the band
    // may be split across pages (between the rows of its sub-reports).
    TPreparedBand layoutBand(const TReportBand& band, QList<double>* breaks = nullptr)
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
                const CompiledMemo& compiled = FMemos[memo];
                item.kind = TPreparedItem::Kind::Text;
                item.style = compiled.style;
                item.text = evaluateText(compiled, memo->format(), &item.value);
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
        for (int index : bandStretched) {
            QRectF& rect = prepared.items[index].rect;
            rect.setHeight(qMax(rect.height(), height - rect.top()));
        }
        prepared.height = height;
        if (breaks)
            std::sort(breaks->begin(), breaks->end());
        return prepared;
    }

    // Adds the items of a sub-report's rows at the box's position; returns the
    // bottom of its content relative to the outer band.
    double layoutSubreport(const TReportSubreport& subreport, QList<TPreparedItem>& items, QList<double>* breaks)
    {
        const QPointF origin = subreport.geometry().topLeft();
        double bottom = subreport.geometry().bottom();
        int rowNumber = 0;
        bool afterHeading = true;
        for (const TPreparedBand& row : layoutInline(*FSubLayouts.value(&subreport))) {
            ++rowNumber;
            // A heading stays with the row below it.
            if (breaks && !afterHeading)
                breaks->append(origin.y() + row.top);
            afterHeading = row.type == BandType::ReportTitle || row.type == BandType::Header ||
                           row.type == BandType::GroupHeader || row.type == BandType::ColumnHeader;
            for (TPreparedItem item : row.items) {
                item.rect.translate(origin);
                item.subreportRow = rowNumber;
                items << item;
            }
            bottom = qMax(bottom, origin.y() + row.top + row.height);
        }
        return bottom;
    }

    // Runs the bands of a sub-report onto a scratch page without a bottom and
    // returns them; the outer page's position, rows and repeated bands stay.
    QList<TPreparedBand> layoutInline(const PageLayout& inner)
    {
        const PageLayout* outerLayout = std::exchange(FLayout, &inner);
        const double y = std::exchange(FY, 0.0);
        const double bodyTop = std::exchange(FBodyTop, 0.0);
        const double bodyBottom = std::exchange(FBodyBottom, std::numeric_limits<double>::max());
        const int line = FLine;
        const QList<const TReportBand*> repeated = std::exchange(FRepeatBands, {});
        std::vector<int> rows;
        for (const Cursor& cursor : FCursors)
            rows.push_back(cursor.row);
        ++FNesting;
        FResult.pages.append(TPreparedPage{});
        const int scratchIndex = int(FResult.pages.size() - 1);

        if (inner.title)
            place(layoutBand(*inner.title));
        for (const DataChain& chain : inner.chains)
            printChain(chain);
        printBand(inner.summary);

        QList<TPreparedBand> bands = FResult.pages.takeLast().bands;
        // The outer band that receives these items is marked when it is placed.
        FMarkedItems.removeIf([&](const std::pair<int, int>& marked) { return marked.first == scratchIndex; });
        --FNesting;
        for (size_t i = 0; i < rows.size(); ++i)
            FCursors[i].row = rows[i];
        FRepeatBands = repeated;
        FLine = line;
        FBodyBottom = bodyBottom;
        FBodyTop = bodyTop;
        FY = y;
        FLayout = outerLayout;
        return bands;
    }

    // The part of a band above `cut` and the rest, moved up to start at 0. A
    // frame or line reaching past the cut continues on the rest (without text).
    static std::pair<TPreparedBand, TPreparedBand> splitBand(const TPreparedBand& band, double cut)
    {
        TPreparedBand head = band;
        TPreparedBand tail = band;
        head.items.clear();
        tail.items.clear();
        head.height = cut;
        tail.height = band.height - cut;
        for (const TPreparedItem& item : band.items) {
            if (item.rect.top() >= cut - Epsilon) {
                TPreparedItem moved = item;
                moved.rect.translate(0, -cut);
                tail.items << moved;
                continue;
            }
            TPreparedItem kept = item;
            if (item.kind != TPreparedItem::Kind::Picture && item.rect.bottom() > cut + Epsilon) {
                TPreparedItem rest = item;
                rest.rect = QRectF(item.rect.left(), 0, item.rect.width(), item.rect.bottom() - cut);
                rest.text.clear();
                rest.value = QVariant();
                tail.items << rest;
                kept.rect.setBottom(cut);
            }
            head.items << kept;
        }
        return {head, tail};
    }

    // Places a band, continuing it on new pages at its break points for as
    // long as it does not fit; a piece taller than a page is placed whole.
    void placeSplitting(TPreparedBand band, QList<double> breaks)
    {
        while (FY + band.height > FBodyBottom + Epsilon) {
            double cut = 0;
            for (double at : breaks) {
                if (FY + at <= FBodyBottom + Epsilon)
                    cut = at;
            }
            if (cut <= Epsilon) {
                if (breaks.isEmpty() || !pageHasBody())
                    break;
                newPage();
                continue;
            }
            auto [head, tail] = splitBand(band, cut);
            place(std::move(head));
            newPage();
            band = std::move(tail);
            QList<double> rest;
            for (double at : breaks) {
                if (at > cut + Epsilon)
                    rest << at - cut;
            }
            breaks = rest;
        }
        place(std::move(band));
    }

    // ---- aggregates ---------------------------------------------------------------

    void accumulate(const TReportBand& band)
    {
        for (Aggregate& a : FAggregates) {
            if (a.target != &band)
                continue;
            ++a.count;
            if (a.node->name == u"COUNT")
                continue;
            const QVariant value = a.node->args.front()->evaluate(*this);
            double number = 0;
            if (TValue::toNumber(value, &number))
                a.sum += number;
            if (!TValue::isBlank(value)) {
                if (!a.min.isValid() || TValue::compare(value, a.min) < 0)
                    a.min = value;
                if (!a.max.isValid() || TValue::compare(value, a.max) > 0)
                    a.max = value;
            }
        }
    }

    std::vector<std::pair<size_t, Aggregate>> snapshot(const TReportBand& band) const
    {
        std::vector<std::pair<size_t, Aggregate>> saved;
        for (size_t i = 0; i < FAggregates.size(); ++i) {
            if (FAggregates[i].target == &band)
                saved.emplace_back(i, FAggregates[i]);
        }
        return saved;
    }

    void resetPlacedIn(const TReportBand& band)
    {
        for (Aggregate& a : FAggregates) {
            if (a.placement == &band && a.target != &band && !a.node->running)
                a.reset();
        }
    }

    // ---- pages and bands -----------------------------------------------------------

    double pageBottom() const
    {
        const QSizeF size = FLayout->page->size();
        return size.height() - FLayout->page->bottomMargin();
    }

    bool pageHasBody() const { return FY > FBodyTop + Epsilon; }

    void place(TPreparedBand band)
    {
        const double left = FLayout->page->leftMargin();
        band.top = FY;
        bool marked = false;
        for (TPreparedItem& item : band.items) {
            item.rect.translate(left, FY);
            marked = marked || (item.kind == TPreparedItem::Kind::Text && item.text.contains(TotalPagesMarker));
        }
        FY += band.height;
        TPreparedPage& page = FResult.pages.last();
        if (marked)
            FMarkedItems.append({int(FResult.pages.size() - 1), int(page.bands.size())});
        page.bands.append(std::move(band));
    }

    // Prints a band at the current position, moving to a new page first when it
    // does not fit (unless the page has nothing else yet).
    void printBand(const TReportBand* band)
    {
        if (!band || !band->isVisible())
            return;
        if (band->startNewPage() && pageHasBody())
            newPage();
        const auto saved = snapshot(*band);
        accumulate(*band);
        QList<double> breaks;
        TPreparedBand prepared = layoutBand(*band, &breaks);
        // A band with sub-reports may start here when its first piece fits.
        const double firstPiece = breaks.isEmpty() ? prepared.height : breaks.first();
        if (FY + firstPiece > FBodyBottom + Epsilon && pageHasBody()) {
            // The row belongs to the next page: its totals must not count here.
            for (const auto& [index, state] : saved)
                FAggregates[index] = state;
            newPage();
            accumulate(*band);
            breaks.clear();
            prepared = layoutBand(*band, &breaks);
        }
        placeSplitting(std::move(prepared), std::move(breaks));
        resetPlacedIn(*band);
    }

    // The height a band would take now, without touching totals.
    double measure(const TReportBand* band)
    {
        if (!band || !band->isVisible())
            return 0;
        return layoutBand(*band).height;
    }

    void startPage(bool first)
    {
        TPreparedPage page;
        page.size = FLayout->page->size();
        FResult.pages.append(page);
        FY = FLayout->page->topMargin();
        const double footer = FLayout->pageFooter ? FLayout->pageFooter->height() : 0;
        FBodyTop = FY;
        FBodyBottom = pageBottom() - footer;
        if (first && FLayout->title)
            place(layoutBand(*FLayout->title));
        if (FLayout->pageHeader && (!first || FLayout->pageHeader->printOnFirstPage()))
            emitFixed(FLayout->pageHeader);
        if (FLayout->columnHeader)
            emitFixed(FLayout->columnHeader);
        for (const TReportBand* band : FRepeatBands)
            emitFixed(band);
        // Whatever repeats on every page is no progress: a band that does not
        // fit below it is placed anyway rather than moved on forever.
        FBodyTop = FY;
    }

    void emitFixed(const TReportBand* band)
    {
        accumulate(*band);
        place(layoutBand(*band));
        resetPlacedIn(*band);
    }

    void finishPage()
    {
        const TReportBand* footer = FLayout->pageFooter;
        if (footer && (FResult.pages.size() > 1 || footer->printOnFirstPage())) {
            TPreparedBand prepared = layoutBand(*footer);
            FY = pageBottom() - prepared.height;
            place(std::move(prepared));
            resetPlacedIn(*footer);
        }
    }

    void newPage()
    {
        if (FNesting > 0)
            return; // a sub-report is laid out in one piece and split with its band
        finishPage();
        startPage(false);
    }

    void printPage(const PageLayout& layout)
    {
        FLayout = &layout;
        startPage(true);
        for (const DataChain& chain : layout.chains)
            printChain(chain);
        printBand(layout.summary);
        finishPage();
    }

    QList<int> rowsOf(const TReportBand* band)
    {
        QList<int> rows;
        const auto cursor = FBandCursor.constFind(band);
        const auto filter = FFilters.constFind(band);
        const int count =
            cursor == FBandCursor.cend() ? band->rowCount() : FCursors[size_t(*cursor)].dataset->rowCount();
        rows.reserve(count);
        for (int row = 0; row < count; ++row) {
            setRow(band, row);
            if (filter == FFilters.cend() || TValue::toBool(filter->evaluate(*this)))
                rows << row;
        }
        return rows;
    }

    void setRow(const TReportBand* band, int row)
    {
        const auto cursor = FBandCursor.constFind(band);
        if (cursor != FBandCursor.cend())
            FCursors[size_t(*cursor)].row = row;
    }

    double measureDetails(const DataChain& chain)
    {
        double height = 0;
        for (const DataChain::Detail& detail : chain.details) {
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

    void printDetail(const DataChain::Detail& detail)
    {
        const QList<int> rows = rowsOf(detail.band);
        if (rows.isEmpty())
            return;
        for (const TReportBand* header : detail.headers) {
            printBand(header);
            if (header->reprintOnNewPage())
                FRepeatBands << header;
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            setRow(detail.band, rows[i]);
            FLine = int(i + 1);
            printBand(detail.band);
        }
        for (const TReportBand* header : detail.headers)
            FRepeatBands.removeOne(header);
        for (const TReportBand* footer : detail.footers)
            printBand(footer);
    }

    void printGroupFooters(const DataChain& chain, int from)
    {
        const int levels = int(chain.groupHeaders.size());
        for (int level = levels - 1; level >= from; --level) {
            FRepeatBands.removeOne(chain.groupHeaders[level]);
            const int footerIndex = levels - 1 - level;
            if (footerIndex < chain.groupFooters.size())
                printBand(chain.groupFooters[footerIndex]);
        }
    }

    void printChain(const DataChain& chain)
    {
        const QList<int> rows = rowsOf(chain.master);
        if (rows.isEmpty())
            return;
        // Keep the headers with the first row.
        setRow(chain.master, rows.first());
        double opening = measure(chain.master);
        for (const TReportBand* header : chain.headers)
            opening += measure(header);
        for (const TReportBand* group : chain.groupHeaders)
            opening += measure(group);
        if (FY + opening > FBodyBottom + Epsilon && pageHasBody())
            newPage();
        for (const TReportBand* header : chain.headers) {
            printBand(header);
            if (header->reprintOnNewPage())
                FRepeatBands << header;
        }
        QVariantList groupValues(chain.groupHeaders.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            setRow(chain.master, rows[i]);
            int changed = -1;
            for (int level = 0; level < chain.groupHeaders.size(); ++level) {
                const QVariant value = FConditions[chain.groupHeaders[level]].evaluate(*this);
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
                    groupValues[level] = FConditions[group].evaluate(*this);
                    if (group->startNewPage() && pageHasBody() && i > 0)
                        newPage();
                    printBand(group);
                    if (group->reprintOnNewPage())
                        FRepeatBands << group;
                }
            }
            FLine = int(i + 1);
            if (chain.master->keepTogether() && !chain.details.isEmpty()) {
                const double together = measure(chain.master) + measureDetails(chain);
                setRow(chain.master, rows[i]);
                if (FY + together > FBodyBottom + Epsilon && together <= FBodyBottom - FBodyTop && pageHasBody())
                    newPage();
            }
            printBand(chain.master);
            for (const DataChain::Detail& detail : chain.details)
                printDetail(detail);
        }
        printGroupFooters(chain, 0);
        for (const TReportBand* header : chain.headers)
            FRepeatBands.removeOne(header);
        for (const TReportBand* footer : chain.footers)
            printBand(footer);
    }

    void resolveTotalPages()
    {
        const QString count = QString::number(FResult.pages.size());
        for (const auto& [page, band] : FMarkedItems) {
            for (TPreparedItem& item : FResult.pages[page].bands[band].items)
                item.text.replace(TotalPagesMarker, count);
        }
    }
};

} // namespace

TReportEngine::TReportEngine(const TReport& report)
    : FReport(report), FClock([] { return QDateTime::currentDateTime(); })
{
}

Result<TPreparedReport> TReportEngine::prepare()
{
    LayoutRun run(FReport, FClock());
    return run.run();
}
