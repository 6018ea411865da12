/*
 * Builds a form editor for the QObject passed to setObject, with one row for its name and one for
 * each property its class declares beyond QObject's. Editors are chosen by property kind: enums
 * get a combo box, flags a check box per single bit, and bools, doubles, ints and colours their
 * own widgets. Properties named dataset and text get a dataset combo and a multi-line editor. No
 * editor writes to the object: each change is emitted as propertyEdited, and only when it differs
 * from the current value. setObject deletes every row and builds the form again.
 */
#include "reports/engine/ui/TPropertyPanel.h"

#include "lang/Texts.h"
#include "reports/engine/ui/ReportUiTexts.h"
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
#include <QVBoxLayout>

namespace {

// A multi-line editor that reports its text when it loses the focus.
class TCommitTextEdit : public QPlainTextEdit
{
public:
    // Called with the full text after the base focus-out handling; if unset, nothing is reported.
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

namespace {

// Captions of the stored properties; the stored name shows as the tooltip.
QString captionOf(const QString& property)
{
    // Built once, on first use, as a function-local static.
    static const QHash<QString, const TFormText*> captions{
        {QStringLiteral("left"), &ReportUiTexts::Prop_left},
        {QStringLiteral("top"), &ReportUiTexts::Prop_top},
        {QStringLiteral("width"), &ReportUiTexts::Prop_width},
        {QStringLiteral("height"), &ReportUiTexts::Prop_height},
        {QStringLiteral("visible"), &ReportUiTexts::Prop_visible},
        {QStringLiteral("text"), &ReportUiTexts::Prop_text},
        {QStringLiteral("fontName"), &ReportUiTexts::Prop_fontName},
        {QStringLiteral("fontSize"), &ReportUiTexts::Prop_fontSize},
        {QStringLiteral("bold"), &ReportUiTexts::Prop_bold},
        {QStringLiteral("italic"), &ReportUiTexts::Prop_italic},
        {QStringLiteral("underline"), &ReportUiTexts::Prop_underline},
        {QStringLiteral("textColor"), &ReportUiTexts::Prop_textColor},
        {QStringLiteral("fillColor"), &ReportUiTexts::Prop_fillColor},
        {QStringLiteral("hAlign"), &ReportUiTexts::Prop_hAlign},
        {QStringLiteral("vAlign"), &ReportUiTexts::Prop_vAlign},
        {QStringLiteral("wordWrap"), &ReportUiTexts::Prop_wordWrap},
        {QStringLiteral("frame"), &ReportUiTexts::Prop_frame},
        {QStringLiteral("frameWidth"), &ReportUiTexts::Prop_frameWidth},
        {QStringLiteral("frameColor"), &ReportUiTexts::Prop_frameColor},
        {QStringLiteral("stretch"), &ReportUiTexts::Prop_stretch},
        {QStringLiteral("format"), &ReportUiTexts::Prop_format},
        {QStringLiteral("fileName"), &ReportUiTexts::Prop_fileName},
        {QStringLiteral("dataField"), &ReportUiTexts::Prop_dataField},
        {QStringLiteral("keepAspectRatio"), &ReportUiTexts::Prop_keepAspectRatio},
        {QStringLiteral("center"), &ReportUiTexts::Prop_center},
        {QStringLiteral("lineWidth"), &ReportUiTexts::Prop_lineWidth},
        {QStringLiteral("color"), &ReportUiTexts::Prop_color},
        {QStringLiteral("type"), &ReportUiTexts::Prop_type},
        {QStringLiteral("dataset"), &ReportUiTexts::Prop_dataset},
        {QStringLiteral("rowCount"), &ReportUiTexts::Prop_rowCount},
        {QStringLiteral("filter"), &ReportUiTexts::Prop_filter},
        {QStringLiteral("condition"), &ReportUiTexts::Prop_condition},
        {QStringLiteral("startNewPage"), &ReportUiTexts::Prop_startNewPage},
        {QStringLiteral("keepTogether"), &ReportUiTexts::Prop_keepTogether},
        {QStringLiteral("reprintOnNewPage"), &ReportUiTexts::Prop_reprintOnNewPage},
        {QStringLiteral("printOnFirstPage"), &ReportUiTexts::Prop_printOnFirstPage},
        {QStringLiteral("paperWidth"), &ReportUiTexts::Prop_paperWidth},
        {QStringLiteral("paperHeight"), &ReportUiTexts::Prop_paperHeight},
        {QStringLiteral("orientation"), &ReportUiTexts::Prop_orientation},
        {QStringLiteral("leftMargin"), &ReportUiTexts::Prop_leftMargin},
        {QStringLiteral("topMargin"), &ReportUiTexts::Prop_topMargin},
        {QStringLiteral("rightMargin"), &ReportUiTexts::Prop_rightMargin},
        {QStringLiteral("bottomMargin"), &ReportUiTexts::Prop_bottomMargin},
    };
    // A property missing from the table uses its stored name as its caption.
    const auto found = captions.constFind(property);
    return found == captions.cend() ? property : FormText(**found);
}

// Any key other than the first three gets the bottom caption.
QString sideCaption(const QString& key)
{
    if (key == u"LeftSide")
        return FormText(ReportUiTexts::SideLeft);
    if (key == u"TopSide")
        return FormText(ReportUiTexts::SideTop);
    if (key == u"RightSide")
        return FormText(ReportUiTexts::SideRight);
    return FormText(ReportUiTexts::SideBottom);
}

} // namespace

TPropertyPanel::TPropertyPanel(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Rows sit above a stretch, so a short form stays at the top of the panel.
    FForm = new QFormLayout;
    outer->addLayout(FForm);
    outer->addStretch(1);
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
    // removeRow deletes each row's widgets, so the old editors and their connections go with them.
    while (FForm->rowCount() > 0)
        FForm->removeRow(0);
    if (!FObject) {
        FForm->addRow(new QLabel(FormText(ReportUiTexts::NoSelection)));
        return;
    }
    auto* title =
        new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(FObject->metaObject()->className()).mid(1)));
    FForm->addRow(title);
    auto* name = new QLineEdit(FObject->objectName());
    // The name edit reports under objectName, which the property loop skips because it starts
    // after QObject's own properties.
    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        if (FObject && name->text() != FObject->objectName())
            emit propertyEdited(FObject, QStringLiteral("objectName"), name->text());
    });
    FForm->addRow(FormText(ReportUiTexts::ObjectName), name);
    const QMetaObject* meta = FObject->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        auto* label = new QLabel(captionOf(QString::fromLatin1(property.name())));
        label->setToolTip(QString::fromLatin1(property.name()));
        FForm->addRow(label, editorFor(FObject, property));
    }
}

