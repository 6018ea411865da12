#pragma once

#include "db/SqlCondition.h"
#include "lists/TListSource.h"

#include <QList>
#include <QStringList>

// What the process-sheet list reads: the sheets of KmTemplete with the key, name and
// state of their newest product picture, spec drawing and work-up drawing (one row per
// sheet, no picture contents), and the clauses of its four condition labels.
namespace TTemplateList {

// The kept columns, in grid order: the sheet's columns, then the picture and drawing
// columns and the two link columns.
const QStringList& Columns();
// The columns a card may show (the states and header fields), in card-row order; the
// position in this list is the row's tag.
const QStringList& CardColumns();

// `pictureTable`: KmPicture of the picture database as named on the data connection.
TListSource Source(const QString& pictureTable);

// "工艺状态": the ticked values of 0, 1, 2; none or all three restrict nothing.
SqlCondition TechnicsState(const TListSource& source, const QList<int>& ticked);
// "订单状态": exactly one of 1, 0 ticked, else nothing.
SqlCondition OrderState(const TListSource& source, const QList<int>& ticked);
// "备料状态": like the process state, values 2, 1, 0.
SqlCondition MatState(const TListSource& source, const QList<int>& ticked);
// "排期状态": exactly one of scheduled / not scheduled.
SqlCondition ScheduleState(const TListSource& source, bool scheduled, bool unscheduled);

} // namespace TTemplateList
