#pragma once

#include "widgets/TNoticeGeometry.h"

#include <QString>

class TMsnForm;

// Non-blocking notices; each returns at once. Captions come from the text table.
TMsnForm* ShowNotice(const QString& text, TMsgKind kind);
TMsnForm* ShowErrorNotice(const QString& text);
TMsnForm* ShowInfoNotice(const QString& text);
TMsnForm* ShowWarningNotice(const QString& text);

// Process-wide defaults: spMiddleTop and 5 seconds.
void SetNoticeDefaults(TShowPos position, int displaySeconds);
TShowPos NoticePosition();
int NoticeDisplaySeconds();
