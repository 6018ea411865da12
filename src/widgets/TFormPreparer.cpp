/*
 * Walks a form's or frame's object tree once it has been built. It replaces captions with texts
 * from a language file named after the owner's class, paints tree, list and toolbar widgets with
 * the theme colours, and gives each grid translated captions and its saved layout. When the owner
 * is in one of two name lists, it hands each tagged non-widget child to the BindQuery callback.
 * Each prepared owner is marked with a dynamic property. An enclosing owner's walk therefore skips
 * a nested frame, but only if that frame's own hook ran before the outer one.
 */
#include "widgets/TFormPreparer.h"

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
// The dynamic property set on each owner once it is prepared. An outer walk skips any child that
// carries it, together with everything beneath that child.
const char* const kPreparedOwner = "pelmoraPreparedOwner";

// Object names of the forms whose queries are bound. bindsQueriesOf also matches these names as
// class names that begin with a T.
const QStringList& boundForms()
{
    static const QStringList names = {"PublicFrm",
                                      "BindFrm",
                                      "SizeFrm",
                                      "AssociatedFileFrm",
                                      "SizeTemplateFrm",
                                      "DownloadPatternFilesFrm",
                                      "NewTaskFrm",
                                      "FileHistoryVersionFrm",
                                      "AccessoryFrm",
                                      "OutputPrintRecordFrm",
                                      "InitFrm",
                                      "SewingProjectTemplateFrm",
                                      "CADTemplatesFrm",
                                      "SubMaterialFrm",
                                      "SubSizeFrm",
                                      "BasicColorFrm",
                                      "NormalDataFrm",
                                      "TemplateOrderFrm",
                                      "TemplateInfoFrm",
                                      "TemplateInfoFrm_WorkupGuide",
                                      "TemplateInfoFrm_TemplatePics",
                                      "TemplateInfoFrm_ColorAndSize",
                                      "TemplateInfoFrm_CuttingTable",
                                      "TemplateInfoFrm_Size",
                                      "TemplateInfoFrm_Material",
                                      "TemplateInfoFrm_Other",
                                      "TemplateInfoFrm_SewingProject",
                                      "TemplateInfoFrm_ReferencePics",
                                      "DesignFrm_BOM",
                                      "DesignFrm_Info"};
    return names;
}

// Class names of the frames whose queries are bound, compared without regard to case.
const QStringList& boundFrames()
{
    static const QStringList names = {"TFrame_Setup",         "TFrame_UserManage",    "TSimpleFrm",
                                      "TSimpleFrm_Design",    "TSimpleFrm_Sample",    "TSimpleFrm_Plate",
                                      "TSimpleFrm_Template",  "TFourGridsFrm",        "TFourGridsFrm_CAD",
                                      "TFourGridsFrm_Design", "TFrame_CADTaskSelect", "TReportManager"};
    return names;
}

// The background goes to both Base and Window. The three text roles change only when the text flag
// is set.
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

class TPreparation
{
public:
    // The language file is chosen by the owner's class name. Whether this owner binds its queries
    // is decided once, here, for the whole walk.
    TPreparation(QWidget* owner, bool isForm)
        : FOwner(owner), FIsForm(isForm), FFile(QString::fromLatin1(owner->metaObject()->className())),
          FBind(TFormPreparer::bindsQueriesOf(owner, isForm))
    {
    }

    void run()
    {
        if (FIsForm) {
            const QString cls = QString::fromLatin1(FOwner->metaObject()->className());
            // Looks up the window caption in section FormCaption, keyed by the class name, and
            // passes the current title along.
            FOwner->setWindowTitle(FFile.text(QStringLiteral("FormCaption"), cls, FOwner->windowTitle()));
        }
        visitChildren(FOwner);
        // Set only after this owner's own walk, so only the later walks of enclosing owners see
        // the mark.
        FOwner->setProperty(kPreparedOwner, true);
    }

private:
    QString text(const QString& key, const QString& current)
    {
        return FFile.text(QStringLiteral("ConTrol"), key, current);
    }

    void visitChildren(QObject* parent)
    {
        for (QObject* child : parent->children()) {
            // A nested frame prepared itself with its own language file.
            if (child->property(kPreparedOwner).toBool())
                continue;
            const QString name = child->objectName();
            // Unnamed objects and Qt's internal "qt_" children get no treatment of their own, but
            // their children are still visited.
            const bool named = !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
            if (named && treat(child, name))
                continue; // a composite widget: its inside is its own business
            visitChildren(child);
        }
    }

