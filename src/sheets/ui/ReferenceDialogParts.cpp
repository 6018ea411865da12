/*
 * Small builders for the reference-data dialogs: named actions, labels, edits and buttons, the
 * shown text of a basic-data tile, row mapping for grids, the deletion question, and a set of five
 * edit actions. The grid helpers translate between the view's filtered indexes and the source
 * model's rows. Callers can therefore keep track of source rows only.
 */
#include "sheets/ui/ReferenceDialogParts.h"

#include "lang/Texts.h"
#include "shell/TWorkspaceTiles.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

QAction* NamedAction(QObject* parent, const char* name, const QString& text)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QString BasicDataTileText(QWidget* page, const QString& key)
{
    // The page's own tile wins, since its text may be translated. With a null page or no such
    // tile, the built-in captions are searched. An unknown key gives an empty string.
    if (auto* tile = page ? page->findChild<QAbstractButton*>(key) : nullptr)
        return tile->text();
    for (const TBasicDataItem& item : TWorkspaceTiles::BasicDataItems())
        if (item.Key() == key)
            return item.Caption;
    return {};
}

int CurrentSourceRow(const TGrid* grid)
{
    const QModelIndex current = grid->tableView()->currentIndex();
    // The view's index belongs to the filter model and is mapped back to the source. With no
    // current index the result is -1.
    return current.isValid() ? grid->filterModel()->mapToSource(current).row() : -1;
}

void SetCurrentSourceRow(TGrid* grid, int row)
{
    QAbstractItemModel* source = grid->sourceModel();
    // A missing model or a row outside 0..rowCount-1 is ignored, and the selection stays as it
    // was.
    if (!source || row < 0 || row >= source->rowCount())
        return;
    // The first visible column, so that the view does not scroll sideways.
    const QList<int> visible = grid->visibleColumns();
    const QModelIndex index =
        grid->filterModel()->mapFromSource(source->index(row, visible.isEmpty() ? 0 : visible.first()));
    // A row the filter hides maps to an invalid index, so nothing changes.
    if (index.isValid())
        grid->tableView()->setCurrentIndex(index);
}

bool ConfirmDeletion(QWidget* parent)
{
    // Any answer other than Yes returns false.
    return UserDialogs().question(parent, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                                  QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
}

TEditCommands TEditCommands::Make(QObject* parent, const char* prefix)
{
    // Joins the prefix and the command name: for example, prefix "sp" gives "spNew". The temporary
    // byte array lives until NamedAction returns.
    const auto name = [prefix](const char* command) { return QByteArray(prefix) + command; };
    TEditCommands c;
    c.New = NamedAction(parent, name("New").constData(), QStringLiteral("新 增"));
    c.Edit = NamedAction(parent, name("Edit").constData(), QStringLiteral("编 辑"));
    c.Delete = NamedAction(parent, name("Delete").constData(), QStringLiteral("删 除"));
    c.Save = NamedAction(parent, name("Save").constData(), QStringLiteral("保 存"));
    c.Cancel = NamedAction(parent, name("Cancel").constData(), QStringLiteral("取 消"));
    return c;
}

void TEditCommands::SetEditing(bool editing) const
{
    // The two groups are set to opposite states, so after this call exactly one group is enabled.
    New->setEnabled(!editing);
    Edit->setEnabled(!editing);
    Delete->setEnabled(!editing);
    Save->setEnabled(editing);
    Cancel->setEnabled(editing);
}
