#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QFormLayout;

// Lists the stored properties of one page, band or object (its Q_PROPERTYs)
// with an editor each: check boxes, choice lists, numbers and text. Edits are
// reported, not applied, so the designer can make each one an undo step.
class TPropertyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TPropertyPanel(QWidget* parent = nullptr);

    void setObject(QObject* object);
    QObject* object() const { return FObject; }
    // Names offered for a band's dataset.
    void setDatasetNames(const QStringList& names) { FDatasets = names; }

signals:
    void propertyEdited(QObject* object, const QString& name, const QVariant& value);

private:
    QWidget* editorFor(QObject* object, const QMetaProperty& property);
    void rebuild();

    QPointer<QObject> FObject;
    QFormLayout* FForm = nullptr;
    QStringList FDatasets;
};
