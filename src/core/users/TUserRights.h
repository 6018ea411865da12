#pragma once

#include <QString>
#include <QtGlobal>

// Module rights (UserTabRight, column iHelpUserTabRight): bit n has the value 2^n.
enum TModuleRight : qint64
{
    mrPatternFiles = 1 << 1,     // "我的纸样": pattern files, pattern tasks, pattern four-grid board
    mrProcessSheets = 1 << 2,    // "我的工艺": process sheets, design tasks, pattern four-grid board
    mrDesigns = 1 << 3,          // "我的设计": designs, design resources, design four-grid board
    mrPatternTemplates = 1 << 4, // pattern templates
};

// Function rights (UserRight, column iHelpUserRight, signed 64-bit): the bit number.
enum class TFunctionRight : int
{
    SheetBasicData = 1,
    SheetChangeOwner = 2,
    PatternBasicData = 3,
    PatternView = 4,
    PatternEdit = 5,
    PatternAudit = 6,
    PatternDeleteOthers = 7,
    SheetAdd = 8,
    SheetEdit = 9,
    SheetAudit = 10,
    SheetDeleteOthers = 11,
    PatternMarkerMaker = 12,
    SheetSampleConfirm = 13,
    SheetSampleSchedule = 14,
    TemplateAdd = 15,
    DesignBasicData = 16,
    DesignAudit = 17,
    TemplateEdit = 18,
    TemplateDelete = 19,
    TemplateViewUse = 20,
    DesignAdd = 21,
    DesignEdit = 22,
    DesignView = 23,
    DesignDeleteOthers = 24,
    DesignAnnotate = 25,
    DesignBom = 26,
    DesignMaterial = 27,
    DesignFlatDrawing = 28,
    DesignDetailPicture = 29,
    DesignPublish = 30,
    PatternChangeGrader = 31,
    SheetWholeCopy = 32,
    // Granted by the account service to administrators; not a box of the rights
    // editor. A session with it is a manager session (IsManager).
    Manager = 33,
};

// The value of a function-right bit.
constexpr qint64 RightValue(TFunctionRight right)
{
    return qint64(1) << static_cast<int>(right);
}

// The rights of a session and the tests the modules make with them.
struct TRights
{
    qint64 UserRight = 0;
    qint64 UserTabRight = 0;
    bool IsManager = false;

    // Module tests of the workspace tiles.
    bool CanOpenPatternFiles() const { return UserTabRight & mrPatternFiles; }
    bool CanOpenProcessSheets() const { return UserTabRight & mrProcessSheets; }
    bool CanOpenDesigns() const { return UserTabRight & mrDesigns; }
    bool CanOpenPatternTemplates() const { return UserTabRight & mrPatternTemplates; }
    // The pattern four-grid board: pattern files or process sheets.
    bool CanOpenPatternBoard() const { return UserTabRight & (mrPatternFiles | mrProcessSheets); }
    // User management: manager sessions only.
    bool CanManageUsers() const { return IsManager; }

    // A function right by its bit alone.
    bool Has(TFunctionRight right) const { return (UserRight & RightValue(right)) != 0; }
    // A test that also lets an administrator session pass.
    bool HasOrManager(TFunctionRight right) const { return IsManager || Has(right); }
};

// Whether the function rights granted at login make a manager session.
constexpr bool IsManagerRight(qint64 userRight)
{
    return (userRight & RightValue(TFunctionRight::Manager)) != 0;
}
