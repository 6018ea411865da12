#pragma once

class QString;
class QWidget;
class TModuleContext;

// Opens the header dialog "板单信息" by key, without the list's owner check (only the
// dialog's own lock check guards changes): an empty key or a sheet that is gone is told to
// the user. True when the sheet was saved or deleted.
bool OpenProcessSheet(TModuleContext& context, QWidget* parent, const QString& key);

// The header dialog for a sheet the caller has checked; the wait window is shown while it
// is made. True when the sheet was saved or deleted.
bool ShowProcessSheet(TModuleContext& context, QWidget* parent, const QString& key);
