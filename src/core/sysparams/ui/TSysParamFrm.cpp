/*
 * Builds and runs the system-parameter settings page. The constructor lays out four collapsible
 * groups of check boxes and spin boxes, plus a list of excluded folders, and registers each editor
 * in FSwitches or FNumbers. Initialize ensures the parameter rows exist, then loads switches,
 * values and folders with FLoading set, so the editors' change signals write nothing back. After
 * loading, each toggle, spin step or base-size pick saves its single value at once through a fresh
 * TSysParams, and a failure only raises an error notice. The excluded folders live in the local
 * configuration rather than the database, and the list is reread after each change.
 */
#include "core/sysparams/ui/TSysParamFrm.h"

#include "config/FileKeys.h"
#include "config/SysConfig.h"
#include "core/sysparams/TSysParams.h"
#include "lang/Texts.h"
#include "modulekit/TPreparation.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives a folder exactly one trailing slash so prefix tests match whole path segments:
// cleanPath("C:/data/") yields "C:/data", which becomes "C:/data/", while a root such as "/"
// already ends in a slash and is kept as is instead of becoming "//".
QString withTrailingSlash(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// A row of `body` that opens with its caption, as wide as in the other rows; the caller
// adds the rest to the returned line.
QHBoxLayout* addCaptionRow(QWidget* body, const QString& labelName, const QString& caption)
{
    // The row gets its own widget so callers can reach it through line->parentWidget(), both to
    // parent their editors and to hide the whole row at once.
    auto* row = new QWidget(body);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setObjectName(labelName);
    label->setMinimumWidth(170);
    line->addWidget(label);
    body->layout()->addWidget(row);
    return line;
}
} // namespace

