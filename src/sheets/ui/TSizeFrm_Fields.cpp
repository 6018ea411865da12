// The header fields of TSizeFrm: their editors, and the picks that fill them.
#include "sheets/ui/TSizeFrm.h"

#include "core/users/TUserRights.h"
#include "core/users/ui/TSysUserFrm.h"
#include "db/TDMSystem.h"
#include "db/TypeTreeRepository.h"
#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/SheetHeaderColumns.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/SheetHeaderEditors.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TPopupEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include <limits>

namespace {
// How a field is edited.
enum class TEditor
{
    // A plain line edit. It is also the kind used for any column not listed in FieldLayouts.
    Text,
    SheetNo,      // text with the "↓" button
    // A read-only line edit; the series pick writes the parent category into it.
    ReadOnly,     // filled by another field's pick
    Picker,       // filled by a pick
    // A read-only popup over FTypeTree. Only a second-level node can be picked, and the pick also
    // fills the read-only category field.
    TypeTree,     // popup of the style classification
    // Each drop-down kind is kept in its own member, so its list can be filled later.
    StyleNumbers, // drop-downs
    Sizes,
    Stages,
    // A line edit with a validator for non-negative ints; it is saved as text.
    Integer,
    // A spin box where 0 means no year and reads back as null.
    Year,
    // A date editor whose own Value decides whether the text is a valid date.
    Date
};

// One header field: the column name, the label caption and the editor kind.
struct TFieldLayout
{
    // Must name a column that FindSheetHeaderColumn knows. Its Width caps the editor, and its Name
    // keys the Editor() lookups.
    const char* Column;
    // UTF-8 text shown in the label as is.
    const char* Caption;
    TEditor Editor;
};

// In the dialog's layout order.
constexpr TFieldLayout FieldLayouts[] = {
    {"cTempleteNo", "样板号", TEditor::SheetNo},
    {"cStyleType", "分类", TEditor::ReadOnly},
    {"cStyleCName", "款式名称", TEditor::Text},
    {"cCustomerName", "客户简称", TEditor::Picker},
    {"cCompOrderNo", "公司订单号", TEditor::Text},
    {"cStyleSeries", "系列", TEditor::TypeTree},
    {"cTempleteMan", "纸样师", TEditor::Picker},
    {"cCustMan", "客户跟单人", TEditor::Text},
    {"cStandard", "执行标准", TEditor::Text},
    {"cWash", "洗水方法", TEditor::Text},
    {"cDescription", "说明", TEditor::Text},
    {"cWashing", "加工厂", TEditor::Text},
    {"iMarker", "唛架用量", TEditor::Integer},
    {"cWorkUnit", "制样部门", TEditor::Text},
    {"dShrink", "缩水率", TEditor::Text},
    {"cCompStyleNo", "公司款号", TEditor::StyleNumbers},
    {"cStandardSize", "基准尺码", TEditor::Sizes},
    {"cTempleteType", "进度版本", TEditor::Stages},
    {"cCraftMan", "工艺师", TEditor::Picker},
    {"iYear", "年度", TEditor::Year},
    {"cSeason", "季节", TEditor::Picker},
    {"cCustStyleNo", "客户款号", TEditor::Text},
    {"cBrand", "品牌", TEditor::Picker},
    {"tStartDate", "制板日期", TEditor::Date},
    {"cTechnician", "车板师", TEditor::Picker},
    {"tTempleteDate", "交板日期", TEditor::Date},
    {"cLinkPhone", "联系电话", TEditor::Text},
    {"cAddress", "地址", TEditor::Text},
    {"cDealDeliveryDate", "约定交付时间", TEditor::Date},
    {"cActualDeliveryDate", "实际交付时间", TEditor::Date},
};

// Four pairs per row give eight grid columns, with labels in the even columns and editors in the
// odd ones. The 30 fields fill 8 rows, and the last row holds 2 pairs.
constexpr int FieldColumns = 4; // label and editor pairs per row

QString textOf(const QVariant& value)
{
    // A null value becomes empty text. All text setters use this.
    return value.isNull() ? QString() : value.toString();
}
} // namespace

