#pragma once

#include "base/IniDocument.h"
#include "base/Result.h"
#include "widgets/TTileItem.h"

#include <QString>
#include <vector>

// The tile control's layout store, an INI file:
//   [TileLayout]  Version=1, GroupCount=<n>
//   [Group<i>]    Items=<tile names in order, comma-separated>
//   [Hidden]      Items=<hidden tile names>
//   [Sizes]       <tile name>=<0 small … 3 extra large>   (optional)
// The same format serves the saved user layouts, the original layout and the
// role layouts of the resource library.
namespace TTileLayout {
IniDocument write(const std::vector<TTileItem>& items, int groupCount);
// Reorders, regroups, hides and resizes `items` as the document says. Tiles
// the document does not name keep their group and follow the named ones;
// names it has that no tile has are ignored.
void apply(const IniDocument& doc, std::vector<TTileItem>& items);
} // namespace TTileLayout
