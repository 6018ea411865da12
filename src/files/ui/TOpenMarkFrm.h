#pragma once

#include "modulekit/TModuleFrame.h"

#include <QStringList>
#include <functional>

class QToolButton;

// "打开排料程序": one tile per enabled marker file type ("排料文件(.ext)" with the type's
// picture), 120 pixels wide each. A click hands the extension to `start`; when that
// started a program the dialog closes. Escape closes it.
class TOpenMarkFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TOpenMarkFrm(TModuleContext& context, const QStringList& extensions, std::function<bool(const QString&)> start,
                 QWidget* parent = nullptr);

    static constexpr int TileWidth = 120;
    // The tile of `extension`, or null.
    QToolButton* Tile(const QString& extension) const;

private:
    std::function<bool(const QString&)> FStart;
};
