#pragma once

#include <QLabel>

// A label of the navigation page that works as a toggle: a click selects or deselects it
// (its tag, 1 or 0), a right click asks for its menu. A selected label is drawn bold in
// the highlight colour, an unselected one in the theme's text colour.
class TNavigationLabel : public QLabel
{
    Q_OBJECT
public:
    TNavigationLabel(const QString& text, QWidget* parent = nullptr);

    bool IsSelected() const { return FTag == 1; }
    int Tag() const { return FTag; }
    void SetSelected(bool selected);
    void SetTextColor(const QColor& color);

signals:
    void clicked();
    void menuRequested(const QPoint& globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintState();

    int FTag = 0;
    QColor FTextColor;
};
