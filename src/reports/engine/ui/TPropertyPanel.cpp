#include "reports/engine/ui/TPropertyPanel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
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
    static const QHash<QString, const char*> captions{
        {QStringLiteral("left"), QT_TRANSLATE_NOOP("TPropertyPanel", "左")},
        {QStringLiteral("top"), QT_TRANSLATE_NOOP("TPropertyPanel", "上")},
        {QStringLiteral("width"), QT_TRANSLATE_NOOP("TPropertyPanel", "宽")},
        {QStringLiteral("height"), QT_TRANSLATE_NOOP("TPropertyPanel", "高")},
        {QStringLiteral("visible"), QT_TRANSLATE_NOOP("TPropertyPanel", "可见")},
        {QStringLiteral("text"), QT_TRANSLATE_NOOP("TPropertyPanel", "文本")},
        {QStringLiteral("fontName"), QT_TRANSLATE_NOOP("TPropertyPanel", "字体")},
        {QStringLiteral("fontSize"), QT_TRANSLATE_NOOP("TPropertyPanel", "字号")},
        {QStringLiteral("bold"), QT_TRANSLATE_NOOP("TPropertyPanel", "粗体")},
        {QStringLiteral("italic"), QT_TRANSLATE_NOOP("TPropertyPanel", "斜体")},
        {QStringLiteral("underline"), QT_TRANSLATE_NOOP("TPropertyPanel", "下划线")},
        {QStringLiteral("textColor"), QT_TRANSLATE_NOOP("TPropertyPanel", "文字颜色")},
        {QStringLiteral("fillColor"), QT_TRANSLATE_NOOP("TPropertyPanel", "填充颜色")},
        {QStringLiteral("hAlign"), QT_TRANSLATE_NOOP("TPropertyPanel", "水平对齐")},
        {QStringLiteral("vAlign"), QT_TRANSLATE_NOOP("TPropertyPanel", "垂直对齐")},
        {QStringLiteral("wordWrap"), QT_TRANSLATE_NOOP("TPropertyPanel", "自动换行")},
        {QStringLiteral("frame"), QT_TRANSLATE_NOOP("TPropertyPanel", "边框")},
        {QStringLiteral("frameWidth"), QT_TRANSLATE_NOOP("TPropertyPanel", "边框宽度")},
        {QStringLiteral("frameColor"), QT_TRANSLATE_NOOP("TPropertyPanel", "边框颜色")},
        {QStringLiteral("stretch"), QT_TRANSLATE_NOOP("TPropertyPanel", "伸展")},
        {QStringLiteral("format"), QT_TRANSLATE_NOOP("TPropertyPanel", "显示格式")},
        {QStringLiteral("fileName"), QT_TRANSLATE_NOOP("TPropertyPanel", "图片文件")},
        {QStringLiteral("dataField"), QT_TRANSLATE_NOOP("TPropertyPanel", "数据字段")},
        {QStringLiteral("keepAspectRatio"), QT_TRANSLATE_NOOP("TPropertyPanel", "保持比例")},
        {QStringLiteral("center"), QT_TRANSLATE_NOOP("TPropertyPanel", "居中")},
        {QStringLiteral("lineWidth"), QT_TRANSLATE_NOOP("TPropertyPanel", "线宽")},
        {QStringLiteral("color"), QT_TRANSLATE_NOOP("TPropertyPanel", "颜色")},
        {QStringLiteral("type"), QT_TRANSLATE_NOOP("TPropertyPanel", "区段类型")},
        {QStringLiteral("dataset"), QT_TRANSLATE_NOOP("TPropertyPanel", "数据集")},
        {QStringLiteral("rowCount"), QT_TRANSLATE_NOOP("TPropertyPanel", "行数")},
        {QStringLiteral("filter"), QT_TRANSLATE_NOOP("TPropertyPanel", "过滤条件")},
        {QStringLiteral("condition"), QT_TRANSLATE_NOOP("TPropertyPanel", "分组条件")},
        {QStringLiteral("startNewPage"), QT_TRANSLATE_NOOP("TPropertyPanel", "新页开始")},
        {QStringLiteral("keepTogether"), QT_TRANSLATE_NOOP("TPropertyPanel", "保持在一起")},
        {QStringLiteral("reprintOnNewPage"), QT_TRANSLATE_NOOP("TPropertyPanel", "每页重复")},
        {QStringLiteral("printOnFirstPage"), QT_TRANSLATE_NOOP("TPropertyPanel", "首页打印")},
        {QStringLiteral("paperWidth"), QT_TRANSLATE_NOOP("TPropertyPanel", "纸张宽度")},
        {QStringLiteral("paperHeight"), QT_TRANSLATE_NOOP("TPropertyPanel", "纸张高度")},
        {QStringLiteral("orientation"), QT_TRANSLATE_NOOP("TPropertyPanel", "方向")},
        {QStringLiteral("leftMargin"), QT_TRANSLATE_NOOP("TPropertyPanel", "左边距")},
        {QStringLiteral("topMargin"), QT_TRANSLATE_NOOP("TPropertyPanel", "上边距")},
        {QStringLiteral("rightMargin"), QT_TRANSLATE_NOOP("TPropertyPanel", "右边距")},
        {QStringLiteral("bottomMargin"), QT_TRANSLATE_NOOP("TPropertyPanel", "下边距")},
    };
    const auto found = captions.constFind(property);
    return found == captions.cend() ? property : QCoreApplication::translate("TPropertyPanel", *found);
}

QString sideCaption(const QString& key)
{
    if (key == u"LeftSide")
        return QCoreApplication::translate("TPropertyPanel", "左");
    if (key == u"TopSide")
        return QCoreApplication::translate("TPropertyPanel", "上");
    if (key == u"RightSide")
        return QCoreApplication::translate("TPropertyPanel", "右");
    return QCoreApplication::translate("TPropertyPanel", "下");
}

} // namespace

TPropertyPanel::TPropertyPanel(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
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
    FForm->addRow(tr("名称"), name);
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
            auto* box = new QCheckBox(sideCaption(QString::fromLatin1(meta.key(k))));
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
