/*
 * Holds the workspace's fixed tile table and small lookups over tile names: finding a definition,
 * the right a tile needs, whether it has its own picture, the name without its prefix, and the
 * role and settings-page tables. Every table is a function-local static built on first call and
 * returned by reference, so returned pointers and references stay valid for the program's life.
 * Name comparisons ignore letter case throughout.
 */
#include "shell/TWorkspaceTiles.h"

const QList<TTileDef>& TWorkspaceTiles::All()
{
    using K = TTileKind;
    // Rows follow TTileDef's field order: name, group, size, user-settable flag, caption, kind and
    // colour; group values run 0 to 2 in table order.
    static const QList<TTileDef> tiles = {
        {"tci_CurUser", 0, tsRegular, false, "", K::Module, QColor(0x00, 0x7A, 0xCC)},
        {"tci_About", 0, tsSmall, true, "Pelmora", K::WebPage, QColor(0x60, 0x7D, 0x8B)},
        {"tci_QQ", 0, tsSmall, true, "在线支持", K::ServiceChat, QColor(0x03, 0x9B, 0xE5)},
        {"tci_WebSite", 0, tsSmall, false, "网站", K::WebPage, QColor(0x43, 0xA0, 0x47)},
        {"tci_Tutorial", 0, tsSmall, true, "教程", K::WebPage, QColor(0xF5, 0x7C, 0x00)},
        {"tci_Advertisement", 0, tsLarge, false, "", K::WebPage, QColor(0x8E, 0x24, 0xAA)},
        {"tci_Setup", 0, tsRegular, true, "系统设置", K::Module, QColor(0x54, 0x6E, 0x7A)},
        {"tci_UserManagement", 0, tsRegular, true, "用户管理", K::Module, QColor(0x5D, 0x40, 0x37)},
        {"tci_Sample", 1, tsLarge, false, "我的创样", K::Module, QColor(0xD8, 0x1B, 0x60)},
        {"tci_CADTask", 1, tsRegular, true, "板单通知", K::Module, QColor(0xFB, 0x8C, 0x00)},
        {"tci_DesignTask", 1, tsRegular, true, "设计通知", K::Module, QColor(0xE6, 0x4A, 0x19)},
        {"tci_Summary", 1, tsRegular, false, "统计汇总", K::Module, QColor(0x00, 0x89, 0x7B)},
        {"tci_WebEngine", 1, tsRegular, false, "网站引擎", K::Program, QColor(0x39, 0x49, 0xAB)},
        {"tci_Design", 2, tsRegular, true, "我的设计", K::Module, QColor(0xAD, 0x14, 0x57)},
        {"tci_Template", 2, tsRegular, true, "我的工艺", K::Module, QColor(0x00, 0x79, 0x6B)},
        {"tci_CAD", 2, tsRegular, true, "我的纸样", K::Module, QColor(0x15, 0x65, 0xC0)},
        {"tci_Material", 2, tsRegular, false, "我的面辅料", K::Module, QColor(0x6D, 0x4C, 0x41)},
        {"tci_Price", 2, tsRegular, false, "我的报价", K::Module, QColor(0xEF, 0x6C, 0x00)},
        {"tci_CADTemplate", 2, tsRegular, true, "纸样模板", K::Module, QColor(0x00, 0x83, 0x8F)},
        {"tci_DesignTemplate", 2, tsRegular, false, "设计资源", K::Module, QColor(0x7B, 0x1F, 0xA2)},
        {"tci_CAD4Grids", 2, tsRegular, true, "版型四宫格", K::Module, QColor(0x28, 0x35, 0x93)},
        {"tci_Design4Grids", 2, tsRegular, true, "设计BOM", K::Module, QColor(0xC2, 0x18, 0x5B)},
        {"tci_Reporter", 2, tsRegular, true, "报表中心", K::Module, QColor(0x2E, 0x7D, 0x32)},
    };
    return tiles;
}

