#pragma once

#include <QStringList>
#include <optional>

class QWidget;
class TModuleContext;

// The choice of the default sizes on the system-parameter page: a module that has a size
// picker provides it; without one the page asks for the sizes as text.
class ISizeChooser
{
public:
    static constexpr const char* ServiceKey = "SizeChooser";
    virtual ~ISizeChooser() = default;

    // The sizes chosen with `current` chosen at the start, in the picker's order; nullopt
    // when the user cancels.
    virtual std::optional<QStringList> ChooseSizes(TModuleContext& context, QWidget* parent,
                                                   const QStringList& current) = 0;
};
