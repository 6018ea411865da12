#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// Operations one module offers to the others (creating a process sheet, opening
// its editor, printing …), each an interface with a fixed key:
//
//   class ISheetCreator {
//   public:
//       static constexpr const char* ServiceKey = "SheetCreator";
//       …
//   };
//
// A module provides an implementation in Register (TModuleRegistrar::AddService);
// a caller finds it through its context (TModuleContext::Services().Find<I>()) and,
// when no module provides it, tells the user the module is not available yet.
class TModuleServices
{
public:
    template <typename I> void Provide(std::shared_ptr<I> service)
    {
        FServices.insert(QString::fromLatin1(I::ServiceKey), std::static_pointer_cast<void>(std::move(service)));
    }
    // The provided implementation, or null.
    template <typename I> I* Find() const
    {
        return static_cast<I*>(FServices.value(QString::fromLatin1(I::ServiceKey)).get());
    }
    bool Has(const QString& key) const { return FServices.contains(key); }
    QStringList Keys() const { return FServices.keys(); }
    // Takes over every service of `other` (keys already here are replaced).
    void Merge(const TModuleServices& other)
    {
        for (auto it = other.FServices.cbegin(); it != other.FServices.cend(); ++it)
            FServices.insert(it.key(), it.value());
    }

private:
    QHash<QString, std::shared_ptr<void>> FServices;
};
