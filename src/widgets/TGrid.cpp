/*
 * Hosts a find bar, a stack holding a table view and a card view, and a summary footer, all over
 * one filter proxy that wraps the caller's model. FColumns holds per-column settings indexed by
 * logical source column. The header and the delegate read it through a lookup that returns null
 * for unknown columns. Changes to the proxy start a zero-interval single-shot timer, so a burst of
 * changes recomputes the summaries once when control returns to the event loop. Layouts are saved
 * as INI files per owner and view; setLayoutOwner must come before saveLayout or restoreLayout, or
 * both do nothing.
 */
#include "widgets/TGrid.h"

#include "lang/IniDocumentFile.h"
#include "lang/Texts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"
#include "widgets/TFindPanel.h"
#include "widgets/TGridDelegate.h"
#include "widgets/TGridExporter.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridFooter.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

TGrid::TGrid(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Grid"));
    setFrameShape(QFrame::StyledPanel);
    FThumbnails = new TThumbnailCache(this);
    FFilter = new TGridFilterModel(this);
    // Captures this, so header and delegate always see the current FColumns. The lookup yields
    // nullptr for a column without settings.
    auto lookup = [this](int logical) { return column(logical); };

    FFindPanel = new TFindPanel(this);
    FTable = new TGridTableView(this);
    FTable->setObjectName(QStringLiteral("GridTableView"));
    FHeader = new TGridHeader(lookup, FTable);
    FTable->setHorizontalHeader(FHeader);
    auto* delegate = new TGridDelegate(lookup, FThumbnails, FTable);
    delegate->setPopupOpener([this](int column, QWidget* editor) { showColumnPopup(column, editor); });
    connect(delegate, &TGridDelegate::buttonClicked, this, [this](const QModelIndex& index) {
        // The proxy row is mapped to the source row, so listeners get the model's row even when
        // the grid is sorted or filtered.
        emit cellButtonClicked(FFilter->mapToSource(index).row(), index.column());
    });
    FTable->setItemDelegate(delegate);
    FTable->setSortingEnabled(true);
    // -1 starts the table unsorted, with no arrow shown.
    FHeader->setSortIndicator(-1, Qt::AscendingOrder);
    FCards = new TCardView(
        FThumbnails, [this](int c) { return columnCaption(c); }, this);
    FViews = new QStackedWidget(this);
    FViews->addWidget(FTable);
    FViews->addWidget(FCards);
    FFooter = new TGridFooter(FHeader, this);
    // Stays hidden until setColumns finds a column with a summary, or until setFooterVisible is
    // called.
    FFooter->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FFindPanel);
    layout->addWidget(FViews, 1);
    layout->addWidget(FFooter);
    FFindPanel->hide();

    FSummaryTimer = new QTimer(this);
    FSummaryTimer->setSingleShot(true);
    FSummaryTimer->setInterval(0);
    connect(FSummaryTimer, &QTimer::timeout, this, &TGrid::updateSummaries);
    connect(FHeader, &TGridHeader::filterTextChanged, this, &TGrid::onFilterTextChanged);
    connect(FHeader, &QWidget::customContextMenuRequested, this, &TGrid::showHeaderMenu);
    connect(FHeader, &QHeaderView::sectionResized, this, [this] { FFooter->update(); });
    connect(FTable, &TGridTableView::scrolledHorizontally, this, [this] {
        FHeader->placeFilterEditors();
        FFooter->update();
    });
    connect(FFindPanel, &TFindPanel::findTextChanged, this, [this](const QString& text) {
        FFilter->setFindText(text);
        emit filterChanged();
    });
    connect(FThumbnails, &TThumbnailCache::loaded, FTable->viewport(), qOverload<>(&QWidget::update));
    connect(FFilter, &QAbstractItemModel::modelReset, this, &TGrid::scheduleSummaries);
    connect(FFilter, &QAbstractItemModel::layoutChanged, this, &TGrid::scheduleSummaries);
    connect(FFilter, &QAbstractItemModel::rowsInserted, this, &TGrid::scheduleSummaries);
    connect(FFilter, &QAbstractItemModel::rowsRemoved, this, &TGrid::scheduleSummaries);
    connect(FFilter, &QAbstractItemModel::dataChanged, this, &TGrid::scheduleSummaries);
}