void TSizeFrm::buildFields(QWidget* panel)
{
    // The tree model is created before the series editor that points at it; fillTypeTree fills it
    // later.
    FTypeTree = new QStandardItemModel(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // Only the editor columns (odd indexes) stretch, so the labels keep their width.
    for (int c = 0; c < FieldColumns; ++c)
        grid->setColumnStretch(2 * c + 1, 1);
    int index = 0;
    for (const TFieldLayout& field : FieldLayouts) {
        const QString column = QLatin1String(field.Column);
        auto* label = new QLabel(QString::fromUtf8(field.Caption), panel);
        label->setObjectName(QStringLiteral("lbl_") + column);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QWidget* editor = newEditor(column, panel);
        // Fields flow left to right: index 5 lands in row 1, in grid columns 2 and 3.
        const int row = index / FieldColumns;
        const int col = 2 * (index % FieldColumns);
        grid->addWidget(label, row, col);
        grid->addWidget(editor, row, col + 1);
        ++index;
    }
}

QWidget* TSizeFrm::newEditor(const QString& column, QWidget* parent)
{
    const TSheetHeaderColumn* header = FindSheetHeaderColumn(column);
    TEditor kind = TEditor::Text;
    // The last matching entry wins, and a column that is not listed stays Text.
    for (const TFieldLayout& field : FieldLayouts)
        if (column == QLatin1String(field.Column))
            kind = field.Editor;
    TField field;
    field.Column = header;
    // Both helpers record the widget and its get/set closures in the local field, which is
    // appended to FFields at the end. The closures capture the widget pointer, and Qt's parent
    // owns the widget.
    const auto lineEdit = [&](bool readOnly) {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(header->Width);
        edit->setReadOnly(readOnly);
        field.Editor = edit;
        // Plain text always counts as a valid value, so this Get never returns nothing.
        field.Get = [edit] { return std::optional<QVariant>(edit->text()); };
        field.Set = [edit](const QVariant& value) { edit->setText(textOf(value)); };
        return edit;
    };
    const auto dropDown = [&]() {
        auto* box = new TSheetDropDown(parent);
        box->lineEdit()->setMaxLength(header->Width);
        field.Editor = box;
        field.Get = [box] { return std::optional<QVariant>(box->currentText()); };
        field.Set = [box](const QVariant& value) { box->setEditText(textOf(value)); };
        return box;
    };
    QWidget* shown = nullptr;
    switch (kind) {
    case TEditor::Text:
        shown = lineEdit(false);
        break;
    case TEditor::ReadOnly:
        shown = lineEdit(true);
        break;
    case TEditor::SheetNo: {
        QLineEdit* edit = lineEdit(false);
        // The ↓ button copies the trimmed sheet number into the style-number drop-down. It takes
        // no focus, so tabbing skips it.
        auto* copy = new QToolButton(parent);
        copy->setText(QStringLiteral("↓"));
        copy->setToolTip(FormText(SheetEditorTexts::SameStyleNoHint));
        copy->setFocusPolicy(Qt::NoFocus);
        connect(copy, &QToolButton::clicked, this, &TSizeFrm::copySheetNoToStyleNo);
        // The grid gets the wrapper with the button, but field.Editor stays the line edit.
        // Editor() and the QLineEdit casts therefore reach the input itself.
        shown = withButton(edit, copy, parent);
        break;
    }
    case TEditor::Picker: {
        // Picked fields are read-only, so their text arrives only through the … button.
        QLineEdit* edit = lineEdit(true);
        std::function<void()> pick;
        // Customer, pattern maker, season and brand have their own picks. Every other picker
        // column picks a system user for that column.
        if (column == SheetHeaderColumn::CustomerName)
            pick = [this] { pickCustomer(); };
        else if (column == SheetHeaderColumn::PatternMaker)
            pick = [this] { pickPatternMaker(); };
        else if (column == SheetHeaderColumn::Season)
            pick = [this] {
                // Only managers are offered editing of the season list.
                pickClassification(SheetHeaderColumn::Season, ClassificationNames::Seasons, Txt(TTextId::SeasonRoot),
                                   Context().DM().IsManager());
            };
        else if (column == SheetHeaderColumn::Brand)
            pick = [this] {
                const TDMSystem& dm = Context().DM();
                const TRights rights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()};
                // Editing the brand list needs the SheetBasicData right or manager status.
                pickClassification(SheetHeaderColumn::Brand, ClassificationNames::Brands, Txt(TTextId::BrandRoot),
                                   rights.HasOrManager(TFunctionRight::SheetBasicData));
            };
        else
            pick = [this, column] { pickUser(column); };
        shown = withButton(edit, pickerButton(parent, std::move(pick)), parent);
        break;
    }
    case TEditor::TypeTree: {
        // The editor is read-only, so a value comes only from the popup, by double click, and only
        // after checkSeriesPick accepts the node.
        FSeries = new TPopupEdit(parent);
        FSeries->editor()->setReadOnly(true);
        FSeries->editor()->setMaxLength(header->Width);
        FSeries->setPopupTree(FTypeTree);
        FSeries->setPickOnDoubleClick(true);
        FSeries->setPickCheck([this](const QModelIndex& index) { return checkSeriesPick(index); });
        connect(FSeries, &TPopupEdit::pickedIndex, this, [this](const QModelIndex& index) {
            // The category field receives the text of the picked node's parent. This relies on the
            // pick being a second-level node whose parent is the category.
            static_cast<QLineEdit*>(Editor(SheetHeaderColumn::StyleType))->setText(index.parent().data().toString());
        });
        TPopupEdit* series = FSeries;
        field.Editor = series;
        field.Get = [series] { return std::optional<QVariant>(series->text()); };
        field.Set = [series](const QVariant& value) { series->setText(textOf(value)); };
        shown = series;
        break;
    }
    case TEditor::StyleNumbers:
        FStyleNumbers = dropDown();
        // The list is filled when an edit begins; it opens only while editing.
        FStyleNumbers->BeforePopup = [this] { return FEditing; };
        shown = FStyleNumbers;
        break;
    case TEditor::Sizes:
        FSizes = dropDown();
        // Refilled each time it opens: the size tab may have changed the sizes.
        FSizes->BeforePopup = [this] {
            fillSizes();
            return true;
        };
        shown = FSizes;
        break;
    case TEditor::Stages:
        FStages = dropDown();
        shown = FStages;
        break;
    case TEditor::Integer: {
        QLineEdit* edit = lineEdit(false);
        // The allowed range is 0 to INT_MAX. The value is saved as text and may be empty.
        edit->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), edit));
        shown = edit;
        break;
    }
    case TEditor::Year: {
        auto* year = new QSpinBox(parent);
        year->setRange(0, 9999);
        year->setSpecialValueText(QStringLiteral(" ")); // 0 is "no year"
        field.Editor = year;
        field.Get = [year] {
            // A year of 0 reads back as null. Set turns null or non-numeric values into 0 through
            // toInt, so a blank year round-trips.
            return std::optional<QVariant>(year->value() == 0 ? QVariant() : QVariant(year->value()));
        };
        field.Set = [year](const QVariant& value) { year->setValue(value.toInt()); };
        shown = year;
        break;
    }
    case TEditor::Date: {
        auto* date = new TSheetDateEdit(parent);
        field.Editor = date;
        // When the date editor returns nothing, values() refuses the save.
        field.Get = [date] { return date->Value(); };
        field.Set = [date](const QVariant& value) { date->SetValue(value); };
        shown = date;
        break;
    }
    }
    // Every case sets field.Editor, so it can be named here. FFields keeps layout order, which is
    // also the order in which values() checks fields and fills the hash.
    field.Editor->setObjectName(QStringLiteral("edt_") + column);
    FFields << field;
    return shown;
}

