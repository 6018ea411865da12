/*
 * Holds a bottom tab bar with one page per sub-table kind and fills each page lazily with a form
 * taken from the registry. showTab makes a form the first time its slot is needed, keeps it in
 * FForms under that slot, and configures it with the container's key through the kind's BeforeKey
 * and AfterKey hooks. A kind that shares another kind's slot reuses that form and moves it onto
 * its own page. FShownOn records which tab each slot was last configured for, so a reload
 * configures it for that tab again. Changes to the key, the select flag and the size list are
 * passed on to the forms already made.
 */
#include "sheets/ui/TSubTemplateInfoFrm.h"

#include "sheets/ui/TTemplateInfoFrm.h"
#include "shell/TModuleUnavailablePage.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The object name and caption of one tab page.
struct TTabPage
{
    const char* Name;
    const char* Caption;
};

// In tab order (TSubTableKind).
constexpr TTabPage TabPages[SubTableKindCount] = {
    {"ts_ColorAndSize", "颜色尺码"},   {"ts_Size", "尺寸表"},         {"ts_Incrument", "增量表"},
    {"ts_WorkupGuide", "缝制工艺"},    {"ts_Material", "面料与辅料"}, {"ts_TemplatePics", "样板图片"},
    {"ts_Pack", "包装/装箱/大烫要求"}, {"ts_Fusing", "粘朴事项"},     {"ts_SewingProject", "缝制工程"},
    {"ts_CuttingTable", "裁床"},       {"ts_Assembly", "后道"},       {"ts_DownFill", "充绒"},
};

// The minimum tab width in pixels, applied through the tab bar's style sheet.
constexpr int TabWidth = 60;
} // namespace

TSubTemplateInfoFrm::TSubTemplateInfoFrm(TModuleContext& context, QWidget* parent, const TTabFormRegistry& registry)
    : TModuleFrame(context, parent), FRegistry(registry)
{
    setObjectName(QStringLiteral("SubTemplateInfoFrm"));
    pc_Main = new QTabWidget(this);
    pc_Main->setObjectName(QStringLiteral("pc_Main"));
    pc_Main->setTabPosition(QTabWidget::South);
    pc_Main->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(TabWidth));
    for (int i = 0; i < SubTableKindCount; ++i) {
        auto* page = new QWidget(pc_Main);
        page->setObjectName(QLatin1String(TabPages[i].Name));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        pc_Main->addTab(page, QString::fromUtf8(TabPages[i].Caption));
        FPages[i] = page;
        // Each slot starts out as shown on its own tab.
        FShownOn[i] = i;
    }
    pc_Main->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_Main);
    // Switching tabs makes and configures the new tab's form; an index of -1 means no tab is left.
    connect(pc_Main, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0)
            showTab(index);
    });
    Prepare();
}

void TSubTemplateInfoFrm::SetSubTableRight(const QString& flags)
{
    // Repeating the same text changes nothing, and a text with the wrong count is neither applied
    // nor remembered.
    if (flags == FSubTableRight)
        return;
    const QStringList parts = flags.split(QLatin1Char(';'));
    if (parts.size() != SubTableKindCount)
        return;
    FSubTableRight = flags;
    // Hiding the active tab moves the selection; the moved-to tab is shown at the next key.
    const QSignalBlocker quiet(pc_Main);
    for (int i = 0; i < SubTableKindCount; ++i)
        pc_Main->setTabVisible(i, parts.at(i) == QLatin1String("1"));
}

void TSubTemplateInfoFrm::SetTemplateMID(const QString& mid)
{
    if (mid == FTemplateMID)
        return;
    // The key is stored before Refresh so that configure hands the new key to the form.
    FTemplateMID = mid;
    Refresh();
}

void TSubTemplateInfoFrm::SetSelect(bool select)
{
    FSelect = select;
    // QPointer entries are null for forms never made or already destroyed, so those are skipped.
    for (const QPointer<TTemplateInfoFrm>& form : FForms)
        if (form)
            form->SetSelect(select);
}

void TSubTemplateInfoFrm::CloseDataSet()
{
    for (const QPointer<TTemplateInfoFrm>& form : FForms)
        if (form)
            form->CloseDataSet();
}

