/*
 * Builds the header fields of a new process sheet and fills them from the config, the database and
 * the seams. The basic rows (sheet number, style number, year, season) are always shown. The "更多"
 * group is built hidden, and its series tree and progress versions load on its first expansion
 * only. Values reads everything back together with the template choice made through the
 * CAD-template link. Pickers use a TNewRecordSeams entry when a module has set it; otherwise
 * season and brand fall back to a menu of classification names and sizes are typed. A failed
 * database read is shown as an error notice and the method stops there.
 */
#include "newrecord/ui/TSheetHeaderGroup.h"

#include "db/TypeTreeRepository.h"

#include "config/ListKeys.h"
#include "config/SysConfig.h"
#include "core/sysparams/TSysParams.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "newrecord/TNewRecordLookups.h"
#include "newrecord/ui/NewRecordTexts.h"
#include "newrecord/ui/TNewRecordSeams.h"
#include "widgets/TPopupEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Widths of the header columns in the sheet table; longer text is cut off while typing
// rather than refused by the server.
constexpr int SheetNoWidth = 20;
// These limits count characters, since they are used as QLineEdit max lengths.
constexpr int StyleNoWidth = 50;
constexpr int BrandWidth = 20;

// The button of a field; its symbol is no text of the language files, so it has no name.
QToolButton* newToolButton(const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(symbol);
    // Without focus, Tab moves from field to field and skips the buttons.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLineEdit* newLineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The object name is what a language-file key equal to a control's name matches.
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QComboBox* newComboBox(const char* name, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    // NoInsert: text typed into an editable box stays as the current text and is never added to
    // the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// A flat button that reads like a link (the dialog's clickable labels).
QPushButton* newLinkButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px 0px; "
                                         "color: #1e88e5; text-decoration: underline; text-align: left; }"));
    return button;
}

QWidget* withButton(QWidget* field, QToolButton* button, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The field takes all spare width and the button keeps its own size on the right.
    layout->addWidget(field, 1);
    layout->addWidget(button);
    return box;
}

QLabel* newFieldLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

TSheetHeaderGroup::TSheetHeaderGroup(TModuleContext& context, const TNewRecordSeams& seams, QWidget* parent)
    : QWidget(parent), FContext(context), FSeams(seams), FSeriesModel(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("grp_Header"));
    build();
}