TGrid::~TGrid() = default;

void TGrid::setModel(QAbstractItemModel* model)
{
    FSource = model;
    FFilter->setSourceModel(model);
    FTable->setModel(FFilter);
    FCards->setModel(FFilter);
    // Offsets the footer by the table's frame width so that its cells line up with the header
    // sections.
    FFooter->setLeftOffset(FTable->frameWidth());
    // Adds default settings for model columns beyond the configured ones; FColumns never shrinks
    // here. For example, with 3 configured columns and a 5-column model, Column3 and Column4 are
    // added, captioned from the model's header data.
    if (model && int(FColumns.size()) < model->columnCount()) {
        for (int c = int(FColumns.size()); c < model->columnCount(); ++c) {
            TGridColumn column;
            column.Name = QStringLiteral("Column%1").arg(c);
            column.Caption = model->headerData(c, Qt::Horizontal).toString();
            FColumns.push_back(column);
        }
    }
    for (int c = 0; c < int(FColumns.size()); ++c)
        applyColumn(c);
    syncFindColumns();
    scheduleSummaries();
}

QString TGrid::viewName() const
{
    return FTable->objectName();
}

void TGrid::setViewName(const QString& name)
{
    FTable->setObjectName(name);
}

void TGrid::setColumns(const QList<TGridColumn>& columns)
{
    FColumns.assign(columns.begin(), columns.end());
    for (int c = 0; c < int(FColumns.size()); ++c)
        applyColumn(c);
    syncFindColumns();
    // Shows the footer when at least one column has a summary and hides it otherwise.
    FFooter->setVisible(std::any_of(FColumns.begin(), FColumns.end(),
                                    [](const TGridColumn& c) { return c.Summary != TSummaryKind::None; }));
    scheduleSummaries();
}

void TGrid::applyColumn(int index)
{
    const TGridColumn& c = FColumns[index];
    FFilter->setColumnKind(index, c.Kind);
    // The width and hidden state apply only to sections that exist. Before a model is set the
    // header has none, so setModel applies them again.
    if (index < FHeader->count()) {
        FHeader->resizeSection(index, c.Width);
        FHeader->setSectionHidden(index, !c.Visible);
    }
}

const TGridColumn* TGrid::column(int index) const
{
    return index >= 0 && index < int(FColumns.size()) ? &FColumns[index] : nullptr;
}

