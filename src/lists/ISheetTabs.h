#pragma once

#include <QString>
#include <functional>

class QWidget;
class TModuleContext;

// The read-only tab forms of the process-sheet editor that a list embeds below its grid.
enum class TSheetTab
{
    SizeChart,   // "尺寸表": the size chart, after-wash columns hidden
    Materials,   // "板单面辅料"
    WorkUpGuide, // "缝制工艺"
    Attachments, // "附件管理"
    References   // "参考图"
};

// A tab form made for a list: the widget, and how to show a sheet (empty: no sheet).
struct TSheetTabForm
{
    QWidget* Widget = nullptr;
    std::function<void(const QString& sheetMid)> ShowSheet;
};

class ISheetTabs
{
public:
    static constexpr const char* ServiceKey = "SheetTabs";
    virtual ~ISheetTabs() = default;

    virtual TSheetTabForm CreateTab(TModuleContext& context, QWidget* parent, TSheetTab tab) = 0;
};
