/*
 * Applies a form's language file to the form and its named children: first the window title, then
 * labels, buttons and group boxes, then actions. Every lookup passes the current text as its
 * default, so controls the file does not mention keep their texts.
 */
#include "core/workspace/forms/TFormTexts.h"

#include "core/lang/TLanguageFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {
const QString ControlSection = QStringLiteral("ConTrol");
} // namespace

void TFormTexts::Apply(QWidget* form, const QString& className)
{
    TLanguageFile file(className);
    if (form->isWindow())
        form->setWindowTitle(file.text(QStringLiteral("FormCaption"), className, form->windowTitle()));
    for (QWidget* child : form->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        // Unnamed widgets have no key, and Qt's internal children (prefix qt_) are left alone.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            // A label that shows a picture keeps its text.
            if (label->pixmap().isNull())
                label->setText(file.text(ControlSection, name, label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            // Buttons without text, such as icon-only buttons, are skipped so the file cannot give
            // them a caption.
            if (!button->text().isEmpty())
                button->setText(file.text(ControlSection, name, button->text()));
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            group->setTitle(file.text(ControlSection, name, group->title()));
        }
    }
    for (QAction* action : form->findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !action->text().isEmpty())
            action->setText(file.text(ControlSection, name, action->text()));
    }
}
