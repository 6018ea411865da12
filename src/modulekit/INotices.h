#pragma once

#include <QString>

// The non-blocking notices a module shows; tests record them instead.
class INotices
{
public:
    virtual ~INotices() = default;
    virtual void Info(const QString& text) = 0;
    virtual void Warning(const QString& text) = 0;
    virtual void Error(const QString& text) = 0;
};

// The pop-up notices of the desktop.
class TPopupNotices : public INotices
{
public:
    void Info(const QString& text) override;
    void Warning(const QString& text) override;
    void Error(const QString& text) override;
};
