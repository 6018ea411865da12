#pragma once

#include "widgets/TMsnForm.h"

#include <QApplication>
#include <QStringList>

// The texts of the notices on screen (newest last); closes them.
inline QStringList TakeNotices()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<TMsnForm*>(w)) {
            if (!notice->message().isEmpty() && !notice->property("seen").toBool())
                texts << notice->message();
            notice->setProperty("seen", true);
        }
    return texts;
}