TSysParamFrm::TSysParamFrm(const SqlExecutor& data, TSysConfig& config, QWidget* parent)
    : QFrame(parent), FData(data), FConfig(config)
{
    setObjectName(QStringLiteral("SysParamFrm"));
    // The default chooser edits the sizes as one "|"-joined text. Cancelling gives nullopt, so
    // nothing is saved; an accepted text is split again, and empty entries are dropped, e.g.
    // "XS||M" gives {"XS","M"}.
    FChooseSizes = [](QWidget* parent, const QStringList& current) -> std::optional<QStringList> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, QStringLiteral("默认尺码"), QStringLiteral("尺码 (以 | 分隔):"),
                                  QLineEdit::Normal, TSysParams::JoinSizes(current), &ok);
        if (!ok)
            return std::nullopt;
        return TSysParams::SplitSizes(text);
    };
    // A new folder is refused when it lies under a known one. With "C:/data" stored,
    // "C:/data/sub/" and "C:/data/" both count as covered, but "C:/database/" does not, because
    // the known path is compared with its trailing slash.
    FAddExclude = [this](const QString& folder) {
        QStringList folders = FileKeys::ReadExcludePaths(FConfig);
        for (const QString& known : folders)
            if (folder.startsWith(withTrailingSlash(known)))
                return ExcludeResult::AlreadyCovered;
        // The list is written back only here; a failed write is reported as NotSaved.
        folders << folder;
        return FileKeys::WriteExcludePaths(FConfig, folders) ? ExcludeResult::Added : ExcludeResult::NotSaved;
    };

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // FColumn must be set before the first addGroup, which appends each group's header and body to
    // it.
    FColumn = column;

    // The switch numbers below are the column numbers b1 … b19 of the switch row, not their order
    // on the page.
    const int S = TSysParamRow::Switches;
    // 全局
    QWidget* global = addGroup(QStringLiteral("gb_Global"), QStringLiteral("全局"));
    addSwitch(global, S, 1, QStringLiteral("同一板单对应一个打版文件 "));
    addSwitch(global, S, 2, QStringLiteral("同一款号可对应多个板单"));
    addSwitch(global, S, 3, QStringLiteral("同一款号可对应多个打版文件"));
    addSwitch(global, S, 4, QStringLiteral("板单管理中只能新建打版文件"));
    addSwitch(global, S, 7, QStringLiteral("限定只有打版文件可绑定板单"));
    addNumber(global, TSysParamRow::PictureLimit, QStringLiteral("图片上传大小限制(KB)"), 1, 1000000);
    addNumber(global, TSysParamRow::AttachmentLimit, QStringLiteral("附件上传大小限制(KB)"), 1, 1000000);
    QSpinBox* interval = addNumber(global, TSysParamRow::TaskInterval, QStringLiteral("任务检查间隔(分钟)"), 1, 60);
    // Hiding the parent hides the whole caption row, label included, while the spin box still
    // loads and saves its value.
    interval->parentWidget()->setVisible(false); // a hidden sub-group of this edition
    {
        // The sizes field is read-only and changes only through ChooseDefaultSizes, which saves
        // first and then refreshes this field and the base-size list.
        QHBoxLayout* line = addCaptionRow(global, QStringLiteral("lbl_DefaultSizes"), QStringLiteral("默认尺码"));
        te_DefaultSizes = new QLineEdit(line->parentWidget());
        te_DefaultSizes->setObjectName(QStringLiteral("te_DefaultSizes"));
        te_DefaultSizes->setReadOnly(true);
        auto* btn_ChooseSizes = new QPushButton(QStringLiteral("选择"), line->parentWidget());
        btn_ChooseSizes->setObjectName(QStringLiteral("btn_ChooseSizes"));
        connect(btn_ChooseSizes, &QPushButton::clicked, this, &TSysParamFrm::ChooseDefaultSizes);
        line->addWidget(te_DefaultSizes, 1);
        line->addWidget(btn_ChooseSizes);

        QHBoxLayout* baseLine = addCaptionRow(global, QStringLiteral("lbl_BaseSize"), QStringLiteral("默认基码"));
        cb_BaseSize = new QComboBox(baseLine->parentWidget());
        cb_BaseSize->setObjectName(QStringLiteral("cb_BaseSize"));
        cb_BaseSize->setMinimumWidth(120);
        // Picking a base size saves it as text at once. During loads FLoading suppresses the save,
        // since clearing and refilling the combo box also emits this signal.
        connect(cb_BaseSize, &QComboBox::currentTextChanged, this, [this](const QString& size) {
            if (!FLoading)
                report(TSysParams(FData).SetSysValue(TSysParamRow::BaseSize, size));
        });
        baseLine->addWidget(cb_BaseSize);
        baseLine->addStretch(1);
    }
    // 设计
    QWidget* design = addGroup(QStringLiteral("gb_Design"), QStringLiteral("设计"));
    addSwitch(design, S, 17, QStringLiteral("启用设计文件版本控制"));
    addSwitch(design, S, 18, QStringLiteral("启用物料资料手动录入功能"));
    addSwitch(design, S, 16, QStringLiteral("上传文件至数据库后自动删除本地源文件"));
    // 纸样
    QWidget* plate = addGroup(QStringLiteral("gb_Plate"), QStringLiteral("纸样"));
    addSwitch(plate, S, 13, QStringLiteral("启用CAD文件版本控制"));
    addSwitch(plate, S, 11, QStringLiteral("我的纸样 - 允许编辑他人所属的尚未锁定审核的文件"));
    addSwitch(plate, S, 15, QStringLiteral("上传文件至数据库后自动删除本地源文件"));
    addSwitch(plate, S, 9, QStringLiteral("自取制版工作中允许取安排给他人(非当前登录用户)但未开始的排期任务"))
        ->setVisible(false);
    addSwitch(plate, S, 14, QStringLiteral("启用放码协同"))->setVisible(false);
    // 工艺
    QWidget* sheet = addGroup(QStringLiteral("gb_Template"), QStringLiteral("工艺"));
    addSwitch(sheet, S, 8, QStringLiteral("启用物料资料手动录入功能"));
    addSwitch(sheet, S, 10, QStringLiteral("我的工艺 - 新增/编辑时，若关联的款式为已有款式，允许修改当前板单的款式图"));
    addSwitch(sheet, S, 19, QStringLiteral("启用版前工艺"))->setVisible(false);
    const QStringList tabs = {"颜色尺码", "尺寸表",   "增量表",   "缝制工艺", "面料辅料", "样板图片",
                              "包装要求", "粘朴事项", "缝制工程", "裁床",     "后道",     "充绒"};
    // The tab switches go to the tab-switch row (kind 10) as b1 … b12 in list order; they are
    // created hidden but are loaded like the others.
    for (int i = 0; i < tabs.size(); ++i)
        addSwitch(sheet, TSysParamRow::TabSwitches, i + 1, tabs.at(i))->setVisible(false);

    // Folders the directory watcher ignores on this machine.
    auto* excludeBox = new QWidget(content);
    auto* excludeLayout = new QVBoxLayout(excludeBox);
    excludeLayout->setContentsMargins(0, 12, 0, 0);
    auto* lbl_Exclude = new QLabel(QStringLiteral("排除监测的目录"), excludeBox);
    lbl_Exclude->setObjectName(QStringLiteral("lbl_Exclude"));
    lbl_Exclude->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lst_Exclude = new QListWidget(excludeBox);
    lst_Exclude->setObjectName(QStringLiteral("lst_Exclude"));
    lst_Exclude->setMinimumHeight(110);
    auto* buttons = new QHBoxLayout;
    auto* btn_AddExclude = new QPushButton(QStringLiteral("添 加"), excludeBox);
    btn_AddExclude->setObjectName(QStringLiteral("btn_AddExclude"));
    auto* btn_DeleteExclude = new QPushButton(QStringLiteral("删 除"), excludeBox);
    btn_DeleteExclude->setObjectName(QStringLiteral("btn_DeleteExclude"));
    buttons->addStretch(1);
    buttons->addWidget(btn_AddExclude);
    buttons->addWidget(btn_DeleteExclude);
    excludeLayout->addWidget(lbl_Exclude);
    excludeLayout->addWidget(lst_Exclude);
    excludeLayout->addLayout(buttons);
    column->addWidget(excludeBox);
    column->addStretch(1);
    // An empty folder means the directory dialog was cancelled, so nothing is added.
    connect(btn_AddExclude, &QPushButton::clicked, this, [this] {
        const QString folder = UserDialogs().existingDirectory(this, QStringLiteral("目录选择"), QDir::homePath());
        if (!folder.isEmpty())
            AddExcludedFolder(folder);
    });
    connect(btn_DeleteExclude, &QPushButton::clicked, this, &TSysParamFrm::DeleteExcludedFolder);
    CreateFrameEvent(this);
}