QWidget* TSizeFrm::withButton(QWidget* field, QToolButton* button, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The field stretches while the button keeps its own size, 2 pixels apart.
    layout->addWidget(field, 1);
    layout->addWidget(button);
    return box;
}

QToolButton* TSizeFrm::pickerButton(QWidget* parent, std::function<void()> pick)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("…"));
    button->setFocusPolicy(Qt::NoFocus);
    // The pick is connected with this dialog as context, so it stops firing once the dialog is
    // destroyed.
    connect(button, &QToolButton::clicked, this, std::move(pick));
    return button;
}

QWidget* TSizeFrm::Editor(const QString& column) const
{
    // A linear search in layout order. It returns the widget recorded in the field, never a button
    // wrapper.
    for (const TField& field : FFields)
        if (field.Column->Name == column)
            return field.Editor;
    return nullptr;
}

void TSizeFrm::fillTypeTree()
{
    const Result<QList<TypeNode>> nodes =
        TypeTreeRepository(Context().DM().Data()).Subtree(ClassificationNames::Style, false);
    // On failure the error is shown and the old tree stays in place.
    if (!nodes) {
        Context().Notices().Error(nodes.message());
        return;
    }
    // The model is cleared only after a successful read.
    FTypeTree->clear();
    QHash<QString, QStandardItem*> items;
    for (const TypeNode& node : nodes.value()) {
        auto* item = new QStandardItem(node.TypeName);
        item->setEditable(false);
        items.insert(node.MID, item);
        // The procedure lists parents before their children.
        if (QStandardItem* parent = items.value(node.PreMID))
            parent->appendRow(item);
        else
            FTypeTree->appendRow(item);
    }
}

bool TSizeFrm::checkSeriesPick(const QModelIndex& index)
{
    // A series is a second-level node; its parent is the category.
    const bool series = index.parent().isValid() && !index.parent().parent().isValid();
    if (!series)
        Context().Notices().Warning(Txt(TTextId::ChooseLevel).replace(QLatin1String("%d"), QString::number(2)));
    return series;
}

