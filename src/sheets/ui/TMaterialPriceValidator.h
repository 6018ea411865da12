#pragma once

#include <QValidator>

// The price field's validator: a decimal number (see MaterialPrice), typed or pasted;
// blanks and full-width digits of a pasted text are taken as the number they spell.
class TMaterialPriceValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