void TSheetHeaderGroup::build()
{
    cxButtonEdit3 = newLineEdit("cxButtonEdit3", this);
    // Typing stops at the table's column width instead of the server refusing the text later.
    cxButtonEdit3->setMaxLength(SheetNoWidth);
    btn_SameStyleNo = newToolButton(QStringLiteral("↓"), this);
    btn_SameStyleNo->setToolTip(FormText(NewRecordTexts::SameStyleNoHint));
    cxComboBox4 = newComboBox("cxComboBox4", true, this);
    cxComboBox4->lineEdit()->setMaxLength(StyleNoWidth);
    edt_Year = new QSpinBox(this);
    edt_Year->setObjectName(QStringLiteral("edt_Year"));
    edt_Year->setRange(0, 9999);
    // Values turns a blank year into 0, and 0 displays as a blank, so a missing year is 0 in both
    // directions.
    edt_Year->setSpecialValueText(QStringLiteral(" ")); // 0 is "no year"
    edt_Season = newLineEdit("edt_Season", this);
    // Read-only: the season changes only through btn_Season, just as the brand changes only
    // through btn_Brand.
    edt_Season->setReadOnly(true);
    btn_Season = newToolButton(QStringLiteral("…"), this);
    btn_More = new QPushButton(FormText(NewRecordTexts::MoreCollapsed), this);
    btn_More->setObjectName(QStringLiteral("btn_More"));
    btn_More->setFlat(true);

    grp_More = new QWidget(this);
    grp_More->setObjectName(QStringLiteral("grp_More"));
    cxComboBox7 = newComboBox("cxComboBox7", false, grp_More);
    cxComboBox7->setToolTip(Txt(TTextId::SheetMaker));
    cxTextEdit4 = newLineEdit("cxTextEdit4", grp_More);
    cxTextEdit4->setReadOnly(true);
    cxPopupEdit1 = new TPopupEdit(grp_More);
    cxPopupEdit1->setObjectName(QStringLiteral("cxPopupEdit1"));
    // The series can only be picked from the popup tree, never typed.
    cxPopupEdit1->editor()->setReadOnly(true);
    cxPopupEdit1->setPopupTree(FSeriesModel);
    // A pick needs a double click, and checkSeriesPick may refuse it.
    cxPopupEdit1->setPickOnDoubleClick(true);
    cxPopupEdit1->setPopupNote(FormText(NewRecordTexts::SeriesNote));
    cxPopupEdit1->setPickCheck([this](const QModelIndex& index) { return checkSeriesPick(index); });
    btn_SeriesEdit = newToolButton(QStringLiteral("C"), grp_More);
    cxButtonEdit1 = newLineEdit("cxButtonEdit1", grp_More);
    btn_Sizes = newToolButton(QStringLiteral("…"), grp_More);
    cxComboBox5 = newComboBox("cxComboBox5", true, grp_More);
    cxComboBox6 = newComboBox("cxComboBox6", false, grp_More);
    cxComboBox6->setToolTip(FormText(NewRecordTexts::TemplateTypeHint));
    edt_Brand = newLineEdit("edt_Brand", grp_More);
    edt_Brand->setReadOnly(true);
    edt_Brand->setMaxLength(BrandWidth);
    btn_Brand = newToolButton(QStringLiteral("…"), grp_More);
    img_StylePic = new QLabel(grp_More);
    img_StylePic->setFixedSize(112, 112);
    img_StylePic->setFrameShape(QFrame::StyledPanel);
    img_StylePic->setAlignment(Qt::AlignCenter);
    cxLabel4 = newLinkButton("cxLabel4", QStringLiteral("上传款式图"), grp_More);
    lbl_DeleteStyleImg = newLinkButton("lbl_DeleteStyleImg", QStringLiteral("删除"), grp_More);
    lbl_DeleteStyleImg->hide();
    lbl_SelCADTemplate = newLinkButton("lbl_SelCADTemplate", QStringLiteral("选择CAD模板"), grp_More);

    btn_OK = new QPushButton(QStringLiteral("确 定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    // As the default button, Enter in a field presses OK; the dialog connects that to its header
    // check.
    btn_OK->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("取 消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto* header = new QGridLayout;
    header->setColumnStretch(1, 1);
    header->addWidget(newFieldLabel("lbl_SheetNo", QStringLiteral("样板号："), this), 0, 0);
    header->addWidget(withButton(cxButtonEdit3, btn_SameStyleNo, this), 0, 1);
    header->addWidget(newFieldLabel("lbl_StyleNo", QStringLiteral("款号："), this), 1, 0);
    header->addWidget(cxComboBox4, 1, 1);
    header->addWidget(newFieldLabel("lbl_Year", QStringLiteral("年度："), this), 2, 0);
    header->addWidget(edt_Year, 2, 1);
    header->addWidget(newFieldLabel("lbl_Season", QStringLiteral("季节："), this), 3, 0);
    header->addWidget(withButton(edt_Season, btn_Season, this), 3, 1);

    auto* more = new QGridLayout(grp_More);
    more->setContentsMargins(0, 0, 0, 0);
    more->setColumnStretch(1, 1);
    // row counts the rows added so far, so the unlabelled picture row sits between the base size
    // and the progress version.
    int row = 0;
    const auto addRow = [&](const char* name, const QString& caption, QWidget* field) {
        more->addWidget(newFieldLabel(name, caption, grp_More), row, 0);
        more->addWidget(field, row++, 1);
    };
    addRow("lbl_Follower", QStringLiteral("后续跟进人："), cxComboBox7);
    addRow("lbl_StyleType", QStringLiteral("分类："), cxTextEdit4);
    addRow("lbl_Series", QStringLiteral("系列："), withButton(cxPopupEdit1, btn_SeriesEdit, grp_More));
    addRow("lbl_Sizes", QStringLiteral("尺码："), withButton(cxButtonEdit1, btn_Sizes, grp_More));
    addRow("lbl_BaseSize", QStringLiteral("基准码："), cxComboBox5);
    auto* picture = new QHBoxLayout;
    picture->addWidget(img_StylePic);
    auto* links = new QVBoxLayout;
    links->addWidget(cxLabel4);
    links->addWidget(lbl_DeleteStyleImg);
    links->addWidget(lbl_SelCADTemplate);
    links->addStretch(1);
    picture->addLayout(links, 1);
    more->addLayout(picture, row++, 1);
    addRow("lbl_TemplateType", QStringLiteral("进度版本："), cxComboBox6);
    addRow("lbl_Brand", QStringLiteral("品牌："), withButton(edt_Brand, btn_Brand, grp_More));
    // Hidden until SetExpanded(true).
    grp_More->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_More);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(grp_More);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Sizes are typed ("S|M|L") until a size dialog is provided.
    cxButtonEdit1->setReadOnly(bool(FSeams.PickSizes));
    // The "…" button is shown only when PickSizes is set, so pickSizes never runs without that
    // seam.
    btn_Sizes->setVisible(bool(FSeams.PickSizes));

    // The first expansion also loads the group's lookups.
    connect(btn_More, &QPushButton::clicked, this, [this] { SetExpanded(!FExpanded); });
    connect(btn_SameStyleNo, &QToolButton::clicked, this, &TSheetHeaderGroup::copySheetNoToStyleNo);
    // Choosing an entry from the list fills category, series and picture from that style through
    // chooseStyle.
    connect(cxComboBox4, &QComboBox::activated, this, [this](int index) { chooseStyle(cxComboBox4->itemText(index)); });
    connect(btn_Season, &QToolButton::clicked, this, [this] {
        // Anyone may pick a season; only managers get the picker's tool bar for editing entries.
        pickClassification(edt_Season, btn_Season, ClassificationNames::Seasons, FContext.DM().IsManager());
    });
    connect(btn_Brand, &QToolButton::clicked, this, [this] {
        const TDMSystem& dm = FContext.DM();
        const TRights rights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()};
        // Users with the sheet basic-data right, and managers, may edit the brand entries.
        pickClassification(edt_Brand, btn_Brand, ClassificationNames::Brands,
                           rights.HasOrManager(TFunctionRight::SheetBasicData));
    });
    connect(btn_Sizes, &QToolButton::clicked, this, &TSheetHeaderGroup::pickSizes);
    connect(cxButtonEdit1, &QLineEdit::editingFinished, this, [this] {
        // Typed sizes go through setSizes, which normalises the text and refills the base-size
        // list. When the field is read-only, its text already came from setSizes.
        if (!cxButtonEdit1->isReadOnly())
            setSizes(TSysParams::SplitSizes(cxButtonEdit1->text()));
    });
    connect(btn_SeriesEdit, &QToolButton::clicked, this, &TSheetHeaderGroup::editSeries);
    // Picking a series also sets the category field to the name of the series' parent.
    connect(cxPopupEdit1, &TPopupEdit::pickedIndex, this,
            [this](const QModelIndex& index) { cxTextEdit4->setText(index.parent().data().toString()); });
    connect(cxLabel4, &QPushButton::clicked, this, &TSheetHeaderGroup::uploadPicture);
    connect(lbl_DeleteStyleImg, &QPushButton::clicked, this, &TSheetHeaderGroup::deletePicture);
    connect(lbl_SelCADTemplate, &QPushButton::clicked, this, &TSheetHeaderGroup::selectTemplates);

    // The static_cast relies on the popup view being a QTreeView. Its context menu expands or
    // collapses every category.
    auto* tree = static_cast<QTreeView*>(cxPopupEdit1->popupView());
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QTreeView::customContextMenuRequested, this, [tree](const QPoint& at) {
        QMenu menu(tree);
        menu.addAction(Txt(TTextId::ExpandAll), tree, &QTreeView::expandAll);
        menu.addAction(Txt(TTextId::CollapseAll), tree, &QTreeView::collapseAll);
        menu.exec(tree->viewport()->mapToGlobal(at));
    });
}

