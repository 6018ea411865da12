/*
 * Runs a dialog for picking a user from a table of codes and names, with a filter box that limits
 * the list to users of the picker type given by aType. SetAType sets the box's text and visibility
 * and then loads the table; Reload picks the signed-in user's row, or else the first row.
 * Double-click or OK accepts the dialog, and SelectedUserCode reads the code from the current
 * row's first column.
 */
#include "core/users/ui/TSysUserFrm.h"
#include "core/users/ui/TTableHeaders.h"
#include "core/users/ui/TUserTable.h"

#include "core/users/TUserRepository.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "widgets/Notices.h"
#include "modulekit/TPreparation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSysUserFrm::TSysUserFrm(TDMSystem& dm, const QString& aType, QWidget* parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("SysUserFrm"));
    setWindowTitle(QStringLiteral("用户选择"));
    resize(420, 480);
    FGrid = TUserTable::Create(this, QStringLiteral("grd_User"));
    cb_Filter = new QCheckBox(this);
    cb_Filter->setObjectName(QStringLiteral("cb_Filter"));
    // The filter starts ticked, so the first load lists only users of the picker type.
    cb_Filter->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btn_OK"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确 定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btn_Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消(&C)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cb_Filter);
    layout->addWidget(FGrid, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // Changing the filter reloads the table at once.
    connect(cb_Filter, &QCheckBox::toggled, this, &TSysUserFrm::Reload);
    CreateFormEvent(this);
    TTableHeaders::Apply(FGrid, QStringLiteral("TSysUserFrm"), {"col_UserCode", "col_UserName"});
    SetAType(aType);
}

void TSysUserFrm::SetAType(const QString& aType)
{
    FAType = aType;
    const TUserPickerType type = UserPickerTypeOf(aType);
    static const QHash<TUserPickerType, TTextId> prompts = {{TUserPickerType::Design, TTextId::OnlyDesignUsers},
                                                            {TUserPickerType::Plate, TTextId::OnlyPlateUsers},
                                                            {TUserPickerType::Template, TTextId::OnlyTemplateUsers}};
    // The All type has nothing to filter, so the box is hidden; types with no prompt in the table
    // keep the box's current text.
    cb_Filter->setVisible(type != TUserPickerType::All);
    if (prompts.contains(type))
        cb_Filter->setText(Txt(prompts.value(type)));
    Reload();
}

void TSysUserFrm::Reload()
{
    // While WriteLanguage() is true nothing is loaded and the table keeps its rows.
    if (FDM.WriteLanguage())
        return;
    // An unticked filter lists all users, whatever aType is.
    const TUserPickerType type = cb_Filter->isChecked() ? UserPickerTypeOf(FAType) : TUserPickerType::All;
    const Result<QList<TUserRow>> users = TUserRepository(FDM).Users(type);
    if (!users) {
        // On a read failure the table is emptied, so no stale code can be returned.
        FGrid->setRowCount(0);
        ShowErrorNotice(users.message());
        return;
    }
    const int own = TUserTable::Fill(FGrid, users.value(), FDM.UserCode());
    if (own >= 0)
        FGrid->setCurrentCell(own, 0);
    else if (FGrid->rowCount() > 0)
        FGrid->setCurrentCell(0, 0);
}

QString TSysUserFrm::SelectedUserCode() const
{
    const int row = FGrid->currentRow();
    // The code comes from the first column of the current row; empty when no row is current.
    return row >= 0 ? FGrid->item(row, 0)->text() : QString();
}
