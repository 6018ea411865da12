#pragma once

#include "base/Result.h"

#include <QFrame>
#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class SqlExecutor;
class TSysConfig;

// "系统环境设置": the company-wide switches and numbers of the FilePathExt
// rows in four collapsible groups (全局, 设计, 纸样, 工艺), and the folders
// the directory watcher ignores on this machine. Every change is saved at once.
class TSysParamFrm : public QFrame
{
    Q_OBJECT
public:
    TSysParamFrm(const SqlExecutor& data, TSysConfig& config, QWidget* parent = nullptr);

    // Picks the default sizes; nothing when cancelled. Default: a text prompt
    // with the sizes joined by "|" when no module offers the basic-size dialog.
    using SizeChooser = std::function<std::optional<QStringList>(QWidget* parent, const QStringList& current)>;
    void SetSizeChooser(SizeChooser chooser) { FChooseSizes = std::move(chooser); }
    // Adds a folder to the watcher's exclusion list.
    enum class ExcludeResult
    {
        Added,
        AlreadyCovered,
        NotSaved
    };
    void SetExcludeAdder(std::function<ExcludeResult(const QString& folder)> adder) { FAddExclude = std::move(adder); }
    // Receives a new task check interval (the main window's TaskCheckInterval).
    void SetTaskIntervalReceiver(std::function<void(int)> receiver) { FTaskInterval = std::move(receiver); }

    // Creates the rows when missing, forces the fixed switches, loads the values.
    void Initialize();
    // Hides the groups that the role (0 all, 1 design, 2 pattern, 3 process sheet) does not
    // see; a hidden group stays hidden.
    void ApplyRole(int role);
    // Expands one group (index 0 … 3) and collapses the others; a second click collapses it.
    void ToggleGroup(int index);
    bool IsGroupExpanded(int index) const;
    bool IsGroupVisible(int index) const;

    QCheckBox* SwitchBox(int rowKind, int number) const;
    QSpinBox* NumberField(int kind) const;
    QComboBox* BaseSizeBox() const { return cb_BaseSize; }
    QListWidget* ExcludedFolders() const { return lst_Exclude; }
    void ChooseDefaultSizes();
    void AddExcludedFolder(const QString& folder);
    void DeleteExcludedFolder();

private:
    struct Group
    {
        QToolButton* Header;
        QWidget* Body;
    };
    QWidget* addGroup(const QString& name, const QString& caption);
    QCheckBox* addSwitch(QWidget* body, int rowKind, int number, const QString& caption);
    QSpinBox* addNumber(QWidget* body, int kind, const QString& caption, int minimum, int maximum);
    void loadSwitches();
    void loadValues();
    void loadExcluded();
    void report(const Status& status);

    const SqlExecutor& FData;
    TSysConfig& FConfig;
    SizeChooser FChooseSizes;
    std::function<ExcludeResult(const QString&)> FAddExclude;
    std::function<void(int)> FTaskInterval;
    QVBoxLayout* FColumn = nullptr;
    QList<Group> FGroups;
    QHash<int, QCheckBox*> FSwitches; // rowKind * 100 + number
    QHash<int, QSpinBox*> FNumbers;
    QLineEdit* te_DefaultSizes = nullptr;
    QComboBox* cb_BaseSize = nullptr;
    QListWidget* lst_Exclude = nullptr;
    bool FLoading = false;
};
