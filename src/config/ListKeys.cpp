/*
 * Supplies the computed date defaults and maps a TConfigList to its key in the per-list arrays.
 * Dates come from TSysConfig::Today, so the defaults follow that config's clock. The view, column
 * and own-data arrays have five entries, so clPlateDownload is routed to clPlate for them. The two
 * date arrays have six entries and are indexed by the list directly.
 */
#include "config/ListKeys.h"
#include "config/SysConfig.h"

namespace {
// The pattern-file download list shows the pattern files: it has their view settings.
int viewIndex(TConfigList list)
{
    // For example, clPlateDownload (5) maps to clPlate (1).
    return list == clPlateDownload ? clPlate : list;
}
} // namespace

QDate ListKeys::Today(const TSysConfig& config)
{
    return config.Today();
}

QDate ListKeys::MonthAgo(const TSysConfig& config)
{
    // The window is thirty days, not a calendar month.
    return config.Today().addDays(-30);
}

QString ListKeys::CurrentYear(const TSysConfig& config)
{
    return QString::number(config.Today().year());
}

const TConfigKey<bool>& ListKeys::ViewAsTable(TConfigList list)
{
    return ViewAsTableKeys[viewIndex(list)];
}

const TConfigKey<int>& ListKeys::ColVis(TConfigList list)
{
    return ColVisKeys[viewIndex(list)];
}

const TConfigKey<bool>& ListKeys::ShowOwnData(TConfigList list)
{
    return ShowOwnDataKeys[viewIndex(list)];
}

const TConfigKey<QDate>& ListKeys::StartDate(TConfigList list)
{
    return StartDateKeys[list];
}

const TConfigKey<QDate>& ListKeys::EndDate(TConfigList list)
{
    return EndDateKeys[list];
}