void TSheetHeaderGroup::LoadDefaults()
{
    const TDMSystem& dm = FContext.DM();
    const TSysConfig& config = FContext.Config();
    // These are the values acceptHeader last stored. An empty or non-numeric year becomes 0 and
    // shows blank.
    edt_Year->setValue(config.Read(ListKeys::PrevTemplateYear).trimmed().toInt());
    edt_Season->setText(config.Read(ListKeys::PrevTemplateSeason));
    edt_Brand->setText(config.Read(ListKeys::PrevTemplateBrand));
    // The series-edit button is shown only for the user code ADMIN, in any letter case.
    btn_SeriesEdit->setVisible(dm.UserCode().toUpper() == QLatin1String("ADMIN"));
    cxComboBox7->clear();
    // The follower list holds only the current user, who is also the selected entry.
    cxComboBox7->addItem(dm.UserCode());
    if (dm.WriteLanguage())
        return;
    FillStyleNumbers();
    const Result<TDefaultSizes> sizes = TNewRecordLookups(dm.Context()).DefaultSizes();
    if (!sizes) {
        FContext.Notices().Error(sizes.message());
        return;
    }
    // setSizes refills the base-size box but keeps its old text, so the default base size is set
    // afterwards to replace it.
    setSizes(sizes.value().Sizes);
    cxComboBox5->setCurrentText(sizes.value().BaseSize);
}