void TSubTemplateInfoFrm::OnRefreshSize()
{
    // slotOf maps each kind to the slot of its form, so a shared form is reloaded for the tab it
    // was last shown on.
    reload(slotOf(int(TSubTableKind::Size)));
    reload(slotOf(int(TSubTableKind::DownFill)));
}

void TSubTemplateInfoFrm::Refresh()
{
    // Only the active tab is configured now; other tabs take the key when next shown, because
    // showTab configures on every show.
    if (pc_Main->currentIndex() >= 0)
        showTab(pc_Main->currentIndex());
}

bool TSubTemplateInfoFrm::IsEditing() const
{
    for (const QPointer<TTemplateInfoFrm>& form : FForms)
        if (form && form->IsEditing())
            return true;
    return false;
}

TTemplateInfoFrm* TSubTemplateInfoFrm::Form(TSubTableKind kind) const
{
    // Null until the tab has been shown; a shared kind returns its owner's form.
    return FForms[slotOf(int(kind))];
}

void TSubTemplateInfoFrm::showEvent(QShowEvent* event)
{
    TModuleFrame::showEvent(event);
    // The first tab is active from the start; it is shown once the container is.
    const int index = pc_Main->currentIndex();
    // currentChanged does not fire for the tab that is current from the start, so the first show
    // builds it. Later shows skip this step once the form exists or the tab is marked unavailable.
    if (index >= 0 && !FForms[slotOf(index)] && !FUnavailable[index])
        showTab(index);
}

int TSubTemplateInfoFrm::slotOf(int index) const
{
    const TTabFormKind* kind = FRegistry.Find(TSubTableKind(index));
    // An out-of-range SharedWith is ignored, and the kind keeps its own slot.
    if (kind && kind->SharedWith >= 0 && kind->SharedWith < SubTableKindCount)
        return kind->SharedWith;
    return index;
}

void TSubTemplateInfoFrm::showTab(int index)
{
    QWidget* page = FPages[index];
    const TTabFormKind* kind = FRegistry.Find(TSubTableKind(index));
    const int slot = slotOf(index);
    TTemplateInfoFrm* form = FForms[slot];
    // A form is created at most once per slot, with the page being shown as its parent.
    if (!form && kind && kind->Create) {
        form = kind->Create(Context(), page, host());
        if (form) {
            FForms[slot] = form;
            form->SetSelect(FSelect);
            // A form's size-list change reloads the size and down-fill slots.
            connect(form, &TTemplateInfoFrm::SizeListChanged, this, &TSubTemplateInfoFrm::OnRefreshSize);
        }
    }
    if (!form) {
        // The unavailable page is added only once per tab, keyed by tab index rather than slot.
        if (!FUnavailable[index]) {
            FUnavailable[index] = true;
            page->layout()->addWidget(new TModuleUnavailablePage(pc_Main->tabText(index), page));
        }
        return;
    }
    // A new form is already the page's child but not yet in its layout; the shared size
    // form moves between its two pages.
    if (page->layout()->indexOf(form) < 0)
        page->layout()->addWidget(form);
    // Recorded before configure so that a later reload uses this tab's hooks.
    FShownOn[slot] = index;
    configure(index, form);
    form->show();
}

void TSubTemplateInfoFrm::configure(int index, TTemplateInfoFrm* form)
{
    const TTabFormKind* kind = FRegistry.Find(TSubTableKind(index));
    const TTabFormHost tabHost = host();
    // BeforeKey runs before the key is set and AfterKey after it, both with the current host
    // flags.
    if (kind && kind->BeforeKey)
        kind->BeforeKey(form, tabHost);
    form->SetTemplateMID(FTemplateMID);
    if (kind && kind->AfterKey)
        kind->AfterKey(form, tabHost);
}

void TSubTemplateInfoFrm::reload(int slot)
{
    TTemplateInfoFrm* form = FForms[slot];
    if (!form)
        return;
    // A slot without a form has nothing to reload. Otherwise the form is configured again for the
    // tab in FShownOn, which need not be the active tab.
    form->CloseDataSet();
    configure(FShownOn[slot], form);
}