    // Returns true when the children of `object` must not be visited.
    bool treat(QObject* object, const QString& name)
    {
        const TFormPreparer::TSettings& settings = TFormPreparer::settings();
        // Column captions are keyed by column Name, and band captions by view name plus "_Band"
        // plus the tag. For example, band 2 of view "GridTableView" is keyed
        // "GridTableView_Band2".
        if (auto* grid = qobject_cast<TGrid*>(object)) {
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setColumnCaption(c, text(grid->column(c)->Name, grid->columnCaption(c)));
            for (const TGridBand& band : grid->bands())
                grid->setBandCaption(band.Tag,
                                     text(grid->viewName() + QStringLiteral("_Band%1").arg(band.Tag), band.Caption));
            // Passes the owner's object name as the layout owner and the user code as the layout
            // folder, then applies any layout saved there.
            grid->setLayoutOwner(FOwner->objectName(), settings.UserCode);
            grid->restoreLayout();
            return true;
        }
        // Composite widgets are left whole: neither they nor their children receive texts or
        // colours here.
        if (qobject_cast<TTileControl*>(object) || qobject_cast<TPopupEdit*>(object))
            return true;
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
        // Each tab is keyed by the object name of its page, and pages without a name keep their
        // text. Because false is returned, the pages' own children are visited afterwards.
        if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (const QString page = tabs->widget(i)->objectName(); !page.isEmpty())
                    tabs->setTabText(i, text(page, tabs->tabText(i)));
            return false;
        }
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, FFile.nonEmptyText(QStringLiteral("ConTrol"),
                                                         name + QStringLiteral("Items%1").arg(i), combo->itemText(i)));
            return true;
        }
        // Tree and list views, TCheckTree among them, get the theme colours only; their items are
        // not translated and their children are not visited.
        if (qobject_cast<QTreeView*>(object) || qobject_cast<QListWidget*>(object)) {
            paintWith(static_cast<QWidget*>(object), settings.Colors, true);
            return true;
        }
        if (auto* bar = qobject_cast<QToolBar*>(object)) {
            paintWith(bar, settings.Colors, true);
            return false;
        }
        // Reached only by a named object that matched none of the cases above. Binding also needs
        // this owner to bind its queries and the callback to be set.
        if (!object->isWidgetType() && FBind && settings.BindQuery) {
            const QVariant tag = object->property("tag");
            if (tag.isValid())
                settings.BindQuery(object, tag.toInt());
        }
        return false;
    }

    QWidget* FOwner;
    bool FIsForm;
    TLanguageFile FFile;
    bool FBind;
};
} // namespace

// One settings object for the whole program, created on first use. Its values are read during each
// preparation, so later changes affect only owners prepared afterwards.
TFormPreparer::TSettings& TFormPreparer::settings()
{
    static TSettings s;
    return s;
}

// Frames match by class name alone. A form matches by object name first, then by class name minus
// its first letter, provided that letter is a T. For example, class "TBindFrm" matches "BindFrm",
// and "TSubSizeFrm" never matches by class. "TemplateInfoFrm" strips to "emplateInfoFrm", so it
// matches only by its object name.
bool TFormPreparer::bindsQueriesOf(const QWidget* owner, bool isForm)
{
    const QString cls = QString::fromLatin1(owner->metaObject()->className());
    if (!isForm)
        return boundFrames().contains(cls, Qt::CaseInsensitive);
    const QString name = owner->objectName();
    if (boundForms().contains(name, Qt::CaseInsensitive))
        return true;
    // By class: the same names with "T" in front, except the two sub-forms.
    if (!cls.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
        return false;
    const QString bare = cls.mid(1);
    return bare.compare(QLatin1String("SubMaterialFrm"), Qt::CaseInsensitive) != 0 &&
           bare.compare(QLatin1String("SubSizeFrm"), Qt::CaseInsensitive) != 0 &&
           boundForms().contains(bare, Qt::CaseInsensitive);
}

void CreateFormEvent(QWidget* form)
{
    // A temporary preparation runs at once; nothing from it is kept after the call.
    TPreparation(form, true).run();
}

void CreateFrameEvent(QWidget* frame)
{
    TPreparation(frame, false).run();
}
