/*
 * Builds the navigation page and keeps its selection rules. The four preset labels all go through
 * togglePreset, so at most one is selected after any click. Each of the nine condition labels
 * flips on its own. Both kinds change their state before emitting. A left click on the
 * custom-range icon is caught by the event filter and emitted as a range request.
 */
#include "lists/ui/TListNavigationPage.h"

#include "lang/Texts.h"
#include "lists/ui/TNavigationLabel.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
QLabel* icon(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(18, 18);
    label->setScaledContents(true);
    return label;
}
} // namespace

TListNavigationPage::TListNavigationPage(QWidget* parent) : QWidget(parent)
{
    gb_Date = new QGroupBox(this);
    gb_Date->setObjectName(QStringLiteral("gb_Date"));
    auto* dates = new QGridLayout(gb_Date);
    // Each preset row puts its icon in column 0 and its label in column 1, and routes clicks on
    // the label to togglePreset.
    const auto addPreset = [&](int row, const QString& name, const QString& caption, QLabel* image) {
        auto* label = new TNavigationLabel(caption, gb_Date);
        label->setObjectName(name);
        dates->addWidget(image, row, 0);
        dates->addWidget(label, row, 1);
        connect(label, &TNavigationLabel::clicked, this, [this, label] { togglePreset(label); });
        return label;
    };
    img_Today = icon(QStringLiteral("img_Today"), gb_Date);
    img_ThreeDays = icon(QStringLiteral("img_ThreeDays"), gb_Date);
    img_Week = icon(QStringLiteral("img_Week"), gb_Date);
    img_Date = icon(QStringLiteral("img_Date"), gb_Date);
    img_Date->setCursor(Qt::PointingHandCursor);
    img_Date->setToolTip(Txt(TTextId::SetCustomDate));
    // The page filters the icon's events itself, so a click on the picture can ask for the custom
    // range even though a plain QLabel has no click signal.
    img_Date->installEventFilter(this);
    lbl_Today = addPreset(0, QStringLiteral("lbl_Today"), QStringLiteral("  今天"), img_Today);
    lbl_ThreeDays = addPreset(1, QStringLiteral("lbl_ThreeDays"), QStringLiteral("  最近三天"), img_ThreeDays);
    lbl_Week = addPreset(2, QStringLiteral("lbl_Week"), QStringLiteral("  最近一周"), img_Week);
    lbl_CustomDate = addPreset(3, QStringLiteral("lbl_CustomDate"), QStringLiteral("  时间段"), img_Date);
    dates->setColumnStretch(1, 1);

    gb_FileType = new QGroupBox(this);
    gb_FileType->setObjectName(QStringLiteral("gb_FileType"));
    auto* conditions = new QGridLayout(gb_FileType);
    // Condition i uses the letter 'A' + i, so i = 0 gives img_A and lbl_A, and i = 8 gives img_I
    // and lbl_I. Both the icon and the label start hidden.
    for (int i = 0; i < 9; ++i) {
        const QChar letter = QLatin1Char(char('A' + i));
        ConditionIcons[i] = icon(QStringLiteral("img_") + letter, gb_FileType);
        auto* label = new TNavigationLabel(QStringLiteral("  条件") + letter, gb_FileType);
        label->setObjectName(QStringLiteral("lbl_") + letter);
        ConditionLabels[i] = label;
        conditions->addWidget(ConditionIcons[i], i, 0);
        conditions->addWidget(label, i, 1);
        label->hide();
        ConditionIcons[i]->hide();
        connect(label, &TNavigationLabel::clicked, this, [this, i, label] {
            // The label flips before the signal, so a handler that reads SelectedConditions
            // already sees the new state.
            label->SetSelected(!label->IsSelected());
            emit conditionToggled(i);
        });
    }
    conditions->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gb_Date);
    layout->addWidget(gb_FileType);
    layout->addStretch();
}

TNavigationLabel* TListNavigationPage::PresetLabel(TDatePreset preset) const
{
    switch (preset) {
    case TDatePreset::Today:
        return lbl_Today;
    case TDatePreset::ThreeDays:
        return lbl_ThreeDays;
    case TDatePreset::Week:
        return lbl_Week;
    case TDatePreset::Custom:
        return lbl_CustomDate;
    // None has no label and yields nullptr. The loops in this file pass only the four real
    // presets, so they never receive it.
    case TDatePreset::None:
        break;
    }
    return nullptr;
}

TDatePreset TListNavigationPage::SelectedPreset() const
{
    // Presets are checked in this order and the first selected one is returned; None is returned
    // when no preset is selected.
    for (TDatePreset p : {TDatePreset::Today, TDatePreset::ThreeDays, TDatePreset::Week, TDatePreset::Custom})
        if (PresetLabel(p)->IsSelected())
            return p;
    return TDatePreset::None;
}

void TListNavigationPage::SelectPreset(TDatePreset preset)
{
    for (TDatePreset p : {TDatePreset::Today, TDatePreset::ThreeDays, TDatePreset::Week, TDatePreset::Custom})
        PresetLabel(p)->SetSelected(p == preset);
}

void TListNavigationPage::togglePreset(TNavigationLabel* label)
{
    // Clicking the selected preset deselects all four; clicking any other selects it alone.
    const bool select = !label->IsSelected();
    for (TDatePreset p : {TDatePreset::Today, TDatePreset::ThreeDays, TDatePreset::Week, TDatePreset::Custom})
        PresetLabel(p)->SetSelected(select && PresetLabel(p) == label);
    emit presetToggled();
}

QList<int> TListNavigationPage::SelectedConditions() const
{
    QList<int> selected;
    for (int i = 0; i < 9; ++i)
        if (ConditionLabels[i]->IsSelected())
            selected << i;
    return selected;
}

void TListNavigationPage::SetTextColor(const QColor& color)
{
    for (TDatePreset p : {TDatePreset::Today, TDatePreset::ThreeDays, TDatePreset::Week, TDatePreset::Custom})
        PresetLabel(p)->SetTextColor(color);
    for (TNavigationLabel* label : ConditionLabels)
        label->SetTextColor(color);
}

bool TListNavigationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == img_Date && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit customRangeRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
