#pragma once

#include "core/users/TUserRights.h"

#include <QList>
#include <QString>

// One box of the rights editor: a function right with its caption.
struct TRightBox
{
    TFunctionRight Right;
    QString Caption;
};

// One group of the rights editor: the module's enable box ("启用", tagged
// with the module bit) and the boxes of its function rights.
struct TRightsGroup
{
    QString Name; // component name of the group, e.g. "gb_Design"
    QString Caption;
    TModuleRight Module;
    QList<TRightBox> Boxes;
};

// The state behind the rights editor of user management: which boxes are
// ticked and enabled, and the two rights words they make.
class TRightsEditor
{
public:
    // The four groups in the editor's order: designs, pattern files, process
    // sheets, pattern templates.
    static const QList<TRightsGroup>& Groups();

    // Ticks the boxes from a user's two rights words. A box is ticked when all
    // bits of its value are set.
    void Load(qint64 userRight, qint64 userTabRight);

    bool IsModuleEnabled(TModuleRight module) const { return FUserTabRight & module; }
    bool IsTicked(TFunctionRight right) const { return FUserRight & RightValue(right); }
    // Function boxes of a module are enabled only while the module is.
    bool IsBoxEnabled(TFunctionRight right) const;

    // The enable box: ticks or unticks every function box of the group at once.
    void SetModule(TModuleRight module, bool enabled);
    void SetRight(TFunctionRight right, bool ticked);

    // The recomputed words. Bits that no box shows (the manager bit, unused
    // bits) are kept as loaded, so editing rights never drops them.
    qint64 UserRight() const { return FUserRight; }
    qint64 UserTabRight() const { return FUserTabRight; }

    static const TRightsGroup* GroupOf(TFunctionRight right);

private:
    qint64 FUserRight = 0;
    qint64 FUserTabRight = 0;
};
