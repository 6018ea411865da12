#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The find box above a grid: the text is searched in every visible column.
class TFindPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TFindPanel(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    QLineEdit* editor() const { return FEdit; }
    // Re-reads the captions from the text table.
    void retranslate();

signals:
    void findTextChanged(const QString& text);

private:
    QLineEdit* FEdit = nullptr;
    QToolButton* FFind = nullptr;
    QToolButton* FClear = nullptr;
};
