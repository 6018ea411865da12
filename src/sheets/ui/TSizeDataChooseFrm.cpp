/*
 * Asks the user to choose before wash or after wash through the shared choice dialog: index 1
 * gives true, index 0 gives false, and a negative (cancelled) choice gives nullopt.
 */
#include "sheets/ui/TSizeDataChooseFrm.h"

#include "lang/Texts.h"
#include "sheets/ui/SizeDialogTexts.h"
#include "widgets/IUserDialogs.h"

std::optional<bool> TSizeDataChooseFrm::ChooseAfterWash(QWidget* parent)
{
    using namespace SizeDialogTexts;
    const int choice = UserDialogs().chooseOne(parent, FormText(ChooseChartCaption),
                                               {FormText(BeforeWash), FormText(AfterWash)}, FormText(ChooseChartFirst));
    if (choice < 0)
        return std::nullopt;
    return choice == 1;
}
