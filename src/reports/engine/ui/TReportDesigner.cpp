/*
 * Runs the report designer dialog, in which every edit goes through applyChange, which stores the
 * whole template as bytes before and after the edit and pushes the pair as a TSnapshotCommand on
 * the undo stack. Undo and redo load those bytes back into the report and call reloadFromModel,
 * which points the canvas at the first page again and selects the old selection by object name.
 * The canvas, the property panel and the field tree report edits through signals and the designer
 * turns them into these steps. The views are rebuilt on a zero-delay timer, and the window title
 * follows the stack's clean state.
 */
#include "reports/engine/ui/TReportDesigner.h"

#include "lang/Texts.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportBand.h"
#include "reports/engine/TReportDataset.h"
#include "reports/engine/TReportEngine.h"
#include "reports/engine/TReportLine.h"
#include "reports/engine/TReportMemo.h"
#include "reports/engine/TReportPage.h"
#include "reports/engine/TReportPicture.h"
#include "reports/engine/ui/ReportUiTexts.h"
#include "reports/engine/ui/TDesignerCanvas.h"
#include "reports/engine/ui/TPropertyPanel.h"
#include "reports/engine/ui/TReportPreview.h"
#include "widgets/IUserDialogs.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

// One undo step: the template before and after the change. The report is
// small, so whole snapshots keep undo simple and exact.
class TSnapshotCommand : public QUndoCommand
{
public:
    // Keeps a reference to the designer, so the command must not be used after the designer is
    // gone; the stack is a child of the designer.
    TSnapshotCommand(TReportDesigner& designer, QByteArray before, QByteArray after, const QString& text)
        : QUndoCommand(text), FDesigner(designer), FBefore(std::move(before)), FAfter(std::move(after))
    {
    }
    void undo() override { restore(FBefore); }
    // QUndoStack::push calls redo() at once, so the first call is skipped: the edit was already
    // made and reloading would replace the live objects for no reason.
    void redo() override
    {
        // The change is already applied when the command is pushed.
        if (std::exchange(FFirst, false))
            return;
        restore(FAfter);
    }

private:
    // Replaces the whole report with the stored bytes and then rebuilds the canvas and selection,
    // since objects held by the views may no longer belong to the report.
    void restore(const QByteArray& bytes)
    {
        FDesigner.FReport.loadFromBytes(bytes);
        FDesigner.reloadFromModel();
    }
    TReportDesigner& FDesigner;
    QByteArray FBefore;
    QByteArray FAfter;
    bool FFirst = true;
};

namespace {

using BandType = TReportBand::BandType;

// Gives the band types offered in the Add band menu, in menu order, each with its label text. The
// list is built once and shared.
const QList<QPair<BandType, const TFormText*>>& bandKinds()
{
    static const QList<QPair<BandType, const TFormText*>> kinds{
        {BandType::ReportTitle, &ReportUiTexts::BandReportTitle},
        {BandType::PageHeader, &ReportUiTexts::BandPageHeader},
        {BandType::ColumnHeader, &ReportUiTexts::BandColumnHeader},
        {BandType::Header, &ReportUiTexts::BandHeader},
        {BandType::GroupHeader, &ReportUiTexts::BandGroupHeader},
        {BandType::MasterData, &ReportUiTexts::BandMasterData},
        {BandType::DetailData, &ReportUiTexts::BandDetailData},
        {BandType::GroupFooter, &ReportUiTexts::BandGroupFooter},
        {BandType::Footer, &ReportUiTexts::BandFooter},
        {BandType::ReportSummary, &ReportUiTexts::BandReportSummary},
        {BandType::PageFooter, &ReportUiTexts::BandPageFooter},
    };
    return kinds;
}

// Where a new band of `type` goes when no band is selected: in the usual order.
int insertionIndex(const TReportPage& page, BandType type)
{
    // Returns the position just before the first band that should follow the new one, or the end
    // of the page when there is none.
    int index = 0;
    for (const TReportBand* band : page.bands()) {
        // The comparison uses the enum's numeric order. A type below Header goes before any band
        // of a higher value. Header and later types only go before a higher-valued ReportSummary
        // or PageFooter, so otherwise they are appended after the existing body bands.
        if (int(band->type()) > int(type) && (band->type() == BandType::ReportSummary ||
                                              band->type() == BandType::PageFooter || type < BandType::Header))
            return index;
        ++index;
    }
    return index;
}

} // namespace

