/*
 * Turns a report template into a compiled form in two passes per page. structure groups the
 * visible bands into data chains; compilePage then parses each filter, group condition, memo text
 * and picture field, binds field references to dataset cursors and aggregates to data bands, and
 * stores the results keyed by template pointers. One compiler instance carries this state across
 * all pages and sub-reports, so a dataset used twice gets one cursor, and the slot numbers written
 * into expression nodes index the shared binding and aggregate lists. Any error stops compilation
 * and returns that first message with its code.
 */
#include "reports/engine/TReportCompiler.h"

#include "lang/Texts.h"
#include "reports/engine/ReportTexts.h"
#include "reports/engine/TPagePainter.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportDataset.h"
#include "reports/engine/TReportError.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/TReportSubreport.h"

#include <QMetaEnum>

namespace {

using BandType = TReportBand::BandType;

// Builds one style per memo, shared by every item printed from it. Horizontal alignment falls back
// to left for any unlisted value, and vertical alignment to top.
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

} // namespace

// Compiles the pages in template order. A page's layout is stored only after compilePage succeeds,
// and the first failure discards the whole result.
Result<TCompiledReport> TReportCompiler::compile(const TReport& report)
{
    TReportCompiler compiler(report);
    for (const TReportPage* page : report.pages()) {
        Result<TPageLayout> layout = structure(*page);
        if (!layout)
            return Result<TCompiledReport>::failure(layout.code(), layout.message());
        const Status compiled = compiler.compilePage(layout.value());
        if (!compiled)
            return Result<TCompiledReport>::failure(compiled.code(), compiled.message());
        compiler.FCompiled.pages.append(layout.value());
    }
    // The compiled state is moved out of the local compiler, which is not used afterwards.
    return std::move(compiler.FCompiled);
}

// Headers and group headers wait in pending lists until the next master band claims them. For
// example, Header H, MasterData M, DetailData D, Footer F1, GroupFooter G, Footer F2 gives a chain
// with headers [H], master M, a detail D with footers [F1], group footers [G] and footers [F2].
Result<TPageLayout> TReportCompiler::structure(const TReportPage& page)
{
    TPageLayout layout;
    layout.page = &page;
    QList<const TReportBand*> pendingHeaders;
    QList<const TReportBand*> pendingGroups;
    bool lastWasDetail = false;
    bool groupFooterSeen = false;
    // The message names the band and its type key from the enum, such as "DetailData".
    const auto misplaced = [&](const TReportBand* band) {
        return Result<TPageLayout>::failure(
            int(TReportError::MisplacedBand),
            FormText(ReportTexts::BandWithoutData)
                .arg(band->objectName(),
                     QString::fromLatin1(QMetaEnum::fromType<BandType>().valueToKey(int(band->type())))));
    };
    for (const TReportBand* band : page.bands()) {
        // Hidden bands are skipped entirely, so they neither claim pending headers nor count as a
        // data band.
        if (!band->isVisible())
            continue;
        switch (band->type()) {
        // A later band of one of these five types replaces an earlier one of the same type.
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
            TDataChain chain;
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
            // Headers waiting before a detail band go to that detail, not to the master.
            layout.chains.last().details << TDataChain::Detail{std::exchange(pendingHeaders, {}), band, {}};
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
            // A footer goes to the last detail only when a detail came last and no group footer
            // has appeared since the master. Otherwise it belongs to the chain.
            if (lastWasDetail && !groupFooterSeen)
                layout.chains.last().details.last().footers << band;
            else
                layout.chains.last().footers << band;
            break;
        }
    }
    // A header or group header with no master band after it is an error, reported for the first
    // such band.
    if (!pendingHeaders.isEmpty())
        return misplaced(pendingHeaders.first());
    if (!pendingGroups.isEmpty())
        return misplaced(pendingGroups.first());
    return layout;
}