QWidget* TPropertyPanel::editorFor(QObject* object, const QMetaProperty& property)
{
    const QString name = QString::fromLatin1(property.name());
    const QVariant value = property.read(object);
    // Every editor reports through this function. It emits only while the panel still shows the
    // same object and the value differs from what the property holds, so an editingFinished from a
    // mere focus loss emits nothing.
    const auto report = [this, object, name](const QVariant& v) {
        if (object == FObject && object->property(name.toLatin1().constData()) != v)
            emit propertyEdited(object, name, v);
    };
    if (property.isEnumType() && !property.isFlagType()) {
        auto* box = new QComboBox;
        const QMetaEnum meta = property.enumerator();
        for (int k = 0; k < meta.keyCount(); ++k)
            box->addItem(QString::fromLatin1(meta.key(k)), meta.value(k));
        // The enum's current value is read as an int straight from the variant's storage to find
        // the matching item.
        box->setCurrentIndex(box->findData(*static_cast<const int*>(value.constData())));
        connect(box, &QComboBox::activated, this, [report, box, property](int index) {
            const int raw = box->itemData(index).toInt();
            // The chosen int is wrapped back into a variant of the property's own enum type, so it
            // compares and writes as that type.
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
            // Keeps only one-bit values. 4 & 3 is 0, so 4 stays, while 0 and combined values such
            // as 5 (5 & 4 = 4) are skipped.
            if (bit == 0 || (bit & (bit - 1)) != 0)
                continue; // only single sides
            auto* box = new QCheckBox(sideCaption(QString::fromLatin1(meta.key(k))));
            box->setProperty("bit", bit);
            box->setChecked(raw & bit);
            layout->addWidget(box);
            boxes << box;
        }
        for (QCheckBox* box : boxes) {
            // Any toggle rebuilds the whole flag value from the stored bit of every box, so the
            // result does not depend on which box changed.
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
        // Doubles take -1000 to 5000 with two decimals, stepping by 0.5.
        spin->setRange(-1000, 5000);
        spin->setDecimals(2);
        spin->setSingleStep(0.5);
        spin->setValue(value.toDouble());
        connect(spin, &QDoubleSpinBox::editingFinished, this, [report, spin] { report(spin->value()); });
        return spin;
    }
    case QMetaType::Int: {
        auto* spin = new QSpinBox;
        // Ints take 0 to 100000.
        spin->setRange(0, 100000);
        spin->setValue(value.toInt());
        connect(spin, &QSpinBox::editingFinished, this, [report, spin] { report(spin->value()); });
        return spin;
    }
    case QMetaType::QColor: {
        // The button shows the colour as hex ARGB. The dialog opens on the value read when the
        // editor was built, and a cancelled dialog returns an invalid colour, which is ignored.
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
    // dataset gets an editable combo with a blank first item followed by FDatasets. Every text
    // change reports, and report drops values that are already held.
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
        // text gets an 80 px multi-line editor that reports only when it loses the focus.
        auto* edit = new TCommitTextEdit;
        edit->setPlainText(value.toString());
        edit->setFixedHeight(80);
        edit->onCommit = [report](const QString& text) { report(text); };
        return edit;
    }
    // Every other property is edited as text and reported as a QString when editing finishes.
    auto* edit = new QLineEdit(value.toString());
    connect(edit, &QLineEdit::editingFinished, this, [report, edit] { report(edit->text()); });
    return edit;
}
