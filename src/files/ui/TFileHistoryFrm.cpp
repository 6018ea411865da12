/*
 * Provides the base for both history forms: a grid of one file's copies, a hint label, and a
 * thumbnail of the focused copy. Subclasses call `BuildColumns`, which creates the row model and
 * ties thumbnail loading to row changes. `SetParentMID` then `Reload`s `FRecords` from
 * `TFileHistory::List` and fills the model through `Shown`, so model row n is `FRecords[n]`.
 * Commands take the focused copy from `RequireCurrent`, call `TFileHistory`, and send failures to
 * `Report`.
 */
#include "files/ui/TFileHistoryFrm.h"

#include "core/sysparams/TSysParams.h"
#include "db/TDMSystem.h"
#include "files/TFileRefusalText.h"
#include "files/TFileStore.h"
#include "files/TFileTypeRules.h"
#include "files/ui/FileHistoryTexts.h"
#include "files/ui/TRemarkFrm.h"
#include "files/ui/TStoreCommands.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"
#include "widgets/TRowTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

TFileHistoryFrm::TFileHistoryFrm(TModuleContext& context, THistoryList list, IStoredFileOpener* opener,
                                 QWidget* parent)
    : TModuleDialog(context, parent), FList(list), FOpener(opener)
{
    grd_History = new TGrid(this);
    grd_History->setObjectName(QStringLiteral("grd_History"));
    grd_History->setViewName(QStringLiteral("tv_History"));
    lbl_Hint = new QLabel(QStringLiteral("请通过右键操作"), this);
    lbl_Hint->setObjectName(QStringLiteral("lbl_Hint"));
    img_Thumbnail = new QLabel(this);
    img_Thumbnail->setObjectName(QStringLiteral("img_Thumbnail"));
    // The thumbnail is scaled to fit this fixed box, keeping its aspect ratio.
    img_Thumbnail->setFixedSize(132, 132);
    img_Thumbnail->setAlignment(Qt::AlignCenter);
    img_Thumbnail->setFrameShape(QFrame::StyledPanel);
    pm_History = new QMenu(this);
    pm_History->setObjectName(QStringLiteral("pm_History"));

    auto* listLayout = new QVBoxLayout;
    listLayout->addWidget(grd_History, 1);
    listLayout->addWidget(lbl_Hint);
    auto* picture = new QVBoxLayout;
    picture->addWidget(img_Thumbnail);
    picture->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listLayout, 1);
    layout->addLayout(picture);
    resize(900, 420);

    QWidget* view = grd_History->tableView();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the click point, mapped from view to screen coordinates.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& pos) { pm_History->popup(view->mapToGlobal(pos)); });
    // Connected in the base, so double-click views the copy in both subclasses.
    connect(grd_History->tableView(), &QAbstractItemView::doubleClicked, this, &TFileHistoryFrm::ViewCurrent);
}

