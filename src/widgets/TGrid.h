#pragma once

#include "base/Result.h"
#include "widgets/TCardView.h"
#include "widgets/TGridColumn.h"
#include "widgets/TGridLayoutFile.h"
#include "widgets/TThumbnailCache.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPointer>

class QAbstractItemModel;
class QAction;
class QMenu;
class QStackedWidget;
class QTimer;
class TFindPanel;
class TGridFilterModel;
class TGridFooter;
class TGridHeader;
class TGridTableView;

// The grid of every list and editor: a table view (and a card view of the
// same rows) over any model, with a filter row, a find panel, sorting,
// summaries under the columns, bands over the columns, check-box, picture and
// state-colour cells, saved layouts per user and export to .xlsx.
// Column i of the grid is column i of the model.
class TGrid : public QFrame
{
    Q_OBJECT
public:
    explicit TGrid(QWidget* parent = nullptr);
    ~TGrid() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* sourceModel() const { return FSource; }
    TGridFilterModel* filterModel() const { return FFilter; }
    TGridTableView* tableView() const { return FTable; }
    TCardView* cardView() const { return FCards; }
    TGridHeader* header() const { return FHeader; }
    TFindPanel* findPanel() const { return FFindPanel; }

    // The view's component name: the key of its layout file and band captions.
    QString viewName() const;
    void setViewName(const QString& name);

    void setColumns(const QList<TGridColumn>& columns);
    int columnCount() const { return int(FColumns.size()); }
    const TGridColumn* column(int index) const;
    int columnIndex(const QString& name) const; // -1 when unknown; case-insensitive
    void setColumnCaption(int index, const QString& caption);
    QString columnCaption(int index) const;
    void setColumnVisible(int index, bool visible);
    bool isColumnVisible(int index) const;
    // Visible columns in view order.
    QList<int> visibleColumns() const;
    // Paints the column's cells and caption on `color` (invalid: the default look).
    void setColumnHighlight(int index, const QColor& color);
    // An ellipsis button in every cell of the column; a click emits cellButtonClicked.
    void setColumnButton(int index, bool button);
    // The column's cells are edited with a drop-down that shows `panel` (kept by the
    // grid; the caller fills it and reacts to picks in it, then calls hideColumnPopup).
    void setColumnPopup(int index, QWidget* panel);
    void showColumnPopup(int index, QWidget* anchor);
    // Hides the drop-down and closes its cell editor without writing the editor's text,
    // so that a pick written into the row stays.
    void hideColumnPopup();
    bool isColumnPopupVisible() const;

    void setBands(const QList<TGridBand>& bands);
    QList<TGridBand> bands() const;
    void setBandCaption(int tag, const QString& caption);

    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    // Types into the filter row as a user would (the "%" rule applies).
    void setFilterText(int column, const QString& text);
    QString filterText(int column) const;
    // Empties the filter row and the view's filter.
    void clearFilter();

    void setFindPanelVisible(bool visible);
    void setFindText(const QString& text);

    void setFooterVisible(bool visible);
    // The summary under a column as shown ("" without one).
    QString summaryText(int column) const;
    // Computes the summaries now instead of at the next event-loop turn.
    void updateSummaries();

    void setThumbnailLoader(TThumbnailCache::Loader loader);
    TThumbnailCache* thumbnails() const { return FThumbnails; }

    // Table view (true) or card view (false) is the active view.
    void setViewAsTable(bool table);
    bool viewAsTable() const;

    // Saved layouts: <layout folder>/<owner name><view name>.ini; the folder is the
    // user's own (the preparation hook passes it). No folder: nothing is kept.
    void setLayoutOwner(const QString& ownerName, const QString& layoutFolder);
    QString layoutFile() const;
    TGridLayoutState layoutState() const;
    void applyLayoutState(const TGridLayoutState& state);
    Status saveLayout();
    // Cleans the file of sections this view no longer has, then restores from
    // it; false when there is no file.
    bool restoreLayout();

    // What the user sees (visible columns in view order, filtered and sorted rows).
    Status exportToXlsx(const QString& path) const;

    // The column-header menu with the grid commands; built on first use.
    QMenu* headerMenu();
    QAction* saveLayoutAction() const { return FSaveLayoutItem; }
    QAction* showFilterRowAction() const { return FShowFilterRowItem; }

signals:
    void filterChanged();
    void layoutSaved();
    // After a saved layout was applied (owners re-apply what a layout must not change).
    void layoutRestored();
    // The ellipsis button of a button cell; the row of the source model.
    void cellButtonClicked(int sourceRow, int column);
    void columnPopupShown(int column);

private:
    void buildHeaderMenu();
    void showHeaderMenu(const QPoint& pos);
    void applyColumn(int index);
    void scheduleSummaries();
    void onFilterTextChanged(int column, const QString& text);
    void exportWithDialog();
    void syncFindColumns();

    QAbstractItemModel* FSource = nullptr;
    TGridFilterModel* FFilter = nullptr;
    TGridTableView* FTable = nullptr;
    TCardView* FCards = nullptr;
    TGridHeader* FHeader = nullptr;
    TFindPanel* FFindPanel = nullptr;
    TGridFooter* FFooter = nullptr;
    QStackedWidget* FViews = nullptr;
    TThumbnailCache* FThumbnails = nullptr;
    QTimer* FSummaryTimer = nullptr;
    QMenu* FHeaderMenu = nullptr;
    QAction* FSaveLayoutItem = nullptr;
    QAction* FShowFilterRowItem = nullptr;
    int FMenuColumn = -1;
    std::vector<TGridColumn> FColumns;
    QString FOwnerName;
    QString FLayoutFolder;
    QHash<int, QFrame*> FPopups; // per popup column: the drop-down holding its panel
    QPointer<QWidget> FPopupEditor;
};