int TReportCompiler::cursorFor(const QString& dataset)
{
    // The lowercase key lets "Orders" and "orders" share one cursor. A new cursor starts at row 0.
    // An unregistered dataset returns -1 without being cached, so it is looked up again on the
    // next call.
    const QString key = dataset.toLower();
    const auto found = FCursorByName.constFind(key);
    if (found != FCursorByName.cend())
        return *found;
    std::shared_ptr<TReportDataset> ds = FReport.datasets().dataset(dataset);
    if (!ds)
        return -1;
    FCompiled.cursors.push_back({ds, 0});
    FCursorByName.insert(key, int(FCompiled.cursors.size() - 1));
    return int(FCompiled.cursors.size() - 1);
}

// Picks the data band an aggregate with no named band counts over. For the chain's headers,
// footers and group bands it is the master; for a detail's own headers and footers it is that
// detail. Any other band, such as a page header or summary, gets the first chain's master, or null
// when the page has no chains.
const TReportBand* TReportCompiler::defaultTarget(const TPageLayout& layout, const TReportBand* placement)
{
    for (const TDataChain& chain : layout.chains) {
        if (chain.master == placement || chain.headers.contains(placement) || chain.footers.contains(placement) ||
            chain.groupHeaders.contains(placement) || chain.groupFooters.contains(placement))
            return chain.master;
        for (const TDataChain::Detail& detail : chain.details) {
            if (detail.band == placement || detail.headers.contains(placement) || detail.footers.contains(placement))
                return detail.band;
        }
    }
    return layout.chains.isEmpty() ? nullptr : layout.chains.first().master;
}

Status TReportCompiler::bindExpression(const TExpression& expression, const TPageLayout& layout,
                                       const TReportBand* band, const QString& owner)
{
    // Each field node gets a slot index into fieldBindings, and each aggregate node an index into
    // aggregates. Repeated references to the same field each get their own binding.
    for (TExprNode* node : expression.nodes()) {
        if (node->kind == TExprNode::Kind::Field) {
            const int cursor = cursorFor(node->name);
            if (cursor < 0)
                return Status::failure(int(TReportError::MissingDataset),
                                       FormText(ReportTexts::DatasetNotRegistered).arg(owner, node->name));
            const int column = FCompiled.cursors[size_t(cursor)].dataset->columnIndex(node->column);
            if (column < 0)
                return Status::failure(
                    int(TReportError::MissingField),
                    FormText(ReportTexts::FieldMissing).arg(owner, node->name, node->column));
            node->slot = int(FCompiled.fieldBindings.size());
            FCompiled.fieldBindings.emplace_back(cursor, column);
        } else if (node->kind == TExprNode::Kind::Aggregate) {
            const TReportBand* target = nullptr;
            if (node->band.isEmpty()) {
                target = defaultTarget(layout, band);
            } else {
                // Compares names without regard to case and does not stop at a match, so the last
                // matching band wins. Hidden bands are searched too.
                for (const TReportBand* candidate : layout.page->bands()) {
                    if (candidate->objectName().compare(node->band, Qt::CaseInsensitive) == 0)
                        target = candidate;
                }
            }
            // The target must be a data band. An unknown name, a named band that is not a data
            // band, or a page without chains all fail.
            if (!target || !target->isDataBand())
                return Status::failure(
                    int(TReportError::BadAggregate),
                    FormText(ReportTexts::NeedsDataBand).arg(owner, node->name, node->band));
            node->slot = int(FCompiled.aggregates.size());
            TAggregate aggregate;
            aggregate.node = node;
            aggregate.target = target;
            // The aggregate keeps the band the expression sits in, next to the band it counts
            // over.
            aggregate.placement = band;
            FCompiled.aggregates.push_back(aggregate);
        }
    }
    return {};
}

Result<TExpression> TReportCompiler::compileExpression(const QString& text, const TPageLayout& layout,
                                                       const TReportBand* band, const QString& owner)
{
    // A parse error message is prefixed with the owner's name.
    Result<TExpression> expression = TExpression::parse(text);
    if (!expression)
        return Result<TExpression>::failure(expression.code(), owner + QStringLiteral(": ") + expression.message());
    const Status bound = bindExpression(expression.value(), layout, band, owner);
    if (!bound)
        return Result<TExpression>::failure(bound.code(), bound.message());
    return expression;
}

