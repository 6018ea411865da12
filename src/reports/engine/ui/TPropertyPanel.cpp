#include "reports/engine/ui/TPropertyPanel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// A multi-line editor that reports its text when it loses the focus.
class TCommitTextEdit : public QPlainTextEdit
{
public:
    std::function<void(const QString&)> onCommit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        if (onCommit)
            onCommit(toPlainText());
    }
};

} // namespace

TPropertyPanel::TPropertyPanel(QWidget* parent) : QWidget(parent)
{
    FForm = new QFormLayout(this);
    FForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    FForm->setLabelAlignment(Qt::AlignRight);
    FForm->setContentsMargins(8, 8, 8, 8);
}

void TPropertyPanel::setObject(QObject* object)
{
    FObject = object;
    rebuild();
}

void TPropertyPanel::rebuild()
{
    while (FForm->rowCount() > 0)
        FForm->removeRow(0);
    if (!FObject) {
        FForm->addRow(new QLabel(tr("未选择对象")));
        return;
    }
    auto* title =
        new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(FObject->metaObject()->className()).mid(1)));
    FForm->addRow(title);
    auto* name = new QLineEdit(FObject->objectName());
    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        if (FObject && name->text() != FObject->objectName())
            emit propertyEdited(FObject, QStringLiteral("objectName"), name->text());
    });
    FForm->addRow(tr("name"), name);
    const QMetaObject* meta = FObject->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        FForm->addRow(QString::fromLatin1(property.name()), editorFor(FObject, property));
    }
}

QWidget* TPropertyPanel::editorFor(QObject* object, const QMetaProperty& property)
{
    const QString name = QString::fromLatin1(property.name());
    const QVariant value = property.read(object);
    const auto report = [this, object, name](const QVariant& v) {
        if (object == FObject && object->property(name.toLatin1().constData()) != v)
            emit propertyEdited(object, name, v);
    };
    if (property.isEnumType() && !property.isFlagType()) {
        auto* box = new QComboBox;
        const QMetaEnum meta = property.enumerator();
        for (int k = 0; k < meta.keyCount(); ++k)
            box->addItem(QString::fromLatin1(meta.key(k)), meta.value(k));
        box->setCurrentIndex(box->findData(*static_cast<const int*>(value.constData())));
        connect(box, &QComboBox::activated, this, [report, box, property](int index) {
            const int raw = box->itemData(index).toInt();
            report(QVariant(property.metaType(), &raw));
        });
        return box;
    }
    if (property.isFlagType()) {
        // Frame sides: one check box per side.
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        const QMetaEnum meta = property.enumerator();
        const int raw = *static_cast<const int*>(value.constData());
        QList<QCheckBox*> boxes;
        for (int k = 0; k < meta.keyCount(); ++k) {
            const int bit = meta.value(k);
            if (bit == 0 || (bit & (bit - 1)) != 0)
                continue; // only single sides
            auto* box = new QCheckBox(QString::fromLatin1(meta.key(k)).remove(QStringLiteral("Side")));
            box->setProperty("bit", bit);
            box->setChecked(raw & bit);
            layout->addWidget(box);
            boxes << box;
        }
        for (QCheckBox* box : boxes) {
            connect(box, &QCheckBox::toggled, this, [report, boxes, property] {
                int bits = 0;
                for (QCheckBox* b : boxes)
                    bits |= b->isChecked() ? b->property("bit").toInt() : 0;
                report(QVariant(property.metaType(), &bits));
            });
        }
        return row;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: {
        auto* box = new QCheckBox;
        box->setChecked(value.toBool());
        connect(box, &QCheckBox::toggled, this, [report](bool on) { report(on); });
        return box;
    }
    case QMetaType::Double: {
        auto* spin = new QDoubleSpinBox;
        spin->setRange(-1000, 5000);
        spin->setDecimals(2);
        spin->setSingleStep(0.5);
        spin->setValue(value.toDouble());
        connect(spin, &QDoubleSpinBox::editingFinished, this, [report, spin] { report(spin->value()); });
        return spin;
    }
    case QMetaType::Int: {
        auto* spin = new QSpinBox;
        spin->setRange(0, 100000);
        spin->setValue(value.toInt());
        connect(spin, &QSpinBox::editingFinished, this, [report, spin] { report(spin->value()); });
        return spin;
    }
    case QMetaType::QColor: {
        auto* button = new QPushButton(value.value<QColor>().name(QColor::HexArgb));
        connect(button, &QPushButton::clicked, this, [this, report, value] {
            const QColor color =
                QColorDialog::getColor(value.value<QColor>(), this, QString(), QColorDialog::ShowAlphaChannel);
            if (color.isValid())
                report(color);
        });
        return button;
    }
    default:
        break;
    }
    if (name == u"dataset") {
        auto* box = new QComboBox;
        box->setEditable(true);
        box->addItem(QString());
        box->addItems(FDatasets);
        box->setCurrentText(value.toString());
        connect(box, &QComboBox::currentTextChanged, this, [report](const QString& text) { report(text); });
        return box;
    }
    if (name == u"text") {
        auto* edit = new TCommitTextEdit;
        edit->setPlainText(value.toString());
        edit->setFixedHeight(80);
        edit->onCommit = [report](const QString& text) { report(text); };
        return edit;
    }
    auto* edit = new QLineEdit(value.toString());
    connect(edit, &QLineEdit::editingFinished, this, [report, edit] { report(edit->text()); });
    return edit;
}