// Linear search: a name in any letter case finds its row, and an unknown name gives nullptr.
const TTileDef* TWorkspaceTiles::Find(const QString& name)
{
    for (const TTileDef& t : All())
        if (t.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool TWorkspaceTiles::Allowed(const QString& name, const TRights& rights)
{
    // Lowering the case once lets every test be a plain comparison, so tci_CAD and TCI_CAD need
    // the same right.
    const QString n = name.toLower();
    // Names are compared whole, so tci_cad4grids and tci_cadtemplate do not stop here but fall
    // through to their own rights below.
    if (n == QLatin1String("tci_cad") || n == QLatin1String("tci_cadtask"))
        return rights.CanOpenPatternFiles();
    if (n == QLatin1String("tci_template") || n == QLatin1String("tci_designtask"))
        return rights.CanOpenProcessSheets();
    if (n == QLatin1String("tci_design") || n == QLatin1String("tci_designtemplate") ||
        n == QLatin1String("tci_design4grids"))
        return rights.CanOpenDesigns();
    if (n == QLatin1String("tci_cadtemplate"))
        return rights.CanOpenPatternTemplates();
    if (n == QLatin1String("tci_cad4grids"))
        return rights.CanOpenPatternBoard();
    if (n == QLatin1String("tci_usermanagement"))
        return rights.CanManageUsers();
    // Names with no rule, unknown ones included, are allowed.
    return true;
}

bool TWorkspaceTiles::HasOwnPicture(const QString& name)
{
    // Only membership is tested; the order of this list has no effect.
    static const QStringList names = {"tci_About",       "tci_UserManagement", "tci_Setup",
                                      "tci_QQ",          "tci_Tutorial",       "tci_Template",
                                      "tci_CAD",         "tci_CAD4Grids",      "tci_Design4Grids",
                                      "tci_CADTemplate", "tci_DesignTemplate", "tci_Design",
                                      "tci_Reporter",    "tci_Summary",        "tci_WebEngine",
                                      "tci_Material",    "tci_Price"};
    return names.contains(name, Qt::CaseInsensitive);
}

QString TWorkspaceTiles::BareName(const QString& name)
{
    // Only a leading prefix is cut, in any case: TCI_Sample gives Sample, and a name without the
    // prefix comes back unchanged.
    return name.startsWith(QLatin1String("tci_"), Qt::CaseInsensitive) ? name.mid(4) : name;
}

QString TWorkspaceTiles::RoleWord(int role)
{
    static const QStringList words = {"Default", "Designer", "Plater", "Templater", "Buyer", "Manager", "Servicer"};
    // Out-of-range roles fall back to the first word: both -1 and 7 give Default.
    return role >= 0 && role < words.size() ? words.at(role) : words.first();
}

const QList<TBasicDataItem>& TWorkspaceTiles::BasicDataItems()
{
    // Tags are not in list order and skip 8; the page shows entries in list order, and each Key()
    // comes from the tag, so tag 13 gives tc_BasicDataItem13.
    static const QList<TBasicDataItem> items = {
        {1, "设定客户信息"},      {2, "设定品牌"},       {3, "设定季节"},     {4, "设定基本单位"},
        {5, "设定分类及品类"},    {6, "设定基本尺码"},   {7, "设定基本颜色"}, {9, "设定尺寸模板"},
        {10, "设定缝制工程模板"}, {13, "设定缝制工艺模板"}, {11, "设定设计进度"}, {12, "设定打版进度"}};
    return items;
}

const QStringList& TWorkspaceTiles::SettingsPageKeys()
{
    // Four pages; the first and last keys are empty because the settings frame builds those pages
    // itself, so only the two middle pages come from modules.
    static const QStringList keys = {QString(), QStringLiteral("TFileTypeFrm"), QStringLiteral("TSysParamFrm"),
                                     QString()};
    return keys;
}
