#pragma once

#include "lists/TListChoices.h"

#include <QList>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class TNavigationLabel;

// The navigation page "导航" of a record list: four date presets that exclude each
// other, the custom-range icon, and nine condition labels that toggle independently
// (hidden until a list names and shows the ones it uses).
class TListNavigationPage : public QWidget
{
    Q_OBJECT
public:
    explicit TListNavigationPage(QWidget* parent = nullptr);

    TDatePreset SelectedPreset() const;
    // Selects `preset` alone (None deselects every preset); no signal.
    void SelectPreset(TDatePreset preset);
    TNavigationLabel* PresetLabel(TDatePreset preset) const;
    // Indexes (0 for lbl_A … 8 for lbl_I) of the selected condition labels.
    QList<int> SelectedConditions() const;
    void SetTextColor(const QColor& color);

    QGroupBox* gb_Date = nullptr;
    TNavigationLabel* lbl_Today = nullptr;
    TNavigationLabel* lbl_ThreeDays = nullptr;
    TNavigationLabel* lbl_Week = nullptr;
    TNavigationLabel* lbl_CustomDate = nullptr;
    QLabel* img_Today = nullptr;
    QLabel* img_ThreeDays = nullptr;
    QLabel* img_Week = nullptr;
    QLabel* img_Date = nullptr; // beside "时间段": opens the range dialog
    QGroupBox* gb_FileType = nullptr;
    std::array<TNavigationLabel*, 9> ConditionLabels{};
    std::array<QLabel*, 9> ConditionIcons{};

signals:
    // A preset was clicked (toggled); the choice is already applied.
    void presetToggled();
    void conditionToggled(int index);
    void customRangeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void togglePreset(TNavigationLabel* label);
};
