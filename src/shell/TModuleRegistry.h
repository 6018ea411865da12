#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class TDMSystem;

// Creates the frame of a working module for its tile: the frame is parented
// to `parent`, prepared and initialised, and shown as the tile's detail page.
using TModuleFactory = std::function<QWidget*(QWidget* parent, TDMSystem& dm)>;

// The module frames that tiles open, by tile name. Modules register their
// factory at start-up; a tile without one opens a page saying the module is
// not available yet.
namespace TModuleRegistry {
void Register(const QString& tileName, TModuleFactory factory);
// The registered factory, or an empty function.
TModuleFactory Find(const QString& tileName);
void Clear();
} // namespace TModuleRegistry

// The page of a tile whose module this installation does not have yet.
class TModuleUnavailablePage : public QWidget
{
    Q_OBJECT
public:
    TModuleUnavailablePage(const QString& caption, QWidget* parent = nullptr);
};
