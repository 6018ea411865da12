#pragma once

#include "widgets/TGridColumn.h"

#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <functional>

class QLineEdit;

// The column header of a grid: an optional band row over the captions, the
// captions with the sort mark, and the filter row with one editor per column.
// Typing into a text column's filter cell puts "%" in front, so that the text
// matches anywhere in the value.
class TGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    using ColumnLookup = std::function<const TGridColumn*(int logicalColumn)>;

    explicit TGridHeader(ColumnLookup columns, QWidget* parent = nullptr);

    void setBands(const QList<TGridBand>& bands);
    const QList<TGridBand>& bands() const { return FBands; }
    void setBandCaption(int tag, const QString& caption);

    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const { return FFilterRowVisible; }
    void setFilterText(int logical, const QString& text);
    // Enters text as if typed into the filter cell (the "%" rule applies).
    void typeFilterText(int logical, const QString& text);
    QString filterText(int logical) const;
    void clearFilterTexts();
    QLineEdit* filterEditor(int logical);

    QSize sizeHint() const override;
    int bandHeight() const;
    int captionTop() const { return bandHeight(); }
    static constexpr int CaptionHeight = 30;
    static constexpr int FilterHeight = 28;

    // Moves the filter editors under their columns (after scrolling, resizing, moving).
    void placeFilterEditors();

signals:
    void filterTextChanged(int logical, const QString& text);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool inCaptionRow(const QPoint& pos) const;
    void onEdited(int logical, QLineEdit* editor, const QString& text);
    ColumnLookup FColumns;
    QList<TGridBand> FBands;
    bool FFilterRowVisible = false;
    bool FPressInCaption = false;
    QHash<int, QPointer<QLineEdit>> FEditors;
};
