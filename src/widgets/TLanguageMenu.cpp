/*
 * Fills a menu with one checkable item per available language, all in one exclusive action group.
 * A choice is reported only when it differs from the remembered current language.
 */
#include "widgets/TLanguageMenu.h"

#include "lang/TLanguage.h"

#include <QActionGroup>

TLanguageMenu::TLanguageMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("LanguageMenu"));
}

void TLanguageMenu::rebuild(const QString& currentLanguage)
{
    clear();
    FCurrent = currentLanguage;
    auto* group = new QActionGroup(this);
    for (const QString& language : TLanguage::availableLanguages()) {
        QAction* item = addAction(language);
        item->setObjectName(QStringLiteral("N_") + language);
        item->setCheckable(true);
        item->setChecked(language.compare(currentLanguage, Qt::CaseInsensitive) == 0);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, language] {
            // The choice is compared without case against FCurrent, so picking the ticked item
            // again emits nothing.
            if (language.compare(FCurrent, Qt::CaseInsensitive) == 0)
                return;
            FCurrent = language;
            emit languageChosen(language);
        });
    }
}
