/*
 * Finds the maker registered for a tab and calls it. An unregistered tab yields a default-built
 * TSheetTabForm. A single function-local instance holds all the makers.
 */
#include "sheets/ui/SheetListTabs.h"

TSheetTabForm TSheetListTabs::CreateTab(TModuleContext& context, QWidget* parent, TSheetTab tab)
{
    const auto it = FMakers.constFind(int(tab));
    return it == FMakers.cend() ? TSheetTabForm() : it.value()(context, parent);
}

TSheetListTabs& SheetListTabs()
{
    static TSheetListTabs tabs;
    return tabs;
}