// The name is compared trimmed and without regard to case, and the first match wins. Returns -1
// when no column matches.
int TGrid::columnIndex(const QString& name) const
{
    for (int c = 0; c < int(FColumns.size()); ++c)
        if (FColumns[c].Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void TGrid::setColumnCaption(int index, const QString& caption)
{
    if (!column(index))
        return;
    FColumns[index].Caption = caption; // the header draws captions from the columns, the model stays as it is
    FHeader->viewport()->update();
}

QString TGrid::columnCaption(int index) const
{
    const TGridColumn* c = column(index);
    return c ? c->Caption : QString();
}

void TGrid::setColumnVisible(int index, bool visible)
{
    if (!column(index))
        return;
    FColumns[index].Visible = visible;
    FHeader->setSectionHidden(index, !visible);
    FHeader->placeFilterEditors();
    syncFindColumns();
}

bool TGrid::isColumnVisible(int index) const
{
    // Reads the header rather than FColumns, so it reflects hiding done directly through the
    // header.
    return index >= 0 && index < FHeader->count() && !FHeader->isSectionHidden(index);
}

QList<int> TGrid::visibleColumns() const
{
    QList<int> shown;
    // Walks visual positions, so the result lists logical indexes in on-screen order.
    for (int visual = 0; visual < FHeader->count(); ++visual) {
        const int logical = FHeader->logicalIndex(visual);
        if (!FHeader->isSectionHidden(logical))
            shown << logical;
    }
    return shown;
}

void TGrid::setColumnHighlight(int index, const QColor& color)
{
    if (!column(index))
        return;
    FColumns[index].Highlight = color;
    FHeader->viewport()->update();
    FTable->viewport()->update();
}

void TGrid::setColumnButton(int index, bool button)
{
    if (!column(index))
        return;
    FColumns[index].ButtonCell = button;
    FTable->viewport()->update();
}

void TGrid::setColumnPopup(int index, QWidget* panel)
{
    if (!column(index))
        return;
    // Any earlier popup for the column is released with deleteLater. A null panel leaves the
    // column without a popup.
    FColumns[index].PopupCell = panel != nullptr;
    if (QFrame* old = FPopups.take(index))
        old->deleteLater();
    if (!panel)
        return;
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("ColumnPopup%1").arg(index));
    popup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(panel);
    // The popup is at least 640×320, and larger when the panel asks for more.
    popup->resize(panel->sizeHint().expandedTo(QSize(640, 320)));
    FPopups.insert(index, popup);
}

void TGrid::showColumnPopup(int index, QWidget* anchor)
{
    QFrame* popup = FPopups.value(index);
    if (!popup)
        return;
    FPopupEditor = anchor;
    // Opens the popup under the bottom-left corner of the editor, or of the viewport when there is
    // no editor. The editor is remembered so that hideColumnPopup can close it.
    const QWidget* at = anchor ? anchor : FTable->viewport();
    popup->move(at->mapToGlobal(QPoint(0, at->height())));
    popup->show();
    emit columnPopupShown(index);
}

void TGrid::hideColumnPopup()
{
    for (QFrame* popup : std::as_const(FPopups))
        popup->hide();
    // Closes the editor as if it had been cancelled, with RevertModelCache, so the popup's choice
    // does not go through the editor.
    if (FPopupEditor)
        emit FTable->itemDelegate()->closeEditor(FPopupEditor, QAbstractItemDelegate::RevertModelCache);
    FPopupEditor = nullptr;
}

bool TGrid::isColumnPopupVisible() const
{
    return std::any_of(FPopups.cbegin(), FPopups.cend(), [](const QFrame* popup) { return popup->isVisible(); });
}

void TGrid::syncFindColumns()
{
    QList<int> searchable;
    for (int c : visibleColumns())
        if (const TGridColumn* col = column(c); !col || col->Kind != TColumnKind::Picture)
            searchable << c;
    FFilter->setFindColumns(searchable);
}

void TGrid::setBands(const QList<TGridBand>& bands)
{
    FHeader->setBands(bands);
    // updateGeometries is not public, so it is reached through the meta-object; the view then
    // re-lays itself out around the new bands. This only happens once a model is set.
    if (FTable->model())
        QMetaObject::invokeMethod(FTable, "updateGeometries", Qt::DirectConnection);
}

QList<TGridBand> TGrid::bands() const
{
    return FHeader->bands();
}

void TGrid::setBandCaption(int tag, const QString& caption)
{
    FHeader->setBandCaption(tag, caption);
}

void TGrid::setFilterRowVisible(bool visible)
{
    FHeader->setFilterRowVisible(visible);
    // The menu item exists only after the menu has been built, so it is kept in step only from
    // then on.
    if (FShowFilterRowItem)
        FShowFilterRowItem->setChecked(visible);
}

bool TGrid::isFilterRowVisible() const
{
    return FHeader->isFilterRowVisible();
}

void TGrid::setFilterText(int column, const QString& text)
{
    // Goes through the header's editor rather than straight to the filter model.
    FHeader->typeFilterText(column, text);
}

QString TGrid::filterText(int column) const
{
    return FHeader->filterText(column);
}

void TGrid::onFilterTextChanged(int column, const QString& text)
{
    FFilter->setColumnFilter(column, text);
    emit filterChanged();
}

void TGrid::clearFilter()
{
    // Clears only the column filters; the find text is left as it is.
    FHeader->clearFilterTexts();
    FFilter->clearColumnFilters();
    emit filterChanged();
}

void TGrid::setFindPanelVisible(bool visible)
{
    FFindPanel->setVisible(visible);
}

void TGrid::setFindText(const QString& text)
{
    FFindPanel->setText(text);
}

void TGrid::setFooterVisible(bool visible)
{
    FFooter->setVisible(visible);
}

void TGrid::scheduleSummaries()
{
    // isVisibleTo covers a footer that will be shown once the grid itself is shown. A footer
    // hidden in its own right skips the work entirely.
    if (FFooter->isVisible() || FFooter->isVisibleTo(this))
        FSummaryTimer->start();
}

void TGrid::updateSummaries()
{
    QHash<int, QString> texts;
    const int rows = FFilter->rowCount();
    for (int c = 0; c < int(FColumns.size()); ++c) {
        const TGridColumn& col = FColumns[c];
        if (col.Summary == TSummaryKind::None)
            continue;
        if (col.Summary == TSummaryKind::Count) {
            // Count shows the number of rows left after filtering; the column's values and
            // Decimals are not used.
            texts.insert(c, Txt(TTextId::SummaryCount) + QStringLiteral(": %1").arg(rows));
            continue;
        }
        double sum = 0;
        double low = 0;
        double high = 0;
        int counted = 0;
        for (int r = 0; r < rows; ++r) {
            bool ok = false;
            const double v = FFilter->index(r, c).data(Qt::DisplayRole).toDouble(&ok);
            // Cells whose displayed text is not a number are skipped. For example, "2", "x" and
            // "4" give sum 6, average 3, min 2 and max 4. With no numeric cells at all, every
            // result is 0.
            if (!ok)
                continue;
            low = counted == 0 ? v : std::min(low, v);
            high = counted == 0 ? v : std::max(high, v);
            sum += v;
            ++counted;
        }
        double value = 0;
        TTextId label = TTextId::SummarySum;
        switch (col.Summary) {
        case TSummaryKind::Sum:
            value = sum;
            break;
        case TSummaryKind::Average:
            value = counted ? sum / counted : 0;
            label = TTextId::SummaryAverage;
            break;
        case TSummaryKind::Min:
            value = low;
            label = TTextId::SummaryMin;
            break;
        case TSummaryKind::Max:
            value = high;
            label = TTextId::SummaryMax;
            break;
        default:
            break;
        }
        // The value is printed with the column's Decimals, after a label taken from the text
        // table.
        texts.insert(c, Txt(label) + QStringLiteral(": ") + QString::number(value, 'f', col.Decimals));
    }
    FFooter->setTexts(texts);
}

QString TGrid::summaryText(int column) const
{
    return FFooter->text(column);
}

void TGrid::setThumbnailLoader(TThumbnailCache::Loader loader)
{
    FThumbnails->setLoader(std::move(loader));
}

void TGrid::setViewAsTable(bool table)
{
    FViews->setCurrentWidget(table ? static_cast<QWidget*>(FTable) : static_cast<QWidget*>(FCards));
}

bool TGrid::viewAsTable() const
{
    return FViews->currentWidget() == FTable;
}

void TGrid::setLayoutOwner(const QString& ownerName, const QString& layoutFolder)
{
    FOwnerName = ownerName;
    FLayoutFolder = layoutFolder;
}

QString TGrid::layoutFile() const
{
    // Both parts are needed to build a path; without either one, saving and restoring do nothing.
    if (FOwnerName.isEmpty() || FLayoutFolder.isEmpty())
        return {};
    return TGridLayoutFile::filePath(FLayoutFolder, FOwnerName, viewName());
}

TGridLayoutState TGrid::layoutState() const
{
    TGridLayoutState state;
    // Each column is stored by name with its visual position, width and visibility, so a restore
    // still matches when the column order changes.
    for (int c = 0; c < int(FColumns.size()) && c < FHeader->count(); ++c)
        state.Columns.push_back(
            {FColumns[c].Name, FHeader->visualIndex(c), FHeader->sectionSize(c), !FHeader->isSectionHidden(c)});
    const int sorted = FHeader->sortIndicatorSection();
    // A sort is saved only when the header's arrow points at a known column and the proxy is
    // actually sorted. After Clear sorting, no sort is stored.
    if (column(sorted) && FFilter->sortColumn() >= 0) {
        state.SortColumn = FColumns[sorted].Name;
        state.SortDescending = FHeader->sortIndicatorOrder() == Qt::DescendingOrder;
    }
    state.FilterRowVisible = isFilterRowVisible();
    for (const TGridBand& band : FHeader->bands())
        state.Bands.push_back({band.Tag, true});
    return state;
}

void TGrid::applyLayoutState(const TGridLayoutState& state)
{
    std::vector<std::pair<int, int>> order; // visual index, logical
    for (const auto& saved : state.Columns) {
        const int c = columnIndex(saved.Name);
        // Columns are matched by name. A saved name that has no column here is skipped, and so is
        // a column without a header section.
        if (c < 0 || c >= FHeader->count())
            continue; // a column the view no longer has
        if (saved.Width > 0)
            FHeader->resizeSection(c, saved.Width);
        FColumns[c].Visible = saved.Visible;
        FHeader->setSectionHidden(c, !saved.Visible);
        if (saved.VisualIndex >= 0)
            order.push_back({saved.VisualIndex, c});
    }
    // Sorting by saved visual index places the columns from left to right. Any target past the
    // last section is clamped to the last section.
    std::sort(order.begin(), order.end());
    for (const auto& [visual, logical] : order) {
        const int target = std::min(visual, FHeader->count() - 1);
        FHeader->moveSection(FHeader->visualIndex(logical), target);
    }
    const int sortColumn = columnIndex(state.SortColumn);
    // A sort is restored only when its column name is found; otherwise the current sort is kept.
    if (sortColumn >= 0)
        FTable->sortByColumn(sortColumn, state.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    setFilterRowVisible(state.FilterRowVisible);
    syncFindColumns();
    FHeader->placeFilterEditors();
}

Status TGrid::saveLayout()
{
    const QString path = layoutFile();
    // Failure code 1 means the grid has no layout owner, and code 2 means the folder could not be
    // created. layoutSaved is emitted only on success.
    if (path.isEmpty())
        return Status::failure(1, QStringLiteral("The grid has no layout owner"));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Status::failure(
            2, QStringLiteral("Cannot create the layout folder %1").arg(QFileInfo(path).absolutePath()));
    const Status saved = IniDocumentFile::save(TGridLayoutFile::write(FOwnerName, viewName(), layoutState()), path);
    if (saved)
        emit layoutSaved();
    return saved;
}

bool TGrid::restoreLayout()
{
    const QString path = layoutFile();
    // Returns false when there is no path, when the file is missing or when it cannot be loaded.
    // Nothing is applied in these cases.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    std::optional<IniDocument> file = IniDocumentFile::load(path);
    if (!file)
        return false;
    IniDocument& doc = *file;
    QStringList names;
    for (const TGridColumn& c : FColumns)
        names << c.Name;
    // Passes the current column names to clean, then writes the cleaned document back before
    // applying it.
    TGridLayoutFile::clean(doc, FOwnerName, viewName(), names);
    IniDocumentFile::save(doc, path); // a read-only folder still restores from what was read
    applyLayoutState(TGridLayoutFile::read(doc, FOwnerName, viewName()));
    emit layoutRestored();
    return true;
}

Status TGrid::exportToXlsx(const QString& path) const
{
    QList<TGridExporter::TExportColumn> columns;
    // Exports the visible columns in on-screen order, skipping pictures. A column without settings
    // is written as Text with 2 decimals and no band. The rows come from the proxy, so only
    // filtered rows are exported, in their sorted order.
    for (int c : visibleColumns()) {
        const TGridColumn* col = column(c);
        if (col && col->Kind == TColumnKind::Picture)
            continue;
        columns.push_back({c, columnCaption(c), col ? col->Kind : TColumnKind::Text, col ? col->Decimals : 2,
                           col ? col->BandTag : -1});
    }
    return TGridExporter::exportToXlsx(*FFilter, columns, FHeader->bands(), path);
}

QMenu* TGrid::headerMenu()
{
    // The menu is built on first use, so its items and their captions exist only from then on.
    if (!FHeaderMenu)
        buildHeaderMenu();
    return FHeaderMenu;
}

void TGrid::buildHeaderMenu()
{
    FHeaderMenu = new QMenu(this);
    FHeaderMenu->setObjectName(QStringLiteral("GridHeaderMenu"));
    FHeaderMenu->addAction(Txt(TTextId::SortAscending), this, [this] {
        // FMenuColumn is -1 when the click was not on a section, and then the action does nothing.
        if (FMenuColumn >= 0)
            FTable->sortByColumn(FMenuColumn, Qt::AscendingOrder);
    });
    FHeaderMenu->addAction(Txt(TTextId::SortDescending), this, [this] {
        if (FMenuColumn >= 0)
            FTable->sortByColumn(FMenuColumn, Qt::DescendingOrder);
    });
    FHeaderMenu->addAction(Txt(TTextId::ClearSorting), this, [this] {
        FHeader->setSortIndicator(-1, Qt::AscendingOrder);
        // Sorting the proxy by -1 puts the rows back in source order.
        FFilter->sort(-1);
    });
    FHeaderMenu->addSeparator();
    FHeaderMenu->addAction(Txt(TTextId::HideColumn), this, [this] {
        // Refuses to hide the last visible column.
        if (FMenuColumn >= 0 && visibleColumns().size() > 1)
            setColumnVisible(FMenuColumn, false);
    });
    FHeaderMenu->addAction(Txt(TTextId::ShowAllColumns), this, [this] {
        for (int c = 0; c < int(FColumns.size()); ++c)
            setColumnVisible(c, true);
    });
    FHeaderMenu->addSeparator();
    FSaveLayoutItem = FHeaderMenu->addAction(Txt(TTextId::GridSaveLayout), this, [this] {
        const Status saved = saveLayout();
        if (saved)
            ShowInfoNotice(Txt(TTextId::Done));
        else
            ShowErrorNotice(saved.message());
    });
    FSaveLayoutItem->setObjectName(QStringLiteral("FSaveLayoutItem"));
    FShowFilterRowItem = FHeaderMenu->addAction(Txt(TTextId::GridShowFilterRow));
    FShowFilterRowItem->setObjectName(QStringLiteral("FShowFilterRowItem"));
    FShowFilterRowItem->setCheckable(true);
    FShowFilterRowItem->setChecked(isFilterRowVisible());
    connect(FShowFilterRowItem, &QAction::toggled, this, [this](bool on) {
        // setFilterRowVisible calls setChecked, which reaches this handler with on already equal
        // to the row's state. The early return means that only a user's click on the item clears
        // the filter.
        if (on == isFilterRowVisible())
            return;
        setFilterRowVisible(on);
        if (!on)
            clearFilter(); // hiding the row also drops its filter
    });
    FHeaderMenu->addSeparator();
    FHeaderMenu->addAction(Txt(TTextId::ExportToExcel), this, &TGrid::exportWithDialog);
}

void TGrid::showHeaderMenu(const QPoint& pos)
{
    // logicalIndexAt gives -1 outside any section, and the menu actions then skip their column
    // work.
    FMenuColumn = FHeader->logicalIndexAt(pos);
    headerMenu()->popup(FHeader->mapToGlobal(pos));
}

void TGrid::exportWithDialog()
{
    const QString path = UserDialogs().saveFileName(this, Txt(TTextId::ExportToExcel), QDir::homePath(),
                                                    Txt(TTextId::ExcelFiles) + QStringLiteral(" (*.xlsx)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // ".xlsx" is added unless the name already ends with it, in any case. For example, "report"
    // becomes "report.xlsx" while "R.XLSX" is kept.
    const QString target = path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? path : path + ".xlsx";
    Status written;
    {
        // The wait indicator is scoped to the export alone, so it ends before any notice is shown.
        TWaitGuard wait;
        written = exportToXlsx(target);
    }
    if (written)
        ShowInfoNotice(Txt(TTextId::Done));
    else
        ShowSaveFailure(this, written.message());
}
