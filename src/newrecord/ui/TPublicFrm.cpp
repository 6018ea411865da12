/*
 * Builds the new-record dialog and moves a single header widget between two layouts: on page 0 it
 * sits alone in ts_Copy, and on page 1 it goes into the "新建板单" tab beside the "选择板单" list. OK on
 * the header checks the values through TNewSheetWriter (not while writing language files), stores
 * year, season and brand in the config, and accepts. OK on the list accepts with FSelTemplate set.
 * done and the destructor both call removeUnclaimedPicture, which deletes a picture uploaded under
 * the new key unless MarkSheetCreated was called. SetPgIndex must come before showing, because
 * showEvent runs arrangePage.
 */
#include "newrecord/ui/TPublicFrm.h"

#include "config/ListKeys.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "newrecord/TNewRecordLookups.h"
#include "newrecord/TNewSheetWriter.h"
#include "newrecord/TSheetPickQueries.h"
#include "newrecord/ui/NewRecordTexts.h"
#include "newrecord/ui/TSheetHeaderGroup.h"
#include "newrecord/ui/TSheetListPane.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {
// Key of the "查看" column. The column builder, the list's click handler and loadSheetList all
// compare against it, so all three must use this one value.
const QString ViewColumn = QStringLiteral("col_View");

// Builds one grid column for each field of the pick query, in the query's order, then adds the
// view column at the end.
QList<TGridColumn> sheetColumns()
{
    QList<TGridColumn> columns;
    for (const QString& field : TSheetPickQueries::PickColumns()) {
        // Built once for all calls. A field missing from this table shows its own name as its
        // caption.
        static const QHash<QString, QString> captions = {{QStringLiteral("cTempleteNo"), QStringLiteral("样板号")},
                                                         {QStringLiteral("cCompStyleNo"), QStringLiteral("款号")},
                                                         {QStringLiteral("cCustStyleNo"), QStringLiteral("客户款号")},
                                                         {QStringLiteral("cStyleCName"), QStringLiteral("款式名称")},
                                                         {QStringLiteral("tMakeDate"), QStringLiteral("制单日期")},
                                                         {QStringLiteral("cTempleteType"), QStringLiteral("板单类型")},
                                                         {QStringLiteral("cBrand"), QStringLiteral("品牌")}};
        // A field whose name starts with 't' (tMakeDate) is shown as a date; every other field is
        // shown as text.
        TGridColumn column(field, captions.value(field, field),
                           field.startsWith(QLatin1Char('t')) ? TColumnKind::Date : TColumnKind::Text);
        // MID and cBrand stay in the records but are hidden. The view click reads MID from the
        // row, and so do callers of SelectedSheet.
        column.Visible = field != QLatin1String("MID") && field != QLatin1String("cBrand");
        columns << column;
    }
    // Opens the row's sheet; hidden unless the user shows it through the header menu.
    TGridColumn view(ViewColumn, QStringLiteral("查看"), TColumnKind::Text, 50);
    view.Visible = false;
    columns << view;
    return columns;
}
} // namespace

