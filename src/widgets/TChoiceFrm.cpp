/*
 * Shows the options as radio buttons in one button group, each using its list index as its id, and
 * refuses OK until one of them is chosen.
 */
#include "widgets/TChoiceFrm.h"

#include "widgets/IUserDialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TChoiceFrm::TChoiceFrm(const QString& caption, const QStringList& options, QString noChoiceWarning, QWidget* parent)
    : QDialog(parent), FGroup(new QButtonGroup(this)), FNoChoiceWarning(std::move(noChoiceWarning))
{
    setWindowTitle(caption);
    auto* box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new QRadioButton(options.at(i), box);
        option->setObjectName(QStringLiteral("rb_Option%1").arg(i));
        // The id is the option's position in the list, so choice() returns it directly.
        // QButtonGroup is exclusive by default, so at most one option is checked.
        FGroup->addButton(option, i);
        boxLayout->addWidget(option);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TChoiceFrm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TChoiceFrm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(buttons);
}

int TChoiceFrm::choice() const
{
    return FGroup->checkedId();
}

void TChoiceFrm::accept()
{
    // checkedId is -1 while nothing is checked. In that case the warning is shown and the dialog
    // stays open; Cancel still closes it.
    if (choice() < 0) {
        UserDialogs().warning(this, FNoChoiceWarning);
        return;
    }
    QDialog::accept();
}
