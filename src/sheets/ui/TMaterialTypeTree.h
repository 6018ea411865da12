#pragma once

#include <QTreeWidget>

class TMaterialTypes;

// The material-type tree: big, middle and small types under each other, in load order.
class TMaterialTypeTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TMaterialTypeTree(QWidget* parent = nullptr);

    // Shows `types` fully expanded; `currentMid` becomes current when still there.
    void Fill(const TMaterialTypes& types, const QString& currentMid);
    QString CurrentMid() const;
    bool SelectMid(const QString& mid);
};
