#pragma once

#include "widgets/TGridColumn.h"
#include "widgets/TLikePattern.h"

#include <QDate>
#include <QSortFilterProxyModel>
#include <vector>

// The rows a grid shows: the filter row's conditions (one per column, all
// must hold), the find panel's words (each must occur in some searched
// column) and the sort order. Text conditions are LIKE patterns that ignore
// case; date conditions ignore the time of day.
class TGridFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TGridFilterModel(QObject* parent = nullptr);

    void setColumnKind(int column, TColumnKind kind);
    TColumnKind columnKind(int column) const;

    // The filter-row text of a column; empty removes the condition.
    void setColumnFilter(int column, const QString& text);
    QString columnFilter(int column) const;
    void clearColumnFilters();
    bool hasColumnFilters() const;

    // Words of the find panel, searched in `columns` (source columns).
    void setFindText(const QString& text);
    QString findText() const { return FFindText; }
    void setFindColumns(const QList<int>& columns);

    void setSourceModel(QAbstractItemModel* model) override;

    // The text a cell shows (dates as yyyy-MM-dd, with hh:mm when not midnight).
    static QString displayText(const QVariant& value);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    enum class TOp
    {
        Like,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Invalid
    };
    struct TCondition
    {
        int Column = -1;
        QString Text;
        TColumnKind Kind = TColumnKind::Text;
        TOp Op = TOp::Like;
        TLikePattern Pattern;
        double Number = 0;
        QDate Date;
        bool Flag = false;
    };
    static TCondition compile(int column, const QString& text, TColumnKind kind);
    bool accepts(const TCondition& condition, const QVariant& value) const;
    void ensureColumn(int column);
    void rebuild();
    void refilter();

    // Shown texts of whole columns, case-folded, made on first use by the find
    // panel and text sorting and dropped when the source changes.
    const QString& cachedText(int sourceRow, int column) const;
    void dropCache();
    mutable std::vector<std::vector<QString>> FTextCache;
    QList<QMetaObject::Connection> FSourceConnections;

    std::vector<TColumnKind> FKinds;
    QStringList FTexts;
    std::vector<TCondition> FConditions;
    QString FFindText;
    QStringList FFindWords;
    QList<int> FFindColumns;
};
