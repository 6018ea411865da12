#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
class TModuleContext;

// The screenshot dialog ("截图") a screenshot of the kind "snapshot dialog" is handed to,
// with the picture, its thumbnail and the owner's key. The module that builds the dialog
// provides it as a service.
class ISnapshotDialog
{
public:
    static constexpr const char* ServiceKey = "SnapshotDialog";
    virtual ~ISnapshotDialog() = default;
    virtual void Open(TModuleContext& context, QWidget* parent, const QByteArray& picture, const QByteArray& thumbnail,
                      const QString& ownerMid) = 0;
};