// The new sheet's key is made here, before anything is saved, so a style picture can be uploaded
// under it before the sheet exists.
TPublicFrm::TPublicFrm(TModuleContext& context, QWidget* parent, const TNewRecordSeams& seams)
    : TModuleDialog(context, parent), FSeams(seams),
      FNewTemplateMID(QUuid::createUuid().toString(QUuid::WithBraces).toUpper())
{
    setObjectName(QStringLiteral("PublicFrm"));
    setWindowTitle(QStringLiteral("公用窗体"));
    FHeader = new TSheetHeaderGroup(context, seams, this);
    // The header needs the key at once, because uploading and deleting the picture both use it.
    FHeader->SetSheetKey(FNewTemplateMID);

    // The pages' tabs are hidden: one page is shown, and only it counts for the size.
    ts_Copy = new QWidget(this);
    ts_Copy->setObjectName(QStringLiteral("ts_Copy"));
    auto* copyLayout = new QVBoxLayout(ts_Copy);
    copyLayout->setContentsMargins(0, 0, 0, 0);
    copyLayout->addWidget(FHeader);

    ts_NewCraft = new QWidget(this);
    ts_NewCraft->setObjectName(QStringLiteral("ts_NewCraft"));
    // Starts hidden; arrangePage shows it only when FPgIndex is 1.
    ts_NewCraft->hide();
    Panel1 = new QWidget(ts_NewCraft);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    cxCheckBox3 = new QCheckBox(QStringLiteral("规格图"), Panel1);
    cxCheckBox3->setObjectName(QStringLiteral("cxCheckBox3"));
    cxCheckBox2 = new QCheckBox(QStringLiteral("缝制样式图"), Panel1);
    cxCheckBox2->setObjectName(QStringLiteral("cxCheckBox2"));
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(cxCheckBox3);
    panelLayout->addWidget(cxCheckBox2);
    panelLayout->addStretch(1);
    // Stays hidden until SetDrawingKindsVisible(true). loadSheetList checks whether this panel is
    // hidden to choose which query to run.
    Panel1->hide();
    pc_NewCraft = new QTabWidget(ts_NewCraft);
    pc_NewCraft->setObjectName(QStringLiteral("pc_NewCraft"));
    ts_NewSheet = new QWidget(pc_NewCraft);
    ts_NewSheet->setObjectName(QStringLiteral("ts_NewSheet"));
    auto* newSheetLayout = new QVBoxLayout(ts_NewSheet);
    newSheetLayout->setContentsMargins(6, 6, 6, 6);
    ts_SelectSheet = new QWidget(pc_NewCraft);
    ts_SelectSheet->setObjectName(QStringLiteral("ts_SelectSheet"));
    lbl_ListCaption = new QLabel(ts_SelectSheet); // its text is made in code
    lbl_ListCaption->hide();
    FSheetList = new TSheetListPane(context, QStringLiteral("tv_Templete"), ts_SelectSheet);
    FSheetList->SetColumns(sheetColumns());
    auto* btn_SelOK = new QPushButton(QStringLiteral("确 定(&O)"), ts_SelectSheet);
    btn_SelOK->setObjectName(QStringLiteral("btn_SelOK"));
    auto* btn_SelCancel = new QPushButton(QStringLiteral("取 消(&C)"), ts_SelectSheet);
    btn_SelCancel->setObjectName(QStringLiteral("btn_SelCancel"));
    auto* selectButtons = new QHBoxLayout;
    selectButtons->addStretch(1);
    selectButtons->addWidget(btn_SelOK);
    selectButtons->addWidget(btn_SelCancel);
    auto* selectLayout = new QVBoxLayout(ts_SelectSheet);
    selectLayout->setContentsMargins(6, 6, 6, 6);
    selectLayout->addWidget(lbl_ListCaption);
    selectLayout->addWidget(FSheetList, 1);
    selectLayout->addLayout(selectButtons);
    // Index 0 is the new sheet and index 1 is the list. pageChanged and fitSize compare the
    // current widget against these tabs.
    pc_NewCraft->addTab(ts_NewSheet, QStringLiteral("新建板单"));
    pc_NewCraft->addTab(ts_SelectSheet, QStringLiteral("选择板单"));
    auto* newCraftLayout = new QVBoxLayout(ts_NewCraft);
    newCraftLayout->setContentsMargins(0, 0, 0, 0);
    newCraftLayout->addWidget(Panel1);
    newCraftLayout->addWidget(pc_NewCraft, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ts_Copy);
    layout->addWidget(ts_NewCraft);

    // Both Cancel buttons call reject, which goes through done, so an uploaded picture is removed
    // there.
    connect(FHeader->btn_OK, &QPushButton::clicked, this, &TPublicFrm::acceptHeader);
    connect(FHeader->btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Expanding or collapsing "更多" changes the height that fitSize chooses.
    connect(FHeader, &TSheetHeaderGroup::expandedChanged, this, &TPublicFrm::fitSize);
    connect(btn_SelOK, &QPushButton::clicked, this, &TPublicFrm::acceptSelection);
    connect(btn_SelCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a row does the same as the list's OK.
    connect(FSheetList, &TSheetListPane::recordDoubleClicked, this, &TPublicFrm::acceptSelection);
    // Clicks on any other column are ignored. A click on the view column opens the process sheet
    // under the row's MID, or warns when no module provides that.
    connect(FSheetList, &TSheetListPane::cellClicked, this, [this](const QString& column, const QSqlRecord& record) {
        if (column != ViewColumn)
            return;
        if (!FSeams.OpenProcessSheet) {
            Context().Notices().Warning(FormText(NewRecordTexts::ModuleMissing));
            return;
        }
        FSeams.OpenProcessSheet(Context(), this, record.value(QStringLiteral("MID")).toString());
    });
    connect(pc_NewCraft, &QTabWidget::currentChanged, this, &TPublicFrm::pageChanged);
    // Ticking either box reloads the list; loadSheetList returns at once unless the list tab is
    // current.
    connect(cxCheckBox3, &QCheckBox::toggled, this, &TPublicFrm::loadSheetList);
    connect(cxCheckBox2, &QCheckBox::toggled, this, &TPublicFrm::loadSheetList);

    // Prepare runs first, and LoadDefaults then fills the header from the config and, unless
    // language files are being written, from the database.
    Prepare();
    FHeader->LoadDefaults();
}

TPublicFrm::~TPublicFrm()
{
    // Handles a dialog that goes away without done having removed the picture. For example, after
    // a header OK done keeps the picture, and if the caller never calls MarkSheetCreated, it is
    // removed here.
    removeUnclaimedPicture();
}

TNewSheet TPublicFrm::Values() const
{
    // The header's own Values leaves Key unset; the dialog's key is filled in below.
    TNewSheet sheet = FHeader->Values();
    sheet.Key = FNewTemplateMID;
    return sheet;
}

std::optional<QSqlRecord> TPublicFrm::SelectedSheet() const
{
    return FSheetList->CurrentRecord();
}

QString TPublicFrm::DrawingKinds() const
{
    // Both ticked gives "Spec;WorkUp". Only the second box gives "WorkUp". None ticked gives an
    // empty string.
    QStringList kinds;
    if (cxCheckBox3->isChecked())
        kinds << QStringLiteral("Spec");
    if (cxCheckBox2->isChecked())
        kinds << QStringLiteral("WorkUp");
    return kinds.join(QLatin1Char(';'));
}

void TPublicFrm::SetDrawingKindsVisible(bool visible)
{
    Panel1->setVisible(visible);
}

void TPublicFrm::SetUploadVisible(bool visible)
{
    // cxLabel4 is the header's "上传款式图" link.
    FHeader->cxLabel4->setVisible(visible);
}

QString TPublicFrm::RefusalText(TNewSheetRefusal refusal)
{
    // NoYear and NoSeason use this dialog's own form texts; the other refusals use the shared text
    // table.
    switch (refusal) {
    case TNewSheetRefusal::NoSheetNo:
        return Txt(TTextId::EnterSheetNo);
    case TNewSheetRefusal::SheetNoTaken:
        return Txt(TTextId::SheetNoTaken);
    case TNewSheetRefusal::NoStyleNo:
        return Txt(TTextId::StyleNoEmpty);
    case TNewSheetRefusal::NoYear:
        return FormText(NewRecordTexts::NoYear);
    case TNewSheetRefusal::NoSeason:
        return FormText(NewRecordTexts::NoSeason);
    case TNewSheetRefusal::StyleNoTaken:
        // StyleNoTaken leaves the switch and gets the two-line message below.
        break;
    }
    return Txt(TTextId::OneSheetPerStyle) + QStringLiteral("\r\n") + Txt(TTextId::StyleHasSheet);
}

// On page 1 the header sits on "新建板单", so that tab is brought forward first, or the focused field
// would be out of sight. Before the dialog is shown, for example when it is reopened with a
// reason, the field is kept in FPendingFocus and showEvent focuses it.
void TPublicFrm::ShowRefusal(TNewSheetRefusal refusal)
{
    Context().Notices().Warning(RefusalText(refusal));
    if (FPgIndex == 1)
        pc_NewCraft->setCurrentWidget(ts_NewSheet);
    if (isVisible())
        FHeader->FocusField(FieldOf(refusal));
    else
        FPendingFocus = FieldOf(refusal);
}

void TPublicFrm::acceptHeader()
{
    const TNewSheet sheet = Values();
    // No checks run while language files are being written. A failure code that RefusalOf maps is
    // shown by ShowRefusal; any other failure is shown as an error. In both cases the dialog stays
    // open.
    if (!Context().DM().WriteLanguage()) {
        const Status checked = TNewSheetWriter(Context().DM().Context()).Check(sheet);
        if (!checked) {
            if (const std::optional<TNewSheetRefusal> refusal = RefusalOf(checked.code()))
                ShowRefusal(*refusal);
            else
                Context().Notices().Error(checked.message());
            return;
        }
    }
    // The next new sheet starts from these; a file that takes no writes is reported, the sheet goes on.
    TSysConfig& config = Context().Config();
    // && stops at the first write that fails, so the keys after it are not written. Year 0 is
    // stored as an empty string, and LoadDefaults reads that back as 0 through toInt.
    const bool remembered =
        config.Write(ListKeys::PrevTemplateYear, sheet.Year > 0 ? QString::number(sheet.Year) : QString()) &&
        config.Write(ListKeys::PrevTemplateSeason, sheet.Season) &&
        config.Write(ListKeys::PrevTemplateBrand, sheet.Brand);
    if (!remembered)
        ShowSaveFailure(this, QDir::toNativeSeparators(config.FileName()));
    // A header accept means a new sheet, not a picked one, so done keeps the uploaded picture.
    FSelTemplate = false;
    accept();
}

void TPublicFrm::acceptSelection()
{
    // Counts as a pick only on page 1, where the list is on screen. done then removes the picture,
    // because the new key will not be used.
    FSelTemplate = FPgIndex == 1;
    accept();
}

void TPublicFrm::done(int result)
{
    // Every way of closing comes through here: OK, Cancel, Escape and the close box, since the
    // last two call reject. The picture is dropped on any result other than Accepted, and also on
    // an accepted pick.
    if (result != QDialog::Accepted || FSelTemplate)
        removeUnclaimedPicture();
    TModuleDialog::done(result);
}

void TPublicFrm::removeUnclaimedPicture()
{
    // Returns when no upload was tried in this dialog, or when the caller has marked the key as
    // used. A failed upload still counts as tried.
    if (!FHeader->PictureTouched() || FSheetCreated)
        return;
    // The delete itself also spares a picture whose key a sheet has meanwhile.
    if (Status s = TNewRecordLookups(Context().DM().Context()).RemoveUnclaimedStylePicture(FNewTemplateMID); !s)
        Context().Notices().Error(s.message());
}

void TPublicFrm::showEvent(QShowEvent* event)
{
    TModuleDialog::showEvent(event);
    // The page is arranged on every show, so SetPgIndex only takes effect if it is called before
    // the dialog is shown.
    arrangePage();
    // Only a visible widget can take focus, so a field chosen by a refusal before showing is
    // focused now.
    if (FPendingFocus) {
        FHeader->FocusField(*FPendingFocus);
        FPendingFocus.reset();
    }
}

void TPublicFrm::arrangePage()
{
    ts_Copy->setVisible(FPgIndex != 1);
    ts_NewCraft->setVisible(FPgIndex == 1);
    if (FPgIndex == 1) {
        // The header is moved, not copied. The first time page 1 is arranged it is reparented into
        // "新建板单", and the style numbers are reloaded then.
        if (FHeader->parentWidget() != ts_NewSheet) {
            ts_NewSheet->layout()->addWidget(FHeader);
            if (!Context().DM().WriteLanguage())
                FHeader->FillStyleNumbers();
        }
        pc_NewCraft->setCurrentWidget(ts_NewSheet);
    } else {
        // On page 0 the "↓" button is shown only while the style-number box is enabled.
        FHeader->btn_SameStyleNo->setVisible(FHeader->cxComboBox4->isEnabled());
    }
    fitSize();
}

void TPublicFrm::pageChanged()
{
    // The caption above the list shows only on "选择板单". The list is queried again each time that
    // tab becomes current.
    const bool selecting = pc_NewCraft->currentWidget() == ts_SelectSheet;
    lbl_ListCaption->setVisible(selecting);
    if (selecting)
        loadSheetList();
    fitSize();
}

void TPublicFrm::fitSize()
{
    const bool expanded = FHeader->IsExpanded();
    // Page 0 is 325×205 collapsed and 325×560 expanded. Page 1 is 650×485 on the list, otherwise
    // 330×265 collapsed or 330×605 expanded.
    QSize size(325, expanded ? 560 : 205);
    if (FPgIndex == 1)
        size = pc_NewCraft->currentWidget() == ts_SelectSheet ? QSize(650, 485) : QSize(330, expanded ? 605 : 265);
    // The layout keeps what the fields need where the font is larger than the design's.
    layout()->activate();
    // expandedTo keeps each side at least at the layout's minimum. For example, with a minimum
    // height of 240 on page 0 collapsed, the dialog becomes 325×240.
    resize(size.expandedTo(minimumSizeHint()));
    // The dialog is centred again on its screen after each resize.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TPublicFrm::loadSheetList()
{
    // Toggling the boxes while "新建板单" is current does nothing here. While language files are being
    // written, no query runs.
    if (pc_NewCraft->currentWidget() != ts_SelectSheet || Context().DM().WriteLanguage())
        return;
    const TSheetPickQueries queries(Context().DM().Context());
    Result<QList<QSqlRecord>> sheets = QList<QSqlRecord>();
    // With the drawing-kind panel shown, the list holds sheets that lack the ticked drawings.
    // Otherwise it holds sheets not yet linked to a pattern file.
    if (!Panel1->isHidden()) {
        const bool spec = cxCheckBox3->isChecked();
        const bool workUp = cxCheckBox2->isChecked();
        // For example, ticking only 缝制样式图 gives WithoutWorkUp. With none ticked the caption is
        // empty, and the query still runs with both flags false.
        lbl_ListCaption->setText(spec && workUp ? FormText(NewRecordTexts::WithoutDrawings)
                                 : workUp       ? FormText(NewRecordTexts::WithoutWorkUp)
                                 : spec         ? FormText(NewRecordTexts::WithoutSpec)
                                                : QString());
        sheets = queries.SheetsWithoutDrawings(spec, workUp);
    } else {
        lbl_ListCaption->setText(FormText(NewRecordTexts::UnboundSheets));
        sheets = queries.SheetsWithoutPatternFiles();
    }
    // On failure the error is shown and the list keeps its earlier rows.
    if (!sheets) {
        Context().Notices().Error(sheets.message());
        return;
    }
    // The caption is read from the grid now, and each record's value for the view column is
    // replaced with it, so that cell shows the column's current caption as its text.
    const QString viewText = FSheetList->Grid()->columnCaption(FSheetList->Grid()->columnIndex(ViewColumn));
    FSheetList->SetRecords(sheets.value(), [&viewText](const QString& field, const QVariant& value) {
        return field == ViewColumn ? QVariant(viewText) : value;
    });
}
