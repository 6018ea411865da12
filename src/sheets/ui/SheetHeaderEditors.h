#pragma once

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QVariant>
#include <functional>
#include <optional>

// A date field of the sheet header ("yyyy-MM-dd"): typed as digits only (Backspace and
// Enter besides); blank is no date. A date that was read keeps its time of day until the
// user changes it.
class TSheetDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TSheetDateEdit(QWidget* parent = nullptr);

    // A QDateTime (or null) as read from the row.
    void SetValue(const QVariant& value);
    // Null when blank, the value read when unchanged, else the typed date; nothing when the
    // text is no valid date.
    std::optional<QVariant> Value() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVariant FRead;
    QString FReadText;
};

// A drop-down of the sheet header that asks before it opens: `BeforePopup` may fill the
// list, and a false answer keeps it closed.
class TSheetDropDown : public QComboBox
{
    Q_OBJECT
public:
    explicit TSheetDropDown(QWidget* parent = nullptr);

    std::function<bool()> BeforePopup;
    // Replaces the entries and keeps the text.
    void SetItems(const QStringList& items);

    void showPopup() override;
};
