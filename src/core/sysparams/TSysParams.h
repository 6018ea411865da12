#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>
#include <functional>

class SqlExecutor;

// The kinds read through GetSysNumber, with the row kind (iType) each reads
// and the value used when the row is missing, empty or zero.
enum class TSysNumberKind
{
    AttachmentLimit = 0, // iType 6, 20 KB
    Kind8 = 1,           // iType 8, 10
    PictureLimit = 2,    // iType 5, 500 KB
    TaskInterval = 3,    // iType 9, 1 minute
};

// Row kinds (iType) of the parameter rows of FilePathExt.
namespace TSysParamRow {
constexpr int DefaultSizes = 1;
constexpr int BaseSize = 2;
constexpr int PictureLimit = 5;
constexpr int AttachmentLimit = 6;
constexpr int Switches = 7;
constexpr int Kind8 = 8;
constexpr int TaskInterval = 9;
constexpr int TabSwitches = 10;
} // namespace TSysParamRow

// What the settings page shows of the value rows (kinds 1, 2, 5, 6, 9).
struct TSysParamValues
{
    int AttachmentLimit = 2000; // shown when the row is missing
    int PictureLimit = 2000;    // shown when the row is missing
    int TaskInterval = 1;
    QStringList DefaultSizes;
    QString BaseSize;
};

// Company-wide settings kept in special rows of FilePathExt, one row per kind.
// A missing row is created under a server-side named lock, so two clients that
// create the same kind at once leave exactly one row; a write of several
// statements runs in one transaction.
class TSysParams
{
public:
    explicit TSysParams(const SqlExecutor& data);

    // Switch `name` (b1 … b19) of the switch row (kind 7), or bCheck of the
    // picture-limit row (kind 5) when `fromSwitchRow` is false. False when the
    // row is missing, the value is null, the name is not a switch or the
    // database fails.
    bool GetSysSwitch(const QString& name, bool fromSwitchRow = true) const;
    // cSize of the kind's row as an integer; the kind's default when the row is
    // missing, the value is not a number or is 0, or the database fails.
    int GetSysNumber(TSysNumberKind kind) const;
    // Writes cSize of the row of `kind`, creating the row when missing; all or nothing.
    Status SetSysValue(int kind, const QString& text) const;

    // Creates the switch row (b1, b4, b6, b7 = 1, b8 = 0) and the tab-switch
    // row when missing and forces b1, b4, b6 and b7 of the switch row to 1; all or
    // nothing.
    Status EnsureSettingsRows() const;
    // Sets one switch (b1 … b19) of the switch row (kind 7) or of the
    // tab-switch row (kind 10); only that column changes.
    Status SetSwitch(int rowKind, const QString& name, bool value) const;
    // The switches b1 … b19 of a switch row; index 0 is b1. All false when missing.
    Result<QList<bool>> Switches(int rowKind) const;
    // The value rows as the settings page shows them.
    Result<TSysParamValues> ReadValues() const;

    // "XS|S|M" → {"XS","S","M"} and back; empty entries are dropped.
    static QStringList SplitSizes(const QString& text);
    static QString JoinSizes(const QStringList& sizes);
    // Integer of a stored text; `fallback` when blank, not a number or 0.
    static int NumberOf(const QVariant& value, int fallback);
    static bool IsSwitchName(const QString& name);
    static constexpr int SwitchCount = 19;

private:
    // Runs `work` while holding the server-side named lock of the parameter rows.
    [[nodiscard]] Status underRowsLock(const std::function<Status()>& work) const;
    // Inserts the row of `kind` unless one exists; run it under the lock.
    [[nodiscard]] Status insertIfMissing(int kind, const QString& columns, const QString& values,
                                         const QVariantList& bound) const;

    const SqlExecutor& FData;
};
