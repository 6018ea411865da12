#pragma once

#include <QString>

class QWidget;

// The questions and error boxes of the updater window; tests answer them.
class TUpdaterDialogs
{
public:
    virtual ~TUpdaterDialogs() = default;
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
    virtual void showError(QWidget* parent, const QString& text) = 0;
};

// Modal message boxes.
class TMessageBoxDialogs : public TUpdaterDialogs
{
public:
    bool askYesNo(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
};
