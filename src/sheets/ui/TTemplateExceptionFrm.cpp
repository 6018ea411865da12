/*
 * Shows anomaly records as a read-only, six-column table in a dialog. SetRecords replaces the rows
 * with one line per record, formatting the serial number, the type caption from TypeCaption and
 * the make date. The column captions come from SheetOperationTexts.
 */
#include "sheets/ui/TTemplateExceptionFrm.h"

#include "lang/Texts.h"
#include "sheets/ui/SheetOperationTexts.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TTemplateExceptionFrm::TTemplateExceptionFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    using namespace SheetOperationTexts;
    setObjectName(QStringLiteral("TemplateExceptionFrm"));
    setWindowTitle(QStringLiteral("异样记录"));
    grd_Exception = new QTableWidget(this);
    grd_Exception->setObjectName(QStringLiteral("grd_Exception"));
    grd_Exception->setColumnCount(6);
    grd_Exception->setHorizontalHeaderLabels({FormText(ColSerialNo), FormText(ColOperator), FormText(ColDesc),
                                              FormText(ColType), FormText(ColMaker), FormText(ColMakeDate)});
    grd_Exception->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Exception->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Exception->verticalHeader()->hide();
    // Column 2 holds the description and takes up the width the other columns leave.
    grd_Exception->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grd_Exception);
    resize(720, 360);
    Prepare();
}

QString TTemplateExceptionFrm::TypeCaption(TExceptionType type)
{
    using namespace SheetOperationTexts;
    // Indexed by the enum's integer value, so the order here must match the order in which
    // TExceptionType declares its values.
    static const TFormText* const captions[] = {&TypeCAD,  &TypeGrading, &TypeMat,     &TypeCloth,
                                                &TypeSize, &TypeProcess, &TypeTemplate};
    return FormText(*captions[static_cast<int>(type)]);
}

void TTemplateExceptionFrm::SetRecords(const QList<TAnomalyRecord>& records)
{
    // setRowCount sizes the table to the list, dropping rows beyond the new count, and setItem
    // then replaces each cell.
    grd_Exception->setRowCount(int(records.size()));
    for (int row = 0; row < records.size(); ++row) {
        const TAnomalyRecord& r = records.at(row);
        // A record without a type gets an empty type cell.
        const QStringList cells = {QString::number(r.SerialNo),
                                   r.Operator,
                                   r.Desc,
                                   r.Type ? TypeCaption(*r.Type) : QString(),
                                   r.Maker,
                                   r.MakeDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
        for (int column = 0; column < cells.size(); ++column)
            grd_Exception->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    // Each row is sized to its text, so longer descriptions are not cut off.
    grd_Exception->resizeRowsToContents();
}
