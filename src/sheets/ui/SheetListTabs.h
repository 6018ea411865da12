#pragma once

#include "lists/ISheetTabs.h"

#include <QHash>

// The read-only tab forms below the process-sheet list, one maker per tab, registered by
// the part of the sheets module that owns the form. A tab without a maker shows the list's
// "not available" page.
class TSheetListTabs : public ISheetTabs
{
public:
    using Maker = std::function<TSheetTabForm(TModuleContext& context, QWidget* parent)>;

    void Register(TSheetTab tab, Maker maker) { FMakers.insert(int(tab), std::move(maker)); }
    TSheetTabForm CreateTab(TModuleContext& context, QWidget* parent, TSheetTab tab) override;

private:
    QHash<int, Maker> FMakers;
};

// The makers the process-sheet list's tabs come from; the parts register at start-up.
TSheetListTabs& SheetListTabs();