// Creates a collapsed group: a checkable header button and a body widget, both appended to
// FColumn. The click handler keeps the index the group had when it was added, which is its
// position in FGroups.
QWidget* TSysParamFrm::addGroup(const QString& name, const QString& caption)
{
    auto* header = new QToolButton(this);
    header->setObjectName(name);
    header->setText(caption);
    header->setCheckable(true);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setArrowType(Qt::RightArrow);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setMinimumHeight(25);
    header->setStyleSheet(QStringLiteral("QToolButton { text-align: left; font-weight: bold; padding: 4px 8px;"
                                         " border-bottom: 1px solid rgba(128,128,128,90); }"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(28, 4, 8, 10);
    layout->setSpacing(6);
    body->setVisible(false);
    const int index = FGroups.size();
    FGroups.append({header, body});
    connect(header, &QToolButton::clicked, this, [this, index] { ToggleGroup(index); });
    FColumn->addWidget(header);
    FColumn->addWidget(body);
    return body;
}

// Keys each box as rowKind * 100 + number, e.g. kind 10 switch 3 gives 1003 and kind 7 switch 19
// gives 719; because numbers stay below 100, the two rows never collide. The toggle handler saves
// only the one column named b<number>.
QCheckBox* TSysParamFrm::addSwitch(QWidget* body, int rowKind, int number, const QString& caption)
{
    auto* box = new QCheckBox(caption, body);
    box->setObjectName(QStringLiteral("cb_%1_b%2").arg(rowKind).arg(number));
    body->layout()->addWidget(box);
    FSwitches.insert(rowKind * 100 + number, box);
    connect(box, &QCheckBox::toggled, this, [this, rowKind, number](bool on) {
        if (!FLoading)
            report(TSysParams(FData).SetSwitch(rowKind, QStringLiteral("b%1").arg(number), on));
    });
    return box;
}

// Adds a captioned spin box for the value row `kind`, limited to [minimum, maximum], and registers
// it in FNumbers under that kind, which loadValues relies on.
QSpinBox* TSysParamFrm::addNumber(QWidget* body, int kind, const QString& caption, int minimum, int maximum)
{
    QHBoxLayout* line = addCaptionRow(body, QStringLiteral("lbl_Number%1").arg(kind), caption);
    auto* field = new QSpinBox(line->parentWidget());
    field->setObjectName(QStringLiteral("te_Number%1").arg(kind));
    field->setRange(minimum, maximum);
    field->setProperty("tag", kind);
    field->setMinimumWidth(120);
    line->addWidget(field);
    line->addStretch(1);
    FNumbers.insert(kind, field);
    // Each value change, including each arrow step, saves the number as text right away. For the
    // task interval, the receiver is called afterwards even when the save failed.
    connect(field, &QSpinBox::valueChanged, this, [this, kind](int value) {
        if (FLoading)
            return;
        report(TSysParams(FData).SetSysValue(kind, QString::number(value)));
        if (kind == TSysParamRow::TaskInterval && FTaskInterval)
            FTaskInterval(value);
    });
    return field;
}

// Success is silent; only a failed Status raises an error notice with its message.
void TSysParamFrm::report(const Status& status)
{
    if (!status)
        ShowErrorNotice(status.message());
}

void TSysParamFrm::Initialize()
{
    // Every group starts collapsed.
    for (const Group& g : FGroups) {
        g.Body->setVisible(false);
        g.Header->setChecked(false);
        g.Header->setArrowType(Qt::RightArrow);
    }
    // The rows are ensured before any load, so a missing switch row is created and b1, b4, b6 and
    // b7 are forced to 1 first. A failure here is only reported, and the loads still run.
    report(TSysParams(FData).EnsureSettingsRows());
    loadSwitches();
    loadValues();
    loadExcluded();
}

void TSysParamFrm::loadSwitches()
{
    // FLoading stays set across both rows so setChecked triggers no saves. A row that fails to
    // read is reported, and its boxes keep their previous state.
    FLoading = true;
    for (int rowKind : {int(TSysParamRow::Switches), int(TSysParamRow::TabSwitches)}) {
        const Result<QList<bool>> values = TSysParams(FData).Switches(rowKind);
        if (!values) {
            report(Status::from(values));
            continue;
        }
        // Only numbers that have a box are set: b1 … b12 for the tab-switch row, and for the
        // switch row the numbers added in the constructor.
        for (int n = 1; n <= TSysParams::SwitchCount; ++n)
            if (QCheckBox* box = FSwitches.value(rowKind * 100 + n))
                box->setChecked(values->at(n - 1));
    }
    FLoading = false;
}

void TSysParamFrm::loadValues()
{
    // The read happens before FLoading is set, so a failed read returns without touching the
    // editors or the flag.
    const Result<TSysParamValues> values = TSysParams(FData).ReadValues();
    if (!values) {
        report(Status::from(values));
        return;
    }
    FLoading = true;
    // These lookups rely on the constructor having added spin boxes for kinds 5, 6 and 9. QSpinBox
    // clamps a value outside a box's range to that range.
    FNumbers.value(TSysParamRow::AttachmentLimit)->setValue(values->AttachmentLimit);
    FNumbers.value(TSysParamRow::PictureLimit)->setValue(values->PictureLimit);
    FNumbers.value(TSysParamRow::TaskInterval)->setValue(values->TaskInterval);
    te_DefaultSizes->setText(TSysParams::JoinSizes(values->DefaultSizes));
    cb_BaseSize->clear();
    cb_BaseSize->addItems(values->DefaultSizes);
    // A stored base size that is not in the size list gives index -1, which leaves the combo box
    // with no selection.
    cb_BaseSize->setCurrentIndex(cb_BaseSize->findText(values->BaseSize));
    FLoading = false;
}

void TSysParamFrm::loadExcluded()
{
    lst_Exclude->clear();
    lst_Exclude->addItems(FileKeys::ReadExcludePaths(FConfig));
}

// The new list is saved before the page is touched, so after a failed save the field and combo box
// still show the stored sizes.
void TSysParamFrm::ChooseDefaultSizes()
{
    const std::optional<QStringList> sizes = FChooseSizes(this, TSysParams::SplitSizes(te_DefaultSizes->text()));
    if (!sizes)
        return;
    const Status saved = TSysParams(FData).SetSysValue(TSysParamRow::DefaultSizes, TSysParams::JoinSizes(*sizes));
    report(saved);
    if (!saved)
        return;
    FLoading = true;
    te_DefaultSizes->setText(TSysParams::JoinSizes(*sizes));
    // The previous base size stays selected when it remains in the new list; otherwise the box
    // shows no selection. With FLoading set this writes nothing, so the stored base size is left
    // as it was.
    const QString base = cb_BaseSize->currentText();
    cb_BaseSize->clear();
    cb_BaseSize->addItems(*sizes);
    cb_BaseSize->setCurrentIndex(cb_BaseSize->findText(base));
    FLoading = false;
}

// Works as an accordion. isVisibleTo(this) reads the body's own visibility even while the page is
// not shown. Opening one group closes all others, and clicking the open group closes every group;
// an out-of-range index does nothing.
void TSysParamFrm::ToggleGroup(int index)
{
    if (index < 0 || index >= FGroups.size())
        return;
    const bool expand = !FGroups.at(index).Body->isVisibleTo(this);
    for (int i = 0; i < FGroups.size(); ++i) {
        const bool open = expand && i == index;
        FGroups.at(i).Body->setVisible(open);
        FGroups.at(i).Header->setChecked(open);
        FGroups.at(i).Header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    }
}

bool TSysParamFrm::IsGroupExpanded(int index) const
{
    return index >= 0 && index < FGroups.size() && FGroups.at(index).Body->isVisibleTo(this);
}

// Reports the header's visibility, which in this page only ApplyRole changes.
bool TSysParamFrm::IsGroupVisible(int index) const
{
    return index >= 0 && index < FGroups.size() && FGroups.at(index).Header->isVisibleTo(this);
}

// Role 0 keeps every group; any other role keeps group 0 and the group whose index equals the
// role. For example, role 2 hides groups 1 and 3, and a role above 3 hides all three. Nothing here
// shows a group again.
void TSysParamFrm::ApplyRole(int role)
{
    // Group 0 is global; groups 1, 2, 3 belong to the roles 1, 2, 3.
    for (int i = 1; i < FGroups.size(); ++i) {
        if (role == 0 || role == i)
            continue;
        FGroups.at(i).Header->setVisible(false);
        FGroups.at(i).Body->setVisible(false);
    }
}

// Returns null for a switch that was never added.
QCheckBox* TSysParamFrm::SwitchBox(int rowKind, int number) const
{
    return FSwitches.value(rowKind * 100 + number);
}

QSpinBox* TSysParamFrm::NumberField(int kind) const
{
    return FNumbers.value(kind);
}

void TSysParamFrm::AddExcludedFolder(const QString& folder)
{
    // The folder is normalised with a trailing slash before the check and is stored in that form.
    switch (FAddExclude(withTrailingSlash(folder))) {
    case ExcludeResult::AlreadyCovered:
        ShowWarningNotice(Txt(TTextId::PathAlreadyExcluded));
        return;
    case ExcludeResult::NotSaved:
        // Native separators make the configuration path read the way the platform writes it.
        ShowSaveFailure(this, QDir::toNativeSeparators(FConfig.FileName()));
        return;
    case ExcludeResult::Added:
        break;
    }
    loadExcluded();
}

void TSysParamFrm::DeleteExcludedFolder()
{
    QListWidgetItem* item = lst_Exclude->currentItem();
    // With no selected entry the button does nothing.
    if (!item)
        return;
    if (UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                               QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    // The list is reread from the configuration rather than taken from the widget, and removeAll
    // drops every entry equal to the selected text.
    QStringList folders = FileKeys::ReadExcludePaths(FConfig);
    folders.removeAll(item->text());
    if (!FileKeys::WriteExcludePaths(FConfig, folders)) {
        ShowSaveFailure(this, QDir::toNativeSeparators(FConfig.FileName()));
        return;
    }
    loadExcluded();
    ShowInfoNotice(Txt(TTextId::Deleted));
}
