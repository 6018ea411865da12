/*
 * Holds a user's two rights words and a fixed table of four groups that ties each function right
 * to its box caption and its module bit. Load copies the words in, and later edits change single
 * bits in them. Switching a module on or off also sets every function bit of its group to the same
 * state. Queries such as IsBoxEnabled go through the static table, so the table decides which
 * rights the editor shows and which module each one follows.
 */
#include "core/users/TRightsEditor.h"

const QList<TRightsGroup>& TRightsEditor::Groups()
{
    using R = TFunctionRight;
    // Built once, on the first call, as a function-local static that every editor shares; GroupOf
    // returns pointers into it, and those pointers stay valid for the rest of the program.
    static const QList<TRightsGroup> groups = {
        {QStringLiteral("gb_Design"),
         QStringLiteral("我的设计"),
         mrDesigns,
         {{R::DesignBasicData, QStringLiteral("设置基础数据")},
          {R::DesignAudit, QStringLiteral("锁定审核")},
          {R::DesignAdd, QStringLiteral("新增")},
          {R::DesignEdit, QStringLiteral("编辑")},
          {R::DesignView, QStringLiteral("查看")},
          {R::DesignDeleteOthers, QStringLiteral("删除他人所属设计文件")},
          {R::DesignAnnotate, QStringLiteral("批注款图")},
          {R::DesignBom, QStringLiteral("设计BOM数据增、删、改")},
          {R::DesignMaterial, QStringLiteral("面辅料数据增、删、改")},
          {R::DesignFlatDrawing, QStringLiteral("平面图增、删")},
          {R::DesignDetailPicture, QStringLiteral("细节图增、删")},
          {R::DesignPublish, QStringLiteral("发布")}}},
        {QStringLiteral("gb_Plate"),
         QStringLiteral("我的纸样"),
         mrPatternFiles,
         {{R::PatternBasicData, QStringLiteral("设置基础数据")},
          {R::PatternView, QStringLiteral("查看")},
          {R::PatternEdit, QStringLiteral("编辑")},
          {R::PatternAudit, QStringLiteral("锁定审核")},
          {R::PatternDeleteOthers, QStringLiteral("删除他人所属文件")},
          {R::PatternMarkerMaker, QStringLiteral("排料师权限")},
          {R::PatternChangeGrader, QStringLiteral("更改放码师")}}},
        {QStringLiteral("gb_Template"),
         QStringLiteral("我的工艺"),
         mrProcessSheets,
         {{R::SheetBasicData, QStringLiteral("设置基础数据")},
          {R::SheetChangeOwner, QStringLiteral("更改板单所属人")},
          {R::SheetAdd, QStringLiteral("新增")},
          {R::SheetEdit, QStringLiteral("编辑")},
          {R::SheetAudit, QStringLiteral("锁定审核")},
          {R::SheetDeleteOthers, QStringLiteral("删除他人所属板单")},
          {R::SheetSampleConfirm, QStringLiteral("样品确认")},
          {R::SheetSampleSchedule, QStringLiteral("样板排期")},
          {R::SheetWholeCopy, QStringLiteral("整体检索拷贝")}}},
        {QStringLiteral("gb_CADTemplate"),
         QStringLiteral("纸样模板"),
         mrPatternTemplates,
         {{R::TemplateAdd, QStringLiteral("新增")},
          {R::TemplateEdit, QStringLiteral("编辑")},
          {R::TemplateDelete, QStringLiteral("删除")},
          {R::TemplateViewUse, QStringLiteral("查看/调用")}}},
    };
    return groups;
}

// Searches every group and box in turn. It returns null for a right that no group lists, such as
// Manager (bit 33), so IsBoxEnabled is false for that right.
const TRightsGroup* TRightsEditor::GroupOf(TFunctionRight right)
{
    for (const TRightsGroup& g : Groups())
        for (const TRightBox& b : g.Boxes)
            if (b.Right == right)
                return &g;
    return nullptr;
}

void TRightsEditor::Load(qint64 userRight, qint64 userTabRight)
{
    FUserRight = userRight;
    FUserTabRight = userTabRight;
}

bool TRightsEditor::IsBoxEnabled(TFunctionRight right) const
{
    const TRightsGroup* g = GroupOf(right);
    return g && IsModuleEnabled(g->Module);
}

void TRightsEditor::SetModule(TModuleRight module, bool enabled)
{
    // Example: with FUserTabRight at 6 and mrDesigns (8), enabling gives 14 and disabling gives 6
    // again; no other module bit changes.
    FUserTabRight = enabled ? (FUserTabRight | module) : (FUserTabRight & ~qint64(module));
    for (const TRightsGroup& g : Groups())
        if (g.Module == module)
            for (const TRightBox& b : g.Boxes)
                SetRight(b.Right, enabled);
}

void TRightsEditor::SetRight(TFunctionRight right, bool ticked)
{
    // Only this right's bit changes. For example, ticking PatternView (bit 4) ORs in 16, and every
    // other bit, including Manager, stays as loaded.
    FUserRight = ticked ? (FUserRight | RightValue(right)) : (FUserRight & ~RightValue(right));
}
