/*
 * Checks price input through MaterialPrice: invalid text is refused, and any other text is
 * replaced by its normalised form and reported as acceptable or intermediate.
 */
#include "sheets/ui/TMaterialPriceValidator.h"

#include "sheets/MaterialPrice.h"

QValidator::State TMaterialPriceValidator::validate(QString& input, int& pos) const
{
    const QString normalised = MaterialPrice::Normalised(input);
    const MaterialPrice::TState state = MaterialPrice::Check(normalised);
    if (state == MaterialPrice::TState::Invalid)
        return Invalid;
    if (normalised != input) {
        // The cursor moves back by the number of characters normalising removed, clamped to the
        // new text; for example "1 2" with the cursor at 3 becomes "12" with the cursor at 2.
        pos = std::clamp(pos - int(input.size() - normalised.size()), 0, int(normalised.size()));
        input = normalised;
    }
    return state == MaterialPrice::TState::Acceptable ? Acceptable : Intermediate;
}