TReportDesigner::TReportDesigner(TReport& report, QWidget* parent) : QDialog(parent), FReport(report)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    FUndo = new QUndoStack(this);
    // The canvas and property panel need a page, so an empty report gets one before anything else
    // reads pages().first().
    if (FReport.pages().isEmpty())
        FReport.insertPage(new TReportPage);

    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* saveAction = toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                             FormText(ReportUiTexts::Save), this, [this] { save(); });
    saveAction->setShortcut(QKeySequence::Save);
    QAction* undo = FUndo->createUndoAction(this, FormText(ReportUiTexts::Undo));
    undo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = FUndo->createRedoAction(this, FormText(ReportUiTexts::Redo));
    redo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    redo->setShortcut(QKeySequence::Redo);
    toolbar->addAction(undo);
    toolbar->addAction(redo);
    QAction* previewAction = toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                FormText(ReportUiTexts::Preview), this, &TReportDesigner::preview);
    previewAction->setShortcut(Qt::Key_F5);
    toolbar->addSeparator();

    auto* bandMenu = new QMenu(this);
    // Each menu entry captures its band type and adds that kind of band through addBand, which
    // makes it one undo step.
    for (const auto& [type, label] : bandKinds())
        bandMenu->addAction(FormText(*label), this, [this, type] { addBand(int(type)); });
    auto* bandButton = new QToolButton(toolbar);
    bandButton->setText(FormText(ReportUiTexts::AddBand));
    bandButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    bandButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bandButton->setMenu(bandMenu);
    toolbar->addWidget(bandButton);
    toolbar->addAction(FormText(ReportUiTexts::AddText), this, [this] { addObject(QStringLiteral("Memo")); });
    toolbar->addAction(FormText(ReportUiTexts::AddPicture), this, [this] { addObject(QStringLiteral("Picture")); });
    toolbar->addAction(FormText(ReportUiTexts::AddLine), this, [this] { addObject(QStringLiteral("Line")); });
    QAction* remove = toolbar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), FormText(ReportUiTexts::Delete),
                                         this, &TReportDesigner::deleteSelected);
    remove->setShortcut(QKeySequence::Delete);

    FFields = new QTreeWidget;
    FFields->setHeaderLabel(FormText(ReportUiTexts::Fields));
    FFields->setToolTip(FormText(ReportUiTexts::FieldsHint));
    connect(FFields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only column items have a parent, so a double click on a dataset's own row adds nothing.
        if (item->parent())
            addField(item->parent()->text(0), item->text(0));
    });

    FCanvas = new TDesignerCanvas;
    auto* scroll = new QScrollArea;
    scroll->setWidget(FCanvas);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: #e3e6ea; border: none; }"));

    FProperties = new TPropertyPanel;
    // The panel gets the dataset names once, when the designer is built.
    FProperties->setDatasetNames(FReport.datasets().names());
    auto* propertyScroll = new QScrollArea;
    propertyScroll->setWidget(FProperties);
    propertyScroll->setWidgetResizable(true);
    propertyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    propertyScroll->setMinimumWidth(300);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(FFields);
    splitter->addWidget(scroll);
    splitter->addWidget(propertyScroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 860, 340});

    FStatus = new QLabel;
    FStatus->setContentsMargins(8, 2, 8, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter, 1);
    layout->addWidget(FStatus);

    connect(FCanvas, &TDesignerCanvas::selectionChanged, this,
            [this](QObject* object) { FProperties->setObject(object ? object : FCanvas->page()); });
    connect(FCanvas, &TDesignerCanvas::geometryEdited, this, &TReportDesigner::setGeometry);
    connect(FProperties, &TPropertyPanel::propertyEdited, this, &TReportDesigner::setProperty);
    // The title's " *" mark follows the stack's clean state, so undoing back to the last save
    // clears it.
    connect(FUndo, &QUndoStack::cleanChanged, this, &TReportDesigner::updateTitle);

    fillFieldList();
    FCanvas->setPage(FReport.pages().first());
    FProperties->setObject(FCanvas->page());
    updateTitle();
}

TReportDesigner::~TReportDesigner() = default;

void TReportDesigner::updateTitle()
{
    // An empty title shows the placeholder text; the asterisk comes from isModified().
    const QString name = FReport.title().isEmpty() ? FormText(ReportUiTexts::UntitledReport) : FReport.title();
    setWindowTitle(FormText(ReportUiTexts::Title).arg(name, isModified() ? QStringLiteral(" *") : QString()));
}

