#pragma once

class QString;
class QWidget;
class TModuleContext;

// "关联文件列表": the stored files whose owner (LID) is a record.
class IAssociatedFiles
{
public:
    static constexpr const char* ServiceKey = "AssociatedFiles";
    virtual ~IAssociatedFiles() = default;

    virtual void ShowAssociatedFiles(TModuleContext& context, QWidget* parent, const QString& ownerMid) = 0;
};