void TSizeFrm::copySheetNoToStyleNo()
{
    // There is no FEditing check here, but the button sits in the header panel, which is disabled
    // while browsing.
    const QString number = static_cast<QLineEdit*>(Editor(SheetHeaderColumn::SheetNo))->text().trimmed();
    FStyleNumbers->setEditText(number);
}

void TSizeFrm::pickCustomer()
{
    // Picks do nothing outside edit mode.
    if (!FEditing)
        return;
    IReferenceDialogs* dialogs = Context().Services().Find<IReferenceDialogs>();
    if (!dialogs) {
        warnModuleMissing();
        return;
    }
    const std::optional<TCustomerPick> customer =
        dialogs->ChooseCustomer(Context(), this, FormText(SheetEditorTexts::ChooseCustomer));
    if (!customer)
        return;
    auto* custStyleNo = static_cast<QLineEdit*>(Editor(SheetHeaderColumn::CustStyleNo));
    // The customer's number fills the customer style number only when that field is blank, so a
    // number already typed is kept.
    if (custStyleNo->text().trimmed().isEmpty())
        custStyleNo->setText(customer->CustNo);
    static_cast<QLineEdit*>(Editor(SheetHeaderColumn::CustomerName))->setText(customer->ShortName);
    FCustomer.insert(SheetHeaderColumn::CustomerCode, customer->MID);
    // The address is replaced only when the customer has a contact; otherwise the previous address
    // stays in FCustomer.
    if (customer->HasContact)
        FCustomer.insert(SheetHeaderColumn::CustAddress, customer->ContactAddress);
}

void TSizeFrm::pickPatternMaker()
{
    if (!FEditing)
        return;
    // When the sheet has a pattern file, that file fixes the pattern maker, and the user sees the
    // file's details instead of a picker. A failed lookup shows the error and changes nothing.
    const Result<std::optional<TSheetPatternFileInfo>> file = Repository().PatternFile(FAMID);
    if (!file) {
        Context().Notices().Error(file.message());
        return;
    }
    if (file.value()) {
        // The sheet's pattern maker is the one of its pattern file.
        const TSheetPatternFileInfo& info = *file.value();
        const auto line = [](const TFormText& text, const QString& value) {
            return FormText(text).replace(QLatin1String("%s"), value);
        };
        // Each line fills the "%s" of its text. The date is shown as yyyy-MM-dd hh:mm:ss, and an
        // auditor line is added only when an auditor is set.
        QStringList lines{line(SheetEditorTexts::PatternFileName, info.FileName),
                          line(SheetEditorTexts::PatternFileMaker, info.Maker),
                          line(SheetEditorTexts::PatternFileModified,
                               info.ModifyDate.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                          line(SheetEditorTexts::PatternFileVersion, info.Sort)};
        if (!info.AuditMan.isEmpty())
            lines << line(SheetEditorTexts::PatternFileAuditor, info.AuditMan);
        Context().Dialogs().warning(this, lines.join(QLatin1Char('\n')));
        return;
    }
    TSysUserFrm picker(Context().DM(), QStringLiteral("Plate"), this);
    picker.setWindowTitle(FormText(SheetEditorTexts::ChoosePatternMaker));
    // Only an accepted dialog with a non-empty user code changes the field.
    if (picker.exec() == QDialog::Accepted && !picker.SelectedUserCode().isEmpty())
        static_cast<QLineEdit*>(Editor(SheetHeaderColumn::PatternMaker))->setText(picker.SelectedUserCode());
}

void TSizeFrm::pickUser(const QString& column)
{
    if (!FEditing)
        return;
    // Works like the pattern-maker pick but with an empty filter string. The chosen code goes into
    // the given column's line edit.
    TSysUserFrm picker(Context().DM(), QString(), this);
    if (picker.exec() == QDialog::Accepted && !picker.SelectedUserCode().isEmpty())
        static_cast<QLineEdit*>(Editor(column))->setText(picker.SelectedUserCode());
}

void TSizeFrm::pickClassification(const QString& column, const QString& rootName, const QString& caption, bool canEdit)
{
    if (!FEditing)
        return;
    IReferenceDialogs* dialogs = Context().Services().Find<IReferenceDialogs>();
    if (!dialogs) {
        warnModuleMissing();
        return;
    }
    // Only a returned pick writes its TypeName, so cancelling leaves the field as it was.
    if (const std::optional<TClassificationPick> pick =
            dialogs->ChooseClassification(Context(), this, rootName, caption, canEdit))
        static_cast<QLineEdit*>(Editor(column))->setText(pick->TypeName);
}