void TFileHistoryFrm::BuildColumns(const QList<TGridColumn>& extra)
{
    QList<TGridColumn> columns{
        {QStringLiteral("cFileExt"), QStringLiteral("图标"), TColumnKind::Text, 50},
        {QStringLiteral("SerialNo"), QStringLiteral("版本"), TColumnKind::Number, 50},
        {QStringLiteral("cFileType_"), QStringLiteral("文件类型"), TColumnKind::Text, 80},
        {QStringLiteral("cFileName"), QStringLiteral("名称"), TColumnKind::Text, 160},
        {QStringLiteral("cTempletNo"), QStringLiteral("样板号")},
        {QStringLiteral("cStyleNo"), QStringLiteral("款号")},
        {QStringLiteral("cSort"), QStringLiteral("进度版本")},
        {QStringLiteral("cModifyMan"), QStringLiteral("修改人"), TColumnKind::Text, 80},
        {QStringLiteral("tLastAccessTime"), QStringLiteral("修改时间"), TColumnKind::Date, 140},
        {QStringLiteral("iFileSize"), QStringLiteral("大小"), TColumnKind::Number, 70},
        {QStringLiteral("cMaker"), QStringLiteral("创建人"), TColumnKind::Text, 80},
        {QStringLiteral("tMakeDate"), QStringLiteral("创建时间"), TColumnKind::Date, 140},
        {QStringLiteral("cAuditMan"), QStringLiteral("审核人"), TColumnKind::Text, 80},
        {QStringLiteral("tAuditDate"), QStringLiteral("审核时间"), TColumnKind::Date, 140},
    };
    // Index 1 is SerialNo. These indices follow the list order above.
    columns[1].Decimals = 0;  // a serial, not an amount
    columns[10].Decimals = 0; // bytes
    // CAD file version control (switch b13) shows the progress versions.
    columns[6].Visible = TSysParams(Context().DM().Data()).GetSysSwitch(QStringLiteral("b13"));
    columns += extra;
    // The remark column always comes last, after any `extra` columns.
    columns << TGridColumn(QStringLiteral("cBakMemo"), QStringLiteral("备注"), TColumnKind::Text, 200);
    QStringList captions;
    for (const TGridColumn& c : columns)
        captions << c.Caption;
    // Captions come from the same list as the grid columns, so model column c matches grid column
    // c, which `Reload` relies on.
    FModel = new TRowTableModel(captions, this);
    grd_History->setColumns(columns);
    grd_History->setModel(FModel);
    // Connected after `setModel`, so it watches the selection model that is in use once the model
    // is set.
    connect(grd_History->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFileHistoryFrm::showThumbnail);
}

void TFileHistoryFrm::SetParentMID(const QString& fileMid)
{
    FParentMID = fileMid;
    // An empty MID reloads to an empty list.
    Reload();
}

TFileHistory TFileHistoryFrm::History() const
{
    // A new `TFileHistory` is built on each call; nothing is cached.
    return TFileHistory(Context().DM().Context());
}

QVariant TFileHistoryFrm::Shown(const QString& field, const QVariant& value) const
{
    if (field == QLatin1String("cFileType_"))
        return FCategoryCaption ? FCategoryCaption(value.toString()) : TFileTypeRules::CategoryCaption(value.toString());
    return value;
}

void TFileHistoryFrm::Reload(std::optional<int> serialNo)
{
    // Cleared first, so a failed query leaves an empty grid after its error box.
    FRecords.clear();
    if (!FParentMID.isEmpty()) {
        const Result<QList<QSqlRecord>> rows = History().List(FParentMID, FList);
        if (!rows)
            Context().Dialogs().error(this, rows.message());
        else
            FRecords = rows.value();
    }
    std::vector<QVariantList> rows;
    rows.reserve(FRecords.size());
    for (const QSqlRecord& record : std::as_const(FRecords)) {
        QVariantList row;
        // Each row has one cell per grid column, in grid order. A field the record lacks gives an
        // invalid value.
        for (int c = 0; c < grd_History->columnCount(); ++c) {
            const QString field = grd_History->column(c)->Name;
            row << Shown(field, record.value(field));
        }
        rows.push_back(std::move(row));
    }
    FModel->setRows(std::move(rows));
    // Cleared here; `showThumbnail` fills it again when a row becomes current.
    img_Thumbnail->clear();
    // A serial that is no longer listed falls through to the first row.
    if (serialNo && Locate(*serialNo))
        return;
    if (!FRecords.isEmpty())
        grd_History->tableView()->setCurrentIndex(
            grd_History->tableView()->model()->index(0, grd_History->visibleColumns().value(0)));
}

bool TFileHistoryFrm::Locate(int serialNo)
{
    for (int row = 0; row < FRecords.size(); ++row) {
        if (FRecords.at(row).value(QStringLiteral("SerialNo")).toInt() != serialNo)
            continue;
        // `row` indexes `FRecords`, which is also the source model's row, so it is mapped through
        // the filter model to reach the view.
        const QModelIndex source = FModel->index(row, grd_History->visibleColumns().value(0));
        grd_History->tableView()->setCurrentIndex(grd_History->filterModel()->mapFromSource(source));
        return true;
    }
    return false;
}

