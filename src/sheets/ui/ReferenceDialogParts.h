#pragma once

#include "sheets/NewRowKey.h"

#include <QList>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class TGrid;

// Pieces the reference-data dialogs share. Controls carry their name, the key of their
// text in the dialog's language file.
QAction* NamedAction(QObject* parent, const char* name, const QString& text);
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* NamedEdit(QWidget* parent, const char* name);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text);

// The text of a basic-data tile as the page shows it (its language file may translate it),
// else its built-in caption.
QString BasicDataTileText(QWidget* page, const QString& key);

// The row of the grid's source model that is current (-1: none), and making a source row
// current (nothing for a row the filter hides or that does not exist).
int CurrentSourceRow(const TGrid* grid);
void SetCurrentSourceRow(TGrid* grid, int row);

// The deletion question (a line break, then "您确定要执行删除操作吗？") with Yes and
// Cancel; true on Yes.
bool ConfirmDeletion(QWidget* parent);

// The browse/edit commands of a list: "新 增", "编 辑", "删 除", "保 存", "取 消".
struct TEditCommands
{
    QAction* New = nullptr;
    QAction* Edit = nullptr;
    QAction* Delete = nullptr;
    QAction* Save = nullptr;
    QAction* Cancel = nullptr;

    // Named `prefix` + "New", "Edit", "Delete", "Save", "Cancel".
    static TEditCommands Make(QObject* parent, const char* prefix);
    QList<QAction*> All() const { return {New, Edit, Delete, Save, Cancel}; }
    // Browsing offers new, edit and delete; editing offers save and cancel.
    void SetEditing(bool editing) const;
};
