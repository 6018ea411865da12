/*
 * Shows non-blocking notices sized to the primary screen's work area, using a process-wide
 * position and display time that SetNoticeDefaults changes and the two getters read back.
 */
#include "widgets/Notices.h"

#include "widgets/TMsnForm.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
TShowPos gPosition = spMiddleTop;
int gSeconds = 5;
} // namespace

TMsnForm* ShowNotice(const QString& text, TMsgKind kind)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the notice is placed within a 1024×768 area at the origin.
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    auto* notice = new TMsnForm(workArea);
    notice->setMessage(text, kind);
    notice->showAt(gPosition, gSeconds);
    return notice;
}

TMsnForm* ShowErrorNotice(const QString& text)
{
    return ShowNotice(text, mkError);
}

TMsnForm* ShowInfoNotice(const QString& text)
{
    return ShowNotice(text, mkInfo);
}

TMsnForm* ShowWarningNotice(const QString& text)
{
    return ShowNotice(text, mkWarning);
}

void SetNoticeDefaults(TShowPos position, int displaySeconds)
{
    gPosition = position;
    // Display times below one second become 1, so both 0 and -3 give 1.
    gSeconds = std::max(1, displaySeconds);
}

TShowPos NoticePosition()
{
    return gPosition;
}

int NoticeDisplaySeconds()
{
    return gSeconds;
}
