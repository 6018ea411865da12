#pragma once

#include <QHash>
#include <QWidget>

class QHeaderView;

// The summary row under a grid: one text per column, drawn under the column.
class TGridFooter : public QWidget
{
    Q_OBJECT
public:
    TGridFooter(QHeaderView* header, QWidget* parent = nullptr);
    void setTexts(const QHash<int, QString>& texts);
    QString text(int logical) const { return FTexts.value(logical); }
    void setLeftOffset(int pixels)
    {
        FLeftOffset = pixels;
        update();
    }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* FHeader;
    QHash<int, QString> FTexts;
    int FLeftOffset = 0;
};
