/*
 * A line edit with Find and Clear buttons that all feed one signal, findTextChanged, carrying the
 * current text. Typing emits the signal on every change. Return and Find emit the same text again,
 * so a listener can re-run the search even when the text did not change.
 */
#include "widgets/TFindPanel.h"

#include "lang/Texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFindPanel::TFindPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindPanel"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 5, 6, 5);
    layout->setSpacing(6);
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("FindEdit"));
    FEdit->setClearButtonEnabled(true);
    FEdit->setMinimumWidth(220);
    FEdit->setMaximumWidth(360);
    FFind = new QToolButton(this);
    FClear = new QToolButton(this);
    FFind->setObjectName(QStringLiteral("FindButton"));
    FClear->setObjectName(QStringLiteral("ClearButton"));
    layout->addWidget(FEdit);
    layout->addWidget(FFind);
    layout->addWidget(FClear);
    layout->addStretch(1);
    // Called only after both buttons exist, because it sets their captions.
    retranslate();
    connect(FEdit, &QLineEdit::textChanged, this, &TFindPanel::findTextChanged);
    connect(FEdit, &QLineEdit::returnPressed, this, [this] { emit findTextChanged(FEdit->text()); });
    connect(FFind, &QToolButton::clicked, this, [this] { emit findTextChanged(FEdit->text()); });
    // Clearing goes through textChanged, so listeners receive an empty text and can drop the
    // search.
    connect(FClear, &QToolButton::clicked, FEdit, &QLineEdit::clear);
}

void TFindPanel::retranslate()
{
    FEdit->setPlaceholderText(Txt(TTextId::Find) + QStringLiteral("..."));
    FFind->setText(Txt(TTextId::Find));
    FClear->setText(Txt(TTextId::Clear));
}

QString TFindPanel::text() const
{
    return FEdit->text();
}

void TFindPanel::setText(const QString& text)
{
    FEdit->setText(text);
}