void TSheetHeaderGroup::FillStyleNumbers()
{
    const Result<QStringList> numbers = TNewRecordLookups(FContext.DM().Context()).StyleNumbers();
    if (!numbers) {
        FContext.Notices().Error(numbers.message());
        return;
    }
    // The list is refilled, nothing is selected, and the typed text is put back, so reloading
    // never loses what the user had typed.
    const QString typed = cxComboBox4->currentText();
    cxComboBox4->clear();
    cxComboBox4->addItems(numbers.value());
    cxComboBox4->setCurrentIndex(-1);
    cxComboBox4->setEditText(typed);
}

TNewSheet TSheetHeaderGroup::Values() const
{
    TNewSheet sheet;
    // Every text is trimmed except the follower, which comes from the list as it is. Key is left
    // unset; TPublicFrm::Values fills it in.
    sheet.SheetNo = cxButtonEdit3->text().trimmed();
    sheet.StyleNo = cxComboBox4->currentText().trimmed();
    sheet.Year = edt_Year->cleanText().trimmed().isEmpty() ? 0 : edt_Year->value();
    sheet.Season = edt_Season->text().trimmed();
    sheet.Follower = cxComboBox7->currentText();
    sheet.StyleType = cxTextEdit4->text().trimmed();
    sheet.StyleSeries = cxPopupEdit1->text().trimmed();
    // Passing the sizes through SplitSizes and JoinSizes stores them in the same form setSizes
    // displays.
    sheet.Sizes = TSysParams::JoinSizes(TSysParams::SplitSizes(cxButtonEdit1->text()));
    sheet.StandardSize = cxComboBox5->currentText().trimmed();
    sheet.TemplateType = cxComboBox6->currentText().trimmed();
    sheet.Brand = edt_Brand->text().trimmed();
    // The template choice is whatever the last selectTemplates left; it is empty until templates
    // are chosen.
    sheet.SubTableInfo = FSelectedSubTableInfoLst;
    sheet.TemplateMids = FSelectedOrlanMIDs;
    return sheet;
}

void TSheetHeaderGroup::SetExpanded(bool expanded)
{
    // The lookups load on the first expansion only, so a later expansion keeps what was loaded and
    // chosen.
    if (expanded && !FExpandedOnce) {
        FExpandedOnce = true;
        loadFirstExpansion();
    }
    FExpanded = expanded;
    grp_More->setVisible(expanded);
    btn_More->setText(FormText(expanded ? NewRecordTexts::MoreExpanded : NewRecordTexts::MoreCollapsed));
    // The dialog listens to this signal to resize itself.
    emit expandedChanged(expanded);
}

void TSheetHeaderGroup::loadFirstExpansion()
{
    const TDMSystem& dm = FContext.DM();
    // Resets the follower list to the current user, as LoadDefaults does.
    cxComboBox7->clear();
    cxComboBox7->addItem(dm.UserCode());
    if (dm.WriteLanguage())
        return;
    loadSeriesTree();
    const Result<QStringList> versions =
        TNewRecordLookups(dm.Context()).ProgressVersions(Txt(TTextId::PatternCategoryRoot), Txt(TTextId::BasicVersion));
    if (!versions) {
        FContext.Notices().Error(versions.message());
        return;
    }
    cxComboBox6->clear();
    cxComboBox6->addItems(versions.value());
    cxComboBox6->setCurrentText(Txt(TTextId::BasicVersion));
}

