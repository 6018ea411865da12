/*
 * A row widget that shows a caption and eight digit labels for the registered-user count. The
 * constructor builds the row and shows the starting count. SetRegNum normalises a new value
 * through TRegNum and redraws. Each digit is a picture from the resource library, or that
 * position's character as text when no picture loads.
 */
#include "core/account/ui/TRegCounter.h"

#include "core/account/TRegNum.h"
#include "core/account/ui/TPictures.h"

#include <QHBoxLayout>
#include <QLabel>

TRegCounter::TRegCounter(QWidget* parent) : QWidget(parent), FCaption(new QLabel(QStringLiteral("已注册用户"), this))
{
    setObjectName(QStringLiteral("pnl_RegNum"));
    FCaption->setObjectName(QStringLiteral("lbl_RegNum"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Stretches on both sides keep the caption and digits centred in the row.
    row->addStretch();
    row->addWidget(FCaption);
    row->addSpacing(6);
    // One label per position; showDigits fills as many positions as there are labels.
    for (int i = 0; i < 8; ++i) {
        auto* digit = new QLabel(this);
        digit->setObjectName(QStringLiteral("img_%1").arg(i));
        digit->setFixedSize(16, 22);
        digit->setScaledContents(true);
        FDigits << digit;
        row->addWidget(digit);
    }
    row->addStretch();
    showDigits();
}

void TRegCounter::SetRegNum(int value)
{
    FRegNum = TRegNum::Normalised(value);
    showDigits();
}

QString TRegCounter::caption() const
{
    return FCaption->text();
}

void TRegCounter::setCaption(const QString& text)
{
    FCaption->setText(text);
}

void TRegCounter::showDigits()
{
    for (int i = 0; i < FDigits.size(); ++i) {
        // A missing picture falls back to the character at the same position of TRegNum::Digits.
        const QPixmap picture = TPictures::Named(TRegNum::DigitResource(FRegNum, i));
        if (picture.isNull())
            FDigits[i]->setText(TRegNum::Digits(FRegNum).mid(i, 1));
        else
            FDigits[i]->setPixmap(picture);
    }
}
