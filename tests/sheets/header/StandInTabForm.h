#pragma once

#include "sheets/ui/TTabFormRegistry.h"
#include "sheets/ui/TTemplateInfoFrm.h"

#include <QStringList>

// A tab form standing in for a real one: it records the keys it loads and the data it
// closes, and a test puts it into its editing state.
class StandInTabForm : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    using TTemplateInfoFrm::TTemplateInfoFrm;

    void LoadData() override { Loaded << TemplateMID(); }
    void CloseDataSet() override
    {
        ++Closed;
        TTemplateInfoFrm::CloseDataSet();
    }

    QStringList Loaded;
    int Closed = 0;
    QStringList Configured; // "before"/"after" per kind shown, in order
};

// A kind made by StandInTabForm that records its configuration around the key.
inline TTabFormKind StandInKind(const QString& name, int sharedWith = -1)
{
    TTabFormKind kind;
    kind.Create = [](TModuleContext& context, QWidget* parent, const TTabFormHost&) -> TTemplateInfoFrm* {
        return new StandInTabForm(context, parent);
    };
    kind.BeforeKey = [name](TTemplateInfoFrm* form, const TTabFormHost&) {
        static_cast<StandInTabForm*>(form)->Configured << name + QStringLiteral(":before");
    };
    kind.AfterKey = [name](TTemplateInfoFrm* form, const TTabFormHost& host) {
        static_cast<StandInTabForm*>(form)->Configured
            << name + QStringLiteral(":after:") +
                   (host.Operate4Template ? QStringLiteral("sheet") : QStringLiteral("template"));
    };
    kind.SharedWith = sharedWith;
    return kind;
}