std::optional<QSqlRecord> TFileHistoryFrm::CurrentRecord() const
{
    const QModelIndex current = grd_History->tableView()->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    // The view may sort or filter, so the row is mapped back to the source. The bounds check
    // covers a model that is out of step with `FRecords`.
    const int row = grd_History->filterModel()->mapToSource(current).row();
    if (row < 0 || row >= FRecords.size())
        return std::nullopt;
    return FRecords.at(row);
}

std::optional<THistoryKey> TFileHistoryFrm::RequireCurrent() const
{
    const std::optional<QSqlRecord> record = CurrentRecord();
    if (!record) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return std::nullopt;
    }
    THistoryKey key;
    key.Mid = record->value(QStringLiteral("MID")).toString();
    key.SerialNo = record->value(QStringLiteral("SerialNo")).toInt();
    key.FileVersion = record->value(QStringLiteral("iFileVersion")).toInt();
    // The key carries version and kind so that the `TFileHistory` checks can use them.
    key.Kind = record->value(QStringLiteral("cBakupType")).toString();
    return key;
}

void TFileHistoryFrm::Report(const Status& status)
{
    // A refusal shows as a warning notice and any other failure as an error box. Success shows
    // nothing.
    const QString refusal = FileRefusalText(status);
    if (!refusal.isEmpty())
        Context().Notices().Warning(refusal);
    else if (!status.ok())
        Context().Dialogs().error(this, status.message());
}

void TFileHistoryFrm::RunRestore(TRestoreMode mode, const QString& question, const QString& doneHint)
{
    const std::optional<THistoryKey> key = RequireCurrent();
    if (!key)
        return;
    const TFileHistory history = History();
    // The serial returned here is passed to `Restore`. The check runs before the question, so a
    // refused restore never asks.
    const Result<int> serial = history.CheckRestore(*key, mode);
    if (!serial) {
        Report(Status::from(serial));
        return;
    }
    if (Context().Dialogs().question(this, question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    const Status restored = history.Restore(*key, mode, serial.value());
    if (!restored) {
        Report(restored);
        return;
    }
    // The owner refreshes before this form reloads.
    if (FRefreshOwner)
        FRefreshOwner();
    Reload();
    Context().Notices().Info(doneHint + Txt(TTextId::Done));
}

void TFileHistoryFrm::ViewCurrent()
{
    const std::optional<THistoryKey> key = RequireCurrent();
    if (!key)
        return;
    ViewStoredFileWithMessages(Context(), this, FOpener,
                               FList == THistoryList::Versions ? TViewWhich::Version : TViewWhich::Backup, key->Mid,
                               key->SerialNo);
}

void TFileHistoryFrm::EditRemark()
{
    const std::optional<THistoryKey> key = RequireCurrent();
    if (!key)
        return;
    // `CurrentRecord` has a value here because `RequireCurrent` just found one.
    const QString before = CurrentRecord()->value(QStringLiteral("cBakMemo")).toString();
    const TFileHistory history = History();
    TRemarkFrm editor(Context(), this);
    editor.SetText(before);
    // A failed lookup is ignored, and the editor opens without recent remarks.
    if (const Result<QStringList> recent = history.RecentRemarks(); recent)
        editor.SetRecent(recent.value());
    const int answer = FDialogRunner ? FDialogRunner(editor) : editor.exec();
    // Unchanged text writes nothing.
    if (answer != QDialog::Accepted || editor.Text() == before)
        return;
    if (const Status set = history.SetRemark(*key, editor.Text()); !set) {
        Report(set);
        return;
    }
    // Reloads with the serial so the edited copy keeps focus.
    Reload(key->SerialNo);
}

void TFileHistoryFrm::showThumbnail()
{
    img_Thumbnail->clear();
    const std::optional<QSqlRecord> record = CurrentRecord();
    if (!record)
        return;
    // Only the focused copy's picture is read, when it gets the focus.
    const Result<QByteArray> bytes = History().Thumbnail(record->value(QStringLiteral("MID")).toString(),
                                                         record->value(QStringLiteral("SerialNo")).toInt());
    QPixmap picture;
    // A failed read or undecodable bytes leave the label empty.
    if (bytes && picture.loadFromData(bytes.value()))
        img_Thumbnail->setPixmap(
            picture.scaled(img_Thumbnail->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
