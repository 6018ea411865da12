/*
 * Keeps a floating list of picked files, each keyed by its MID. AddFile appends a row, numbers it
 * and shows the panel. Each row's ✕ button removes that row and renumbers the rest. Confirm passes
 * the keys, joined with commas, to the opener set by SetOpener and then empties the panel. Cancel
 * and closing the panel empty it too, and FTag tracks whether anything is listed.
 */
#include "shell/TSelectedFilesPanel.h"

#include "lang/Texts.h"
#include "core/users/ui/TTableHeaders.h"
#include "widgets/Notices.h"
#include "modulekit/TPreparation.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TSelectedFilesPanel::TSelectedFilesPanel(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("dp_OrlanCADFilesSelected"));
    setWindowTitle(QStringLiteral("已选打版文件"));
    // The panel starts floating, and with no allowed dock areas it can never be docked into the
    // main window.
    setFloating(true);
    setAllowedAreas(Qt::NoDockWidgetArea);
    auto* body = new QWidget(this);
    FGrid = new QTableWidget(0, 4, body);
    FGrid->setObjectName(QStringLiteral("grd_Selected"));
    FGrid->setHorizontalHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("MID"), QStringLiteral("文件名"), QString()});
    // Column 1 holds the MID key, which Keys reads back, so it stays hidden. Column 0 is filled
    // only by renumber, and column 3 holds the remove button.
    FGrid->setColumnHidden(1, true);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* btn_OK = new QPushButton(QStringLiteral("确 定(&O)"), body);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    auto* btn_Cancel = new QPushButton(QStringLiteral("取 消(&C)"), body);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(FGrid, 1);
    layout->addLayout(buttons);
    setWidget(body);
    resize(420, 320);
    connect(btn_OK, &QPushButton::clicked, this, &TSelectedFilesPanel::Confirm);
    connect(btn_Cancel, &QPushButton::clicked, this, &TSelectedFilesPanel::Clear);
    CreateFrameEvent(this);
    TTableHeaders::Apply(FGrid, QStringLiteral("TSelectedFilesPanel"), {"col_No", "col_MID", "col_FileName"});
    hide();
}

QStringList TSelectedFilesPanel::Keys() const
{
    QStringList keys;
    for (int row = 0; row < FGrid->rowCount(); ++row)
        keys << FGrid->item(row, 1)->text();
    return keys;
}

bool TSelectedFilesPanel::AddFile(const QString& mid, const QString& fileName)
{
    // Duplicates are found by a linear scan of the hidden key column, so the same MID cannot be
    // listed twice.
    if (Keys().contains(mid)) {
        ShowWarningNotice(Txt(TTextId::FileAlreadySelected));
        return false;
    }
    const int row = FGrid->rowCount();
    FGrid->insertRow(row);
    FGrid->setItem(row, 0, new QTableWidgetItem);
    FGrid->setItem(row, 1, new QTableWidgetItem(mid));
    FGrid->setItem(row, 2, new QTableWidgetItem(fileName));
    auto* remove = new QToolButton(FGrid);
    remove->setText(QStringLiteral("✕"));
    remove->setAutoRaise(true);
    // Earlier removals shift row indices, so the button finds its own row by matching its cell
    // widget rather than by the row it was created in.
    connect(remove, &QToolButton::clicked, this, [this, remove] {
        for (int r = 0; r < FGrid->rowCount(); ++r)
            if (FGrid->cellWidget(r, 3) == remove) {
                FGrid->removeRow(r);
                break;
            }
        renumber();
    });
    FGrid->setCellWidget(row, 3, remove);
    renumber();
    // FTag goes to 1 with the first added file and back to 0 only through Clear or closeEvent.
    FTag = 1;
    show();
    return true;
}

void TSelectedFilesPanel::renumber()
{
    for (int row = 0; row < FGrid->rowCount(); ++row)
        FGrid->item(row, 0)->setText(QString::number(row + 1));
}

bool TSelectedFilesPanel::Confirm()
{
    // With no rows the opener is not called and the panel stays open, showing a warning.
    if (FGrid->rowCount() == 0) {
        ShowWarningNotice(Txt(TTextId::NoPatternFileChosen));
        return false;
    }
    // For example, keys "a" and "b" become "a,b". If no opener was set the selection is simply
    // discarded.
    const QString mids = Keys().join(QLatin1Char(','));
    if (FOpen)
        FOpen(mids);
    Clear();
    return true;
}

void TSelectedFilesPanel::Clear()
{
    // Setting the row count to 0 deletes all items and their remove buttons along with them.
    FGrid->setRowCount(0);
    FTag = 0;
    hide();
}

void TSelectedFilesPanel::closeEvent(QCloseEvent* event)
{
    // Closing empties the list the way Clear does. The base closeEvent then hides the dock.
    FGrid->setRowCount(0);
    FTag = 0;
    QDockWidget::closeEvent(event);
}
