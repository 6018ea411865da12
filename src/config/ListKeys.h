#pragma once

#include "config/TConfigKey.h"

// The record lists whose view settings live in SoftConfig.ini.
enum TConfigList
{
    clTemplate,
    clPlate,
    clDesign,
    clSample,
    clPrice,
    clPlateDownload, // its own date window; the other settings are those of clPlate
};

// Keys of the record lists (view, card rows, own records only, date window),
// of the values a new process sheet or design starts from, and of the period
// of the statistics frame. They stay here until the list modules exist.
namespace ListKeys {
// Computed defaults: today, today minus 30 days, the current year.
QDate Today(const TSysConfig& config);
QDate MonthAgo(const TSysConfig& config);
QString CurrentYear(const TSysConfig& config);

inline const TConfigKey<bool> DateFilterTemplate{"AutoInfo", "DateFilter_Template", true};
inline const TConfigKey<int> ShowTemplatePicIndex{"AutoInfo", "ShowTemplatePicIndex", 2};
inline const TConfigKey<QString> PrevTemplateYear{"PrevTemplateInfo", "Year", CurrentYear};
inline const TConfigKey<QString> PrevTemplateSeason{"PrevTemplateInfo", "Season", QString()};
inline const TConfigKey<QString> PrevTemplateBrand{"PrevTemplateInfo", "Brand", QString()};
inline const TConfigKey<QString> PrevDesignYear{"PrevDesignInfo", "Year", CurrentYear};
inline const TConfigKey<QString> PrevDesignSeason{"PrevDesignInfo", "Season", QString()};
inline const TConfigKey<int> SummaryDateType{"Summary", "DateType", 0};
inline const TConfigKey<QDate> SummaryDateBegin{"Summary", "DateBegin", Today};
inline const TConfigKey<QDate> SummaryDateEnd{"Summary", "DateEnd", Today};

// One key per list, in TConfigList order (reach them through the functions below).
inline const TConfigKey<bool> ViewAsTableKeys[] = {{"AutoInfo", "ViewAsTable_Template", true},
                                                   {"AutoInfo", "ViewAsTable_Plate", false},
                                                   {"AutoInfo", "ViewAsTable_Design", true},
                                                   {"AutoInfo", "ViewAsTable_Sample", true},
                                                   {"AutoInfo", "ViewAsTable_Price", false}};
// Bit mask of the card rows shown (bit n: row n).
inline const TConfigKey<int> ColVisKeys[] = {{"AutoInfo", "TemplateColVis", 5095},
                                             {"AutoInfo", "CADFileColVis", 512},
                                             {"AutoInfo", "DesignColVis", 256},
                                             {"AutoInfo", "SampleFileColVis", 512},
                                             {"AutoInfo", "PriceColVis", 62930943}};
inline const TConfigKey<bool> ShowOwnDataKeys[] = {{"ShowOwnData", "Template", true},
                                                   {"ShowOwnData", "Plate", true},
                                                   {"ShowOwnData", "Design", true},
                                                   {"ShowOwnData", "Sample", true},
                                                   {"ShowOwnData", "Price", true}};
inline const TConfigKey<QDate> StartDateKeys[] = {
    {"AutoInfo", "StartDate_Template", MonthAgo}, {"AutoInfo", "StartDate_Plate", MonthAgo},
    {"AutoInfo", "StartDate_Design", MonthAgo},   {"AutoInfo", "StartDate_Sample", MonthAgo},
    {"AutoInfo", "StartDate_Price", MonthAgo},    {"AutoInfo", "StartDate_PlateDownload", MonthAgo}};
inline const TConfigKey<QDate> EndDateKeys[] = {
    {"AutoInfo", "EndDate_Template", Today}, {"AutoInfo", "EndDate_Plate", Today},
    {"AutoInfo", "EndDate_Design", Today},   {"AutoInfo", "EndDate_Sample", Today},
    {"AutoInfo", "EndDate_Price", Today},    {"AutoInfo", "EndDate_PlateDownload", Today}};

const TConfigKey<bool>& ViewAsTable(TConfigList list);
const TConfigKey<int>& ColVis(TConfigList list);
const TConfigKey<bool>& ShowOwnData(TConfigList list);
const TConfigKey<QDate>& StartDate(TConfigList list);
const TConfigKey<QDate>& EndDate(TConfigList list);
} // namespace ListKeys
