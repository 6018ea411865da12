#pragma once

#include <QString>

class QObject;

// The designed text of a control (its text, or its hint under another
// property name), kept aside the first time it is asked for, so that every
// language applied later starts from it rather than from the previous language.
QString DesignedText(QObject* control, const char* property, const QString& current);
