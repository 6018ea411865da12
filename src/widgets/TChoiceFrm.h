#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;

// Asks for one of a few options as radio buttons, none preset. OK without a choice warns
// and keeps the dialog open.
class TChoiceFrm : public QDialog
{
    Q_OBJECT
public:
    TChoiceFrm(const QString& caption, const QStringList& options, QString noChoiceWarning, QWidget* parent = nullptr);

    // The chosen option's index, -1 before a choice.
    int choice() const;

    void accept() override;

private:
    QButtonGroup* FGroup = nullptr;
    QString FNoChoiceWarning;
};
