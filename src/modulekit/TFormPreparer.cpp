/*
 * Runs the preparation pass over a form or frame once its children are built. It translates
 * captions from a language file named after the owner's class, restores grid layouts from the
 * user's layout folder, and paints trees, lists and toolbars in the theme colours. TPreparationRun
 * walks the object tree depth first and hands each named child to treat, which decides whether
 * that child's own children are skipped. An owner marks itself as prepared when the pass ends, so
 * a nested frame prepared earlier is skipped when its parent runs. The form and frame hooks use
 * the shared settings in Current, while module frames and dialogs pass settings built from their
 * context.
 */
#include "modulekit/TPreparation.h"

#include "base/AppPaths.h"
#include "lang/TLanguageFile.h"
#include "widgets/TCheckTree.h"
#include "widgets/TGrid.h"
#include "widgets/TPopupEdit.h"
#include "widgets/TTileControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

namespace {
const char* const kPreparedOwner = "pelmoraPreparedOwner";

// Base and Window always get the background colour. The three text roles are changed only when
// text is true.
void paintWith(QWidget* widget, const TThemeColors& colors, bool text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colors.BackgroundColor);
    palette.setColor(QPalette::Window, colors.BackgroundColor);
    if (text) {
        palette.setColor(QPalette::Text, colors.TextColor);
        palette.setColor(QPalette::WindowText, colors.TextColor);
        palette.setColor(QPalette::ButtonText, colors.TextColor);
    }
    widget->setPalette(palette);
}

class TPreparationRun
{
public:
    // The language file is opened by the owner's class name. The settings are held by reference,
    // which holds only while the run lives inside a single Prepare call.
    TPreparationRun(QWidget* owner, bool isForm, const TPreparation& preparation)
        : FOwner(owner), FIsForm(isForm), FSettings(preparation),
          FFile(QString::fromLatin1(owner->metaObject()->className()))
    {
    }

    void run()
    {
        // Only forms take their window title from the FormCaption section, keyed by class name,
        // with the current title passed in.
        if (FIsForm) {
            const QString cls = QString::fromLatin1(FOwner->metaObject()->className());
            FOwner->setWindowTitle(FFile.text(QStringLiteral("FormCaption"), cls, FOwner->windowTitle()));
        }
        visitChildren(FOwner);
        // The mark is set after the walk, so it affects only later passes run by enclosing owners.
        FOwner->setProperty(kPreparedOwner, true);
    }

private:
    QString text(const QString& key, const QString& current)
    {
        // Every control text is looked up in the ConTrol section under the given key, with the
        // control's current text passed along.
        return FFile.text(QStringLiteral("ConTrol"), key, current);
    }

    void visitChildren(QObject* parent)
    {
        for (QObject* child : parent->children()) {
            // A nested frame prepared itself with its own language file.
            if (child->property(kPreparedOwner).toBool())
                continue;
            const QString name = child->objectName();
            // Unnamed objects and Qt's internal qt_ children are not treated, but their children
            // are still visited.
            const bool named = !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
            if (named && treat(child, name))
                continue; // a composite widget: its inside is its own business
            visitChildren(child);
        }
    }

    // Returns true when the children of `object` must not be visited.
    bool treat(QObject* object, const QString& name)
    {
        const TPreparation& settings = FSettings;
        // Column captions are keyed by the column's Name. Band captions use the view name, then
        // _Band, then the tag; for example, view "vw" with tag 2 gives "vw_Band2". The layout is
        // then restored under the owner's object name from the user's folder.
        if (auto* grid = qobject_cast<TGrid*>(object)) {
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setColumnCaption(c, text(grid->column(c)->Name, grid->columnCaption(c)));
            for (const TGridBand& band : grid->bands())
                grid->setBandCaption(band.Tag,
                                     text(grid->viewName() + QStringLiteral("_Band%1").arg(band.Tag), band.Caption));
            grid->setLayoutOwner(FOwner->objectName(), settings.LayoutFolder);
            grid->restoreLayout();
            return true;
        }
        // Tile controls and popup edits are neither translated nor entered.
        if (qobject_cast<TTileControl*>(object) || qobject_cast<TPopupEdit*>(object))
            return true;
        // Separators keep their text. Returning false still lets the walk visit the action's
        // children.
        if (auto* action = qobject_cast<QAction*>(object)) {
            if (!action->isSeparator())
                action->setText(text(name, action->text()));
            return false;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            button->setText(text(name, button->text()));
            return false;
        }
        if (auto* label = qobject_cast<QLabel*>(object)) {
            label->setText(text(name, label->text()));
            return false;
        }
        if (auto* box = qobject_cast<QGroupBox*>(object)) {
            box->setTitle(text(name, box->title()));
            return false;
        }
        if (auto* dock = qobject_cast<QDockWidget*>(object)) {
            dock->setWindowTitle(text(name, dock->windowTitle()));
            return false;
        }
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            menu->setTitle(text(name, menu->title()));
            return false;
        }
        // Tab texts are keyed by the page widget's object name, and unnamed pages keep their text.
        // Returning false lets the walk go on into the pages.
        if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (const QString page = tabs->widget(i)->objectName(); !page.isEmpty())
                    tabs->setTabText(i, text(page, tabs->tabText(i)));
            return false;
        }
        // Each item is keyed by the combo's name plus Items plus its index; for example, item 0 of
        // cb_Kind becomes "cb_KindItems0". Only items present at this moment are rewritten.
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, FFile.nonEmptyText(QStringLiteral("ConTrol"),
                                                         name + QStringLiteral("Items%1").arg(i), combo->itemText(i)));
            return true;
        }
        // Trees and list widgets get theme colours for background and text, and their inner
        // children are skipped.
        if (qobject_cast<QTreeView*>(object) || qobject_cast<QListWidget*>(object)) {
            paintWith(static_cast<QWidget*>(object), settings.Colors, true);
            return true;
        }
        // Toolbars are painted, but their buttons are still visited and translated.
        if (auto* bar = qobject_cast<QToolBar*>(object)) {
            paintWith(bar, settings.Colors, true);
            return false;
        }
        return false;
    }

    QWidget* FOwner;
    bool FIsForm;
    const TPreparation& FSettings;
    TLanguageFile FFile;
};
} // namespace

TPreparation TPreparation::For(bool blackTheme, const QString& userCode)
{
    TPreparation preparation;
    preparation.Colors = TThemeColors::forTheme(blackTheme);
    // If the user's layout folder cannot be resolved, LayoutFolder keeps its default value.
    if (const Result<QString> folder = AppPaths::userLayoutDir(userCode); folder.ok())
        preparation.LayoutFolder = folder.value();
    return preparation;
}

void TFormPreparer::Prepare(QWidget* owner, bool isForm, const TPreparation& preparation)
{
    TPreparationRun(owner, isForm, preparation).run();
}

// A single function-local instance serves the whole program; TAppTheme::Apply writes its colours.
TPreparation& TFormPreparer::Current()
{
    static TPreparation current;
    return current;
}

// The creation hooks use the shared settings; passing true here makes the form's title translated
// as well.
void CreateFormEvent(QWidget* form)
{
    TFormPreparer::Prepare(form, true, TFormPreparer::Current());
}

void CreateFrameEvent(QWidget* frame)
{
    TFormPreparer::Prepare(frame, false, TFormPreparer::Current());
}
