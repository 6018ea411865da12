/*
 * Builds a pane with a grid of sheet records, a count label and a checkable picture box, and keeps
 * the picture in step with the focused row. SetColumns must run before SetRecords, because it
 * creates the row model that SetRecords fills and wires the row change to showCurrentPicture.
 * SetRecords keeps the records themselves, so CurrentRecord and cellClicked hand back every field
 * of a row, not only the shown ones. Each time the focused row changes or the box is reopened, the
 * picture is read from the database by the record's MID.
 */
#include "newrecord/ui/TSheetListPane.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "newrecord/TSheetPickQueries.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"
#include "widgets/TRowTableModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TSheetListPane::TSheetListPane(TModuleContext& context, const QString& viewName, QWidget* parent)
    : QWidget(parent), FContext(context)
{
    FGrid = new TGrid(this);
    FGrid->setObjectName(QStringLiteral("grd_") + viewName);
    FGrid->setViewName(viewName);
    lbl_Count = new QLabel(QStringLiteral("共计：0"), this);
    lbl_Count->setObjectName(QStringLiteral("lbl_Count"));
    grp_StylePic = new QGroupBox(QStringLiteral("款式图"), this);
    grp_StylePic->setObjectName(QStringLiteral("grp_StylePic"));
    grp_StylePic->setCheckable(true);
    grp_StylePic->setChecked(true);
    img_SheetPic = new QLabel(grp_StylePic);
    img_SheetPic->setFixedSize(132, 132);
    img_SheetPic->setAlignment(Qt::AlignCenter);
    auto* pictureLayout = new QVBoxLayout(grp_StylePic);
    pictureLayout->addWidget(img_SheetPic);
    pictureLayout->addStretch(1);

    auto* list = new QVBoxLayout;
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(FGrid, 1);
    list->addWidget(lbl_Count);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(list, 1);
    layout->addWidget(grp_StylePic);

    // Unchecking only hides the label. Row changes made while the box is closed are skipped by
    // showCurrentPicture, so reopening reloads the picture for the row focused now.
    connect(grp_StylePic, &QGroupBox::toggled, this, [this](bool open) {
        img_SheetPic->setVisible(open);
        if (open)
            showCurrentPicture();
    });
    connect(FGrid->tableView(), &QAbstractItemView::doubleClicked, this, &TSheetListPane::recordDoubleClicked);
    connect(FGrid->tableView(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // The view row is mapped through the filter model because sorting or filtering reorders
        // the view, while FRecords stays in model order.
        const int row = FGrid->filterModel()->mapToSource(index).row();
        const TGridColumn* column = FGrid->column(index.column());
        if (row >= 0 && row < FRecords.size() && column)
            emit cellClicked(column->Name, FRecords.at(row));
    });
}

void TSheetListPane::SetColumns(const QList<TGridColumn>& columns)
{
    QStringList captions;
    for (const TGridColumn& c : columns)
        captions << c.Caption;
    delete FModel;
    FModel = new TRowTableModel(captions, this);
    FGrid->setColumns(columns);
    FGrid->setModel(FModel);
    // setModel gives the view a new selection model, so this connection is made again after every
    // SetColumns.
    connect(FGrid->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TSheetListPane::showCurrentPicture);
}

void TSheetListPane::SetRecords(QList<QSqlRecord> records, const TShownValue& shown)
{
    FRecords = std::move(records);
    std::vector<QVariantList> rows;
    rows.reserve(FRecords.size());
    for (const QSqlRecord& record : std::as_const(FRecords)) {
        QVariantList row;
        for (int c = 0; c < FGrid->columnCount(); ++c) {
            const QString field = FGrid->column(c)->Name;
            // A column with no field of that name in the record gets a null value rather than
            // failing.
            const QVariant value = record.contains(field) ? record.value(field) : QVariant();
            row << (shown ? shown(field, value) : value);
        }
        rows.push_back(std::move(row));
    }
    FModel->setRows(std::move(rows));
    // The language text holds "%d" for the count; with 3 records it is replaced by "3".
    lbl_Count->setText(Txt(TTextId::CountTotal).replace(QLatin1String("%d"), QString::number(FRecords.size())));
    // With no rows, no current-row change fires, so the old picture is cleared here. Otherwise
    // focusing row 0 in its first visible column fires currentRowChanged, which loads that
    // record's picture.
    if (FRecords.isEmpty())
        img_SheetPic->clear();
    else
        FGrid->tableView()->setCurrentIndex(FGrid->tableView()->model()->index(0, FGrid->visibleColumns().value(0)));
}

int TSheetListPane::currentSourceRow() const
{
    const QModelIndex current = FGrid->tableView()->currentIndex();
    if (!current.isValid())
        return -1;
    const int row = FGrid->filterModel()->mapToSource(current).row();
    // A focused index that maps outside FRecords counts as no selection, so CurrentRecord returns
    // nothing instead of reading out of range.
    return row >= 0 && row < FRecords.size() ? row : -1;
}

std::optional<QSqlRecord> TSheetListPane::CurrentRecord() const
{
    const int row = currentSourceRow();
    if (row < 0)
        return std::nullopt;
    return FRecords.at(row);
}

void TSheetListPane::showCurrentPicture()
{
    if (!grp_StylePic->isChecked())
        return;
    img_SheetPic->clear();
    const std::optional<QSqlRecord> record = CurrentRecord();
    if (!record)
        return;
    const Result<QByteArray> bytes =
        TSheetPickQueries(FContext.DM().Context()).SheetStylePicture(record->value(QStringLiteral("MID")).toString());
    if (!bytes) {
        FContext.Notices().Error(bytes.message());
        return;
    }
    QPixmap picture;
    // Bytes that do not load as an image leave the label empty without a message.
    if (picture.loadFromData(bytes.value()))
        img_SheetPic->setPixmap(picture.scaled(img_SheetPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
