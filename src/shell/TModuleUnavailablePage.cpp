/*
 * Builds the placeholder page for a tile that has no registered module. It shows the tile's
 * caption above a fixed grey notice, both centred, in a vertical layout, and then passes the
 * finished widget to CreateFrameEvent.
 */
#include "shell/TModuleUnavailablePage.h"

#include "modulekit/TPreparation.h"

#include <QLabel>
#include <QVBoxLayout>

TModuleUnavailablePage::TModuleUnavailablePage(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ModuleUnavailablePage"));
    auto* title = new QLabel(caption, this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 300;"));
    auto* lbl_Message = new QLabel(QStringLiteral("该模块尚未提供, 将在后续版本中开放."), this);
    lbl_Message->setObjectName(QStringLiteral("lbl_Message"));
    lbl_Message->setAlignment(Qt::AlignCenter);
    lbl_Message->setStyleSheet(QStringLiteral("font-size: 15px; color: #8a8a8a;"));
    auto* layout = new QVBoxLayout(this);
    // Stretch factors of 2 above and 3 below place the caption and notice a little above the
    // vertical centre.
    layout->addStretch(2);
    layout->addWidget(title);
    layout->addSpacing(12);
    layout->addWidget(lbl_Message);
    layout->addStretch(3);
    CreateFrameEvent(this);
}
