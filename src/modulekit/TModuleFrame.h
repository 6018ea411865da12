#pragma once

#include <QDialog>
#include <QFrame>

class TModuleContext;

// The base of every module frame (a tile's page, a settings page). Build the
// children in the constructor, then call Prepare(): the preparation hook runs
// with the theme and the user's layout folder from the context.
class TModuleFrame : public QFrame
{
    Q_OBJECT
public:
    TModuleFrame(TModuleContext& context, QWidget* parent = nullptr);

    TModuleContext& Context() const { return FContext; }

protected:
    void Prepare();

private:
    TModuleContext& FContext;
};

// The base of a module's modal dialogs; the same preparation as a form.
class TModuleDialog : public QDialog
{
    Q_OBJECT
public:
    TModuleDialog(TModuleContext& context, QWidget* parent = nullptr);

    TModuleContext& Context() const { return FContext; }

protected:
    void Prepare();

private:
    TModuleContext& FContext;
};