void TSheetHeaderGroup::loadSeriesTree()
{
    const Result<QList<TypeNode>> nodes =
        TNewRecordLookups(FContext.DM().Context()).TypeTree(ClassificationNames::Style);
    if (!nodes) {
        FContext.Notices().Error(nodes.message());
        return;
    }
    // The model is cleared only after a successful read, so a failed reload keeps the old tree.
    FSeriesModel->clear();
    QHash<QString, QStandardItem*> items;
    // Each node hangs under the item of its PreMID. A node whose parent has not been seen goes at
    // the top.
    for (const TypeNode& node : nodes.value()) {
        auto* item = new QStandardItem(node.TypeName);
        item->setData(node.MID, Qt::UserRole);
        item->setEditable(false);
        items.insert(node.MID, item);
        // The procedure lists parents before their children.
        if (QStandardItem* parent = items.value(node.PreMID))
            parent->appendRow(item);
        else
            FSeriesModel->appendRow(item);
    }
}

bool TSheetHeaderGroup::checkSeriesPick(const QModelIndex& index)
{
    // Only a series (second level) is picked; its parent is the category.
    const bool series = index.parent().isValid() && !index.parent().parent().isValid();
    if (!series)
        FContext.Notices().Warning(Txt(TTextId::ChooseLevel).replace(QLatin1String("%d"), QString::number(2)));
    return series;
}

void TSheetHeaderGroup::chooseStyle(const QString& styleNo)
{
    // The upload link's tooltip is cleared before any lookup, even one that fails.
    cxLabel4->setToolTip(QString());
    const TNewRecordLookups lookups(FContext.DM().Context());
    const Result<TStyleInfo> style = lookups.Style(styleNo);
    if (!style) {
        FContext.Notices().Error(style.message());
        return;
    }
    // With an empty MID the category, series and picture are left as they were.
    if (style.value().MID.isEmpty())
        return;
    cxTextEdit4->setText(style.value().StyleA);
    cxPopupEdit1->setText(style.value().StyleB);
    const Result<QByteArray> thumbnail = lookups.StyleThumbnail(style.value().MID);
    if (!thumbnail) {
        FContext.Notices().Error(thumbnail.message());
        return;
    }
    // An empty thumbnail leaves any picture already shown.
    if (!thumbnail.value().isEmpty())
        showPicture(thumbnail.value());
}

void TSheetHeaderGroup::copySheetNoToStyleNo()
{
    // The style is chosen only when the sheet number is already in the list. For example, "A1" not
    // in the list only sets the text.
    const QString number = cxButtonEdit3->text().trimmed();
    if (number.isEmpty())
        return;
    cxComboBox4->setEditText(number);
    if (const int index = cxComboBox4->findText(number); index >= 0) {
        cxComboBox4->setCurrentIndex(index);
        chooseStyle(number);
    }
}

void TSheetHeaderGroup::pickClassification(QLineEdit* edit, QToolButton* button, const QString& rootName, bool toolBar)
{
    // With the seam, the chosen name replaces the field and cancelling keeps it. Without the seam,
    // toolBar has no effect and a menu of the root's names opens instead.
    if (FSeams.PickClassification) {
        if (const std::optional<QString> name = FSeams.PickClassification(FContext, window(), rootName, toolBar))
            edit->setText(*name);
        return;
    }
    const Result<QStringList> names = TNewRecordLookups(FContext.DM().Context()).ClassificationNames(rootName);
    if (!names) {
        FContext.Notices().Error(names.message());
        return;
    }
    QMenu menu(button);
    menu.setObjectName(QStringLiteral("mnu_Classification"));
    for (const QString& name : names.value())
        menu.addAction(name, edit, [edit, name] { edit->setText(name); });
    // The menu opens just under the button's left edge.
    menu.exec(button->mapToGlobal(QPoint(0, button->height())));
}

void TSheetHeaderGroup::pickSizes()
{
    // The size dialog opens over this one (hiding a dialog would end its modal loop).
    const std::optional<QStringList> sizes =
        FSeams.PickSizes(FContext, window(), TSysParams::SplitSizes(cxButtonEdit1->text()));
    // Cancelling keeps the current sizes.
    if (sizes)
        setSizes(*sizes);
}

