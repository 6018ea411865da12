#pragma once

#include "base/Result.h"
#include "widgets/TTileItem.h"

#include <QWidget>
#include <vector>

class QAction;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QHBoxLayout;
class QToolButton;
class TTileCanvas;

// A full-window tile control: tiles in groups flowing left to right, four
// sizes, gradient colours, pictures, checkable tiles (right click), drag
// reordering, an action bar, and a detail page per tile that a click opens.
class TTileControl : public QWidget
{
    Q_OBJECT
public:
    explicit TTileControl(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setGroupCount(int count);
    int groupCount() const { return FGroupCount; }

    TTileItem& addItem(const TTileItem& item);
    TTileItem* item(const QString& name);
    const std::vector<TTileItem>& items() const { return FItems; }
    // Call after changing items through item(): relayouts and repaints.
    void itemsChanged();
    void setItemSize(const QString& name, TTileSize size);
    void setItemVisible(const QString& name, bool visible);
    void setItemChecked(const QString& name, bool checked);
    QStringList checkedItems() const;
    // Moves a tile before the tile `before` (empty: to the end of `group`).
    void moveItem(const QString& name, const QString& before, int group);

    // Detail pages: a click on a tile with a detail widget shows it full-size.
    void setDetail(const QString& name, QWidget* detail, const QString& caption = {});
    void showDetail(const QString& name);
    void closeDetail();
    QString currentDetail() const { return FCurrentDetail; }

    // The action bar at the bottom; `right` puts the item at the right end.
    QAction* addActionBarItem(const QString& name, const QString& caption, const QIcon& icon, bool right = false);
    QAction* actionBarItem(const QString& name) const;

    // Layout store (see TTileLayout).
    Status saveLayout(const QString& path) const;
    bool loadLayout(const QString& path);
    bool loadLayoutText(const QString& iniText);

    // Where a tile is drawn on the tile page (canvas coordinates); null when hidden.
    QRect itemRect(const QString& name) const;
    QWidget* canvas() const;

signals:
    void itemClicked(const QString& name);
    void checkedChanged();
    void itemsReordered();
    void detailShown(const QString& name);
    void detailClosed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TTileCanvas;
    std::vector<TTileItem> FItems;
    int FGroupCount = 1;
    QString FCurrentDetail;
    QStackedWidget* FPages = nullptr;
    QScrollArea* FScroll = nullptr;
    TTileCanvas* FCanvas = nullptr;
    QWidget* FDetailPage = nullptr;
    QLabel* FDetailCaption = nullptr;
    QToolButton* FBack = nullptr;
    QStackedWidget* FDetailHost = nullptr;
    QWidget* FActionBar = nullptr;
    QHBoxLayout* FActionLayout = nullptr;
    int FRightActions = 0;
};
