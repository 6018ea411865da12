/*
 * Builds a modal dialog asking for the name of a new Tessel file. It has a name row, where the
 * line edit sits between a caption and a fixed ".vsf" label, and an OK/Cancel row that accepts or
 * rejects the dialog. The caller runs it and reads FileName() after acceptance, so the suffix is
 * never part of the entered text.
 */
#include "files/ui/TNewTesselFileFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNewTesselFileFrm::TNewTesselFileFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("NewTesselFileFrm"));
    setWindowTitle(QStringLiteral("新增Tessel文件"));
    auto* lbl_FileName = new QLabel(QStringLiteral("文件名称："), this);
    lbl_FileName->setObjectName(QStringLiteral("lbl_FileName"));
    edt_FileName = new QLineEdit(this);
    edt_FileName->setObjectName(QStringLiteral("edt_FileName"));
    edt_FileName->setMaxLength(190); // the name column, less the ".vsf"
    auto* lbl_Ext = new QLabel(QStringLiteral(".vsf"), this);
    lbl_Ext->setObjectName(QStringLiteral("lbl_Ext"));
    auto* name = new QHBoxLayout;
    name->addWidget(lbl_FileName);
    name->addWidget(edt_FileName, 1);
    name->addWidget(lbl_Ext);

    auto* btn_OK = new QPushButton(QStringLiteral("确  定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    // OK is the default button, so Enter in the name field accepts without any check; a blank name
    // comes back as "" for the caller to refuse.
    btn_OK->setDefault(true);
    auto* btn_Cancel = new QPushButton(QStringLiteral("取  消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addLayout(buttons);
    resize(360, 110);
    Prepare();
}

QString TNewTesselFileFrm::FileName() const
{
    // "  a  " yields "a" and all spaces yield "", so callers must test for emptiness on this
    // result.
    return edt_FileName->text().trimmed();
}