void TSheetHeaderGroup::setSizes(const QStringList& sizes)
{
    // The old base size is kept as text even when it is no longer among the sizes. For example,
    // base "M" with new sizes S|L still shows "M".
    cxButtonEdit1->setText(TSysParams::JoinSizes(sizes));
    const QString base = cxComboBox5->currentText();
    cxComboBox5->clear();
    cxComboBox5->addItems(sizes);
    cxComboBox5->setCurrentIndex(-1);
    cxComboBox5->setEditText(base);
}

void TSheetHeaderGroup::editSeries()
{
    if (!FSeams.PickClassification) {
        warnModuleMissing();
        return;
    }
    // The result is ignored. The tree is reloaded whatever the user did, and its expansion state
    // is lost.
    FSeams.PickClassification(FContext, window(), ClassificationNames::Style, true);
    loadSeriesTree();
}

void TSheetHeaderGroup::uploadPicture()
{
    if (!FSeams.UploadSheetStylePicture) {
        warnModuleMissing();
        return;
    }
    // This is set before the upload, so even a failed or cancelled upload makes the dialog try to
    // remove an unclaimed picture under this key.
    FPictureTouched = true;
    const Result<QByteArray> thumbnail = FSeams.UploadSheetStylePicture(FContext, window(), FSheetKey);
    if (!thumbnail) {
        // The seam's own message is not shown; a general failure warning is shown instead.
        FContext.Notices().Warning(Txt(TTextId::OperationFailed));
        return;
    }
    showPicture(thumbnail.value());
    // The delete link appears only after an upload in this dialog succeeds.
    lbl_DeleteStyleImg->show();
    FContext.Notices().Info(Txt(TTextId::Done));
}

void TSheetHeaderGroup::deletePicture()
{
    if (!FSeams.DeleteSheetStylePicture) {
        warnModuleMissing();
        return;
    }
    // The picture and the link go away only when the seam reports success; the seam tells the user
    // itself.
    if (FSeams.DeleteSheetStylePicture(FContext, window(), FSheetKey)) {
        img_StylePic->clear();
        lbl_DeleteStyleImg->hide();
    }
}

void TSheetHeaderGroup::selectTemplates()
{
    const TDMSystem& dm = FContext.DM();
    // Rights are checked before the seam, so a user without the template right gets that warning
    // even when the module is missing.
    if (!TRights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()}.HasOrManager(TFunctionRight::TemplateViewUse)) {
        FContext.Notices().Warning(Txt(TTextId::NoTemplateLibraryRight));
        return;
    }
    if (!FSeams.SelectCADTemplates) {
        warnModuleMissing();
        return;
    }
    // The earlier choice is cleared before the library opens, so cancelling leaves no templates
    // chosen.
    FSelectedSubTableInfoLst.clear();
    FSelectedOrlanMIDs.clear();
    if (const std::optional<TTemplateChoice> choice = FSeams.SelectCADTemplates(FContext, window())) {
        FSelectedSubTableInfoLst = choice->SubTableInfo;
        FSelectedOrlanMIDs = choice->TemplateMids;
    }
}

void TSheetHeaderGroup::showPicture(const QByteArray& bytes)
{
    QPixmap picture;
    // Bytes that do not load as an image leave the earlier picture in place.
    if (!picture.loadFromData(bytes))
        return;
    // The image is scaled to fit 108×108, the 112×112 frame less 4, keeping its aspect ratio. For
    // example, 400×200 becomes 108×54.
    img_StylePic->setPixmap(
        picture.scaled(img_StylePic->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TSheetHeaderGroup::FocusField(TNewSheetField field)
{
    switch (field) {
    case TNewSheetField::SheetNo:
        cxButtonEdit3->setFocus();
        return;
    case TNewSheetField::StyleNo:
        cxComboBox4->setFocus();
        return;
    case TNewSheetField::Year:
        edt_Year->setFocus();
        return;
    case TNewSheetField::Season:
        edt_Season->setFocus();
        return;
    }
}

void TSheetHeaderGroup::warnModuleMissing()
{
    FContext.Notices().Warning(FormText(NewRecordTexts::ModuleMissing));
}
