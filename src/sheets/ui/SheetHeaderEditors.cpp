/*
 * Editors for the sheet header: a masked date field that remembers the value it was given, and a
 * drop-down that asks a callback before it opens. While the date field's text is unchanged, it
 * returns the stored value as it was read, so a stored time of day is kept.
 */
#include "sheets/ui/SheetHeaderEditors.h"

#include <QKeyEvent>

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
} // namespace

TSheetDateEdit::TSheetDateEdit(QWidget* parent) : QLineEdit(parent)
{
    // The mask asks for four, two and two digits, with '_' marking the blanks.
    setInputMask(QStringLiteral("0000-00-00;_"));
}

void TSheetDateEdit::SetValue(const QVariant& value)
{
    FRead = value;
    setText(value.isNull() ? QString() : value.toDateTime().date().toString(DateFormat));
    FReadText = text();
}

std::optional<QVariant> TSheetDateEdit::Value() const
{
    if (text() == FReadText)
        return FRead;
    // Only digits are kept, so the dashes and blanks drop out. A partly typed date leaves fewer
    // than eight digits and fails the parse.
    QString digits;
    for (const QChar c : text())
        if (c.isDigit())
            digits += c;
    // A field with no digits at all was cleared, so it gives a null value, not an error.
    if (digits.isEmpty())
        return QVariant();
    const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return std::nullopt;
    return QVariant(date);
}

void TSheetDateEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that type a character: digits, Backspace and Enter only.
    const QString typed = event->text();
    // Keys without a printable character, such as arrows and Backspace, pass through. Only
    // printable non-digits are dropped.
    const bool typing = !typed.isEmpty() && typed.at(0).isPrint();
    if (typing && !typed.at(0).isDigit()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TSheetDropDown::TSheetDropDown(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TSheetDropDown::SetItems(const QStringList& items)
{
    const QString typed = currentText();
    clear();
    addItems(items);
    // With the index at -1 and the edit text restored, the user's text stays in place instead of
    // the first new entry being selected.
    setCurrentIndex(-1);
    setEditText(typed);
}

void TSheetDropDown::showPopup()
{
    // When no callback is set, the popup always opens.
    if (BeforePopup && !BeforePopup())
        return;
    QComboBox::showPopup();
}
