#pragma once

#include <QWidget>

// The page of a tile whose module this installation does not have yet.
class TModuleUnavailablePage : public QWidget
{
    Q_OBJECT
public:
    TModuleUnavailablePage(const QString& caption, QWidget* parent = nullptr);
};
