/*
 * Forwards each notice level of TPopupNotices to the desktop's matching pop-up notice function.
 */
#include "modulekit/INotices.h"

#include "widgets/Notices.h"

void TPopupNotices::Info(const QString& text)
{
    ShowInfoNotice(text);
}

void TPopupNotices::Warning(const QString& text)
{
    ShowWarningNotice(text);
}

void TPopupNotices::Error(const QString& text)
{
    ShowErrorNotice(text);
}