void TReportDesigner::fillFieldList()
{
    FFields->clear();
    for (const QString& name : FReport.datasets().names()) {
        auto* item = new QTreeWidgetItem(FFields, {name});
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        // A name with no dataset behind it still shows as a folder, but with no columns under it.
        if (const auto dataset = FReport.datasets().dataset(name)) {
            for (const QString& column : dataset->columns())
                new QTreeWidgetItem(item, {column});
        }
    }
    FFields->expandAll();
}

bool TReportDesigner::isModified() const
{
    return !FUndo->isClean();
}

bool TReportDesigner::save()
{
    // With no hook set this counts as a failed save. The stack is marked clean only when the hook
    // returns true, so a refused save leaves the report modified.
    const bool saved = FSaveHook && FSaveHook(FReport.saveToBytes());
    if (saved)
        FUndo->setClean();
    FStatus->setText(saved ? FormText(ReportUiTexts::Saved) : FormText(ReportUiTexts::SaveFailed));
    updateTitle();
    return saved;
}

void TReportDesigner::done(int result)
{
    // Covers every way the dialog closes through done(), including accept and reject.
    if (isModified()) {
        const auto answer = UserDialogs().question(this, FormText(ReportUiTexts::SaveQuestion),
                                                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Anything but Discard keeps the changes: a refused save stays open too.
        if (answer != QMessageBox::Discard && (answer != QMessageBox::Save || !save()))
            return;
    }
    QDialog::done(result);
}

void TReportDesigner::applyChange(const QString& text, const std::function<void()>& change)
{
    // Comparing the serialized report before and after is how a real change is detected: an edit
    // that leaves the bytes equal pushes no undo step but still refreshes the views.
    const QByteArray before = FReport.saveToBytes();
    change();
    const QByteArray after = FReport.saveToBytes();
    if (before != after)
        FUndo->push(new TSnapshotCommand(*this, before, after, text));
    refreshLater();
}

void TReportDesigner::refreshLater()
{
    // Editors may be the sender of the change: rebuild once they have returned.
    QTimer::singleShot(0, this, [this] {
        FCanvas->refresh();
        FProperties->setObject(FCanvas->selectedObject() ? FCanvas->selectedObject() : FCanvas->page());
        updateTitle();
    });
}

void TReportDesigner::reloadFromModel()
{
    // The selection is carried across by name, because the report was just rebuilt from bytes.
    const QString selected = FCanvas->selectedObject() ? FCanvas->selectedObject()->objectName() : QString();
    // Only the first page is shown; a report with no pages leaves the canvas without a page.
    FCanvas->setPage(FReport.pages().isEmpty() ? nullptr : FReport.pages().first());
    selectByName(selected);
    refreshLater();
}

void TReportDesigner::selectByName(const QString& name)
{
    QObject* object = FReport.findObject(name);
    // The page shows when nothing is selected, so a name that finds the page clears the selection
    // instead.
    if (qobject_cast<TReportPage*>(object))
        object = nullptr;
    FCanvas->select(object);
}

TReportBand* TReportDesigner::addBand(int bandType)
{
    const auto type = BandType(bandType);
    TReportPage* page = FCanvas->page();
    // The base name is the enum key of the type, made unique by the report, so the new band can be
    // found again after the change.
    const QString name = FReport.uniqueName(QString::fromLatin1(QMetaEnum::fromType<BandType>().valueToKey(bandType)));
    // The lambda captures by reference, which works only because applyChange runs it before
    // returning.
    applyChange(FormText(ReportUiTexts::AddBand), [&] {
        auto* band = new TReportBand(type);
        band->setObjectName(name);
        int index = insertionIndex(*page, type);
        // When a band is selected, the new band goes right after it and the usual order is
        // ignored.
        if (auto* selected = qobject_cast<TReportBand*>(FCanvas->selectedObject()))
            index = int(page->bands().indexOf(selected)) + 1;
        page->insertBand(band, index);
    });
    selectByName(name);
    return FReport.findBand(name);
}

TReportObject* TReportDesigner::addObject(const QString& typeName)
{
    TReportBand* band = FCanvas->targetBand();
    // With no band to hold the object, a MasterData band is added first; that band is its own undo
    // step, so adding the object takes two steps.
    if (!band)
        band = addBand(int(BandType::MasterData));
    const QString name = FReport.uniqueName(typeName);
    applyChange(FormText(ReportUiTexts::AddObject), [&] {
        TReportObject* object = nullptr;
        // Any type name other than Memo or Picture makes a line.
        if (typeName == u"Memo")
            object = new TReportMemo;
        else if (typeName == u"Picture")
            object = new TReportPicture;
        else
            object = new TReportLine;
        object->setObjectName(name);
        // The object's default height is cut to the band's height, so it never starts out taller
        // than its band.
        object->setHeight(qMin(object->height(), band->height()));
        band->insertObject(object);
    });
    selectByName(name);
    return qobject_cast<TReportObject*>(FReport.findObject(name));
}

TReportObject* TReportDesigner::addField(const QString& dataset, const QString& column)
{
    TReportBand* band = FCanvas->targetBand();
    // Unlike addObject, a field needs an existing band and does nothing without one.
    if (!band)
        return nullptr;
    const QString name = FReport.uniqueName(QStringLiteral("Memo"));
    applyChange(FormText(ReportUiTexts::AddField), [&] {
        // Beside the band's right-most object, or on a new row at the left.
        double left = 0;
        // The new memo starts at the largest right edge of the band's objects. For example,
        // objects ending at 40 and 75 give left = 75.
        for (const TReportObject* object : band->objects())
            left = qMax(left, object->geometry().right());
        constexpr double Width = 30;
        // When 30 more would pass the page's band width, it wraps to the left edge. With a band
        // width of 190, a left of 170 gives 200, so left becomes 0. It stays at top 0 in both
        // cases.
        if (left + Width > band->page()->bandWidth())
            left = 0;
        auto* memo = new TReportMemo;
        memo->setObjectName(name);
        memo->setGeometry(QRectF(left, 0, Width, qMin(6.0, band->height())));
        // Makes the memo text [dataset."column"], for example [Orders."Total"] for dataset Orders
        // and column Total.
        memo->setText(QStringLiteral("[%1.\"%2\"]").arg(dataset, column));
        band->insertObject(memo);
        // The first field dropped on a data band with no dataset binds the band to that field's
        // dataset; a band that already has one keeps it.
        if (band->isDataBand() && band->dataset().isEmpty())
            band->setDataset(dataset);
    });
    selectByName(name);
    return FReport.findMemo(name);
}

void TReportDesigner::deleteSelected()
{
    QObject* selected = FCanvas->selectedObject();
    if (!selected)
        return;
    // The canvas drops its selection before the object leaves the report, so it never keeps
    // pointing at a removed band or object.
    FCanvas->select(nullptr);
    applyChange(FormText(ReportUiTexts::Delete), [&] {
        // Anything that is neither a band nor a report object, such as the page, is not removed,
        // so the change leaves the bytes equal and no step is pushed.
        if (auto* band = qobject_cast<TReportBand*>(selected))
            band->page()->removeBand(band);
        else if (auto* object = qobject_cast<TReportObject*>(selected))
            object->band()->removeObject(object);
    });
}

void TReportDesigner::setProperty(QObject* object, const QString& name, const QVariant& value)
{
    if (!object)
        return;
    applyChange(FormText(ReportUiTexts::ChangeProperty).arg(name), [&] {
        if (name == u"objectName")
            object->setObjectName(value.toString());
        else
            object->setProperty(name.toLatin1().constData(), value);
    });
}

void TReportDesigner::setGeometry(QObject* object, const QRectF& geometry)
{
    applyChange(FormText(ReportUiTexts::Move), [&] {
        // A band takes only the height of the edited rectangle; an object takes the whole
        // rectangle.
        if (auto* band = qobject_cast<TReportBand*>(object))
            band->setHeight(geometry.height());
        else if (auto* item = qobject_cast<TReportObject*>(object))
            item->setGeometry(geometry);
    });
}

void TReportDesigner::preview()
{
    // The report is prepared from the template as it is now, saved or not; a failed preparation
    // shows the engine's message and opens nothing.
    Result<TPreparedReport> prepared = TReportEngine(FReport).prepare();
    if (!prepared) {
        UserDialogs().warning(this, prepared.message());
        return;
    }
    TReportPreview preview(std::move(prepared.value()), this);
    // The preview runs modal, at the designer's current size, and is destroyed when it closes.
    preview.resize(size());
    preview.exec();
}
