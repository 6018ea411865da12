#pragma once

#include <QMenu>

// The language menu: one radio item per folder below Language/, named
// "N_<folder>", captioned with the folder name, the current one ticked.
class TLanguageMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TLanguageMenu(QWidget* parent = nullptr);
    // Rebuilds the items from the language folders.
    void rebuild(const QString& currentLanguage);

signals:
    // A language other than the ticked one was chosen.
    void languageChosen(const QString& language);

private:
    QString FCurrent;
};