Status TReportCompiler::compilePage(const TPageLayout& layout)
{
    // Walks the template's bands rather than the chains, so objects on page headers, footers and
    // title bands are compiled too.
    for (const TReportBand* band : layout.page->bands()) {
        if (!band->isVisible())
            continue;
        // A data band with no dataset gets no bandCursor entry.
        if (band->isDataBand() && !band->dataset().isEmpty()) {
            const int cursor = cursorFor(band->dataset());
            if (cursor < 0)
                return Status::failure(
                    int(TReportError::MissingDataset),
                    FormText(ReportTexts::DatasetNotRegistered).arg(band->objectName(), band->dataset()));
            FCompiled.bandCursor.insert(band, cursor);
        }
        // A blank or whitespace-only filter is ignored. Otherwise the untrimmed text is compiled
        // with this band as its context.
        if (band->isDataBand() && !band->filter().trimmed().isEmpty()) {
            auto filter = compileExpression(band->filter(), layout, band, band->objectName());
            if (!filter)
                return Status::failure(filter.code(), filter.message());
            FCompiled.filters.insert(band, filter.value());
        }
        // Unlike the filter, a group header's condition is compiled even when it is empty.
        if (band->type() == BandType::GroupHeader) {
            auto condition = compileExpression(band->condition(), layout, band, band->objectName());
            if (!condition)
                return Status::failure(condition.code(), condition.message());
            FCompiled.conditions.insert(band, condition.value());
        }
        for (const TReportObject* object : band->objects()) {
            // Hidden objects are skipped, so their expressions are never checked.
            if (!object->isVisible())
                continue;
            const Status status = compileObject(*object, layout, band);
            if (!status)
                return status;
        }
    }
    return {};
}

Status TReportCompiler::compileObject(const TReportObject& object, const TPageLayout& layout, const TReportBand* band)
{
    if (auto* memo = qobject_cast<const TReportMemo*>(&object)) {
        Result<TTextTemplate> text = TTextTemplate::parse(memo->text());
        if (!text)
            return Status::failure(text.code(), memo->objectName() + QStringLiteral(": ") + text.message());
        // Each embedded expression is bound with this band as its context, so default aggregates
        // and field slots resolve the same way as for filters.
        for (const TTextTemplate::Segment& segment : text.value().segments()) {
            const Status bound = bindExpression(segment.expression, layout, band, memo->objectName());
            if (!bound)
                return bound;
        }
        TCompiledMemo compiled{text.value(), styleOf(*memo), nullptr};
        // Measuring metrics are created only for memos that stretch to their text; other memos
        // keep null metrics.
        if (memo->stretch() == TReportMemo::Stretch::Text)
            compiled.metrics = std::make_shared<QFontMetricsF>(TPagePainter::measuringMetrics(*compiled.style));
        FCompiled.memos.insert(memo, compiled);
    } else if (auto* picture = qobject_cast<const TReportPicture*>(&object)) {
        if (!picture->dataField().trimmed().isEmpty()) {
            auto field = compileExpression(picture->dataField(), layout, band, picture->objectName());
            if (!field)
                return Status::failure(field.code(), field.message());
            FCompiled.pictureFields.insert(picture, field.value());
        }
    } else if (auto* subreport = qobject_cast<const TReportSubreport*>(&object)) {
        // The sub-report's page is structured on its own and stored behind a shared pointer, so
        // the layout keeps a fixed address in the map. Its bands are then compiled by this same
        // compiler, sharing cursors and slots. Errors from that inner compilePage are returned
        // without the sub-report's name in front.
        Result<TPageLayout> inner = structure(*subreport->page());
        if (!inner)
            return Status::failure(inner.code(), subreport->objectName() + QStringLiteral(": ") + inner.message());
        auto stored = std::make_shared<TPageLayout>(inner.value());
        FCompiled.subreports.insert(subreport, stored);
        return compilePage(*stored);
    }
    return {};
}
