#pragma once

#include "widgets/TThemeColors.h"

#include <QString>
#include <functional>

class QObject;
class QWidget;

// The preparation hook that every form and frame runs when it is created:
// texts from its language file (<language folder><class name>.ini, sections
// "FormCaption" and "ConTrol"), theme colours, saved grid layouts and the
// binding of its queries to a connection. Children are found by object name;
// a nested frame that prepared itself, and the inside of composite widgets,
// are left to themselves. Call it once the form's children exist (at the end of
// building the form, before its own start-up work).
namespace TFormPreparer {
struct TSettings
{
    TThemeColors Colors = TThemeColors::black();
    QString UserCode;
    // Called for each named non-widget child that has a "tag" property, when
    // the owner is one whose queries are bound (tag 0: data, 1: picture).
    std::function<void(QObject* query, int tag)> BindQuery;
};
TSettings& settings();

// Whether the hook binds the queries of this form or frame (by object name or class name).
bool bindsQueriesOf(const QWidget* owner, bool isForm);
} // namespace TFormPreparer

void CreateFormEvent(QWidget* form);
void CreateFrameEvent(QWidget* frame);
