#pragma once

#include <QHash>
#include <functional>

class QWidget;
class TModuleContext;
class TTemplateInfoFrm;

// The twelve tabs of the process-sheet editor, in tab order.
enum class TSubTableKind
{
    ColorAndSize,
    Size,
    Incrument,
    WorkupGuide,
    Material,
    TemplatePics,
    Pack,
    Fusing,
    SewingProject,
    CuttingTable,
    Assembly,
    DownFill
};

inline constexpr int SubTableKindCount = 12;

// What a container tells a tab's configuration about itself.
struct TTabFormHost
{
    bool Operate4Template = true;
    bool Select = false;
};

// How one kind of tab form is made and configured. Create builds it (and sets what is set
// once, at creation); BeforeKey and AfterKey run each time the tab is shown, around setting
// the container's key. A kind whose SharedWith names another kind shows that kind's
// instance (the size and increment tabs share one size-chart form).
struct TTabFormKind
{
    std::function<TTemplateInfoFrm*(TModuleContext& context, QWidget* parent, const TTabFormHost& host)> Create;
    std::function<void(TTemplateInfoFrm* form, const TTabFormHost& host)> BeforeKey;
    std::function<void(TTemplateInfoFrm* form, const TTabFormHost& host)> AfterKey;
    int SharedWith = -1; // a TSubTableKind, or -1
};

// The forms the modules have registered per kind; a kind without one shows a "not available"
// page in the container.
class TTabFormRegistry
{
public:
    void Register(TSubTableKind kind, TTabFormKind form) { FKinds.insert(int(kind), std::move(form)); }
    void Unregister(TSubTableKind kind) { FKinds.remove(int(kind)); }
    const TTabFormKind* Find(TSubTableKind kind) const
    {
        const auto it = FKinds.constFind(int(kind));
        return it == FKinds.cend() ? nullptr : &it.value();
    }

private:
    QHash<int, TTabFormKind> FKinds;
};

// The registry the program's containers use; modules register into it at start-up.
TTabFormRegistry& TabFormRegistry();
