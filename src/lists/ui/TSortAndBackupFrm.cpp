/*
 * Builds the progress-version and backup dialog of a stored file and carries out the chosen option
 * through TFileVersions. The constructor lays out the option buttons, the version combo and the
 * note, ties OK to Execute so that the dialog closes only on success, runs the preparation pass,
 * and then sets the mode. Execute hands off to setVersion or backup. Both send any failed Status
 * to refused, which turns the known list errors into warnings and anything else into an error
 * dialog. The file's key and its current version are taken once, at construction.
 */
#include "lists/ui/TSortAndBackupFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/TFileVersions.h"
#include "lists/TListError.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSortAndBackupFrm::TSortAndBackupFrm(TModuleContext& context, const TStoredFile& file, bool design, bool useSort,
                                     QWidget* parent)
    : TModuleDialog(context, parent), FFileMid(file.Mid), FCurrentVersion(file.Sort)
{
    setObjectName(QStringLiteral("SortAndBackupFrm"));
    setWindowTitle(QStringLiteral("进度与备份"));
    // The preparation pass looks up texts by the children's object names, so each control that
    // should be translated needs a name.
    gb_Option = new QGroupBox(this);
    gb_Option->setObjectName(QStringLiteral("gb_Option"));
    rb_Version = new QRadioButton(QStringLiteral("指定进度版本"), gb_Option);
    rb_Version->setObjectName(QStringLiteral("rb_Version"));
    rb_Backup = new QRadioButton(QStringLiteral("备份当前文件"), gb_Option);
    rb_Backup->setObjectName(QStringLiteral("rb_Backup"));
    auto* options = new QHBoxLayout(gb_Option);
    options->addWidget(rb_Version);
    options->addWidget(rb_Backup);
    gb_Version = new QGroupBox(QStringLiteral("进度版本"), this);
    gb_Version->setObjectName(QStringLiteral("gb_Version"));
    cb_Version = new QComboBox(gb_Version);
    cb_Version->setObjectName(QStringLiteral("cb_Version"));
    auto* versionLayout = new QHBoxLayout(gb_Version);
    versionLayout->addWidget(cb_Version, 1);
    mm_Note = new QPlainTextEdit(this);
    mm_Note->setObjectName(QStringLiteral("mm_Note"));
    auto* btn_OK = new QPushButton(QStringLiteral("确  定(&O)"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    auto* btn_Cancel = new QPushButton(QStringLiteral("取  消(&C)"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gb_Option);
    layout->addWidget(gb_Version);
    layout->addWidget(mm_Note, 1);
    layout->addLayout(buttons);
    resize(360, 300);
    // Accepting only when Execute returns true keeps the dialog open after an empty choice, an
    // unchanged version or a refusal, so the user can try again.
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        if (Execute())
            accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rb_Version, &QRadioButton::toggled, gb_Version, &QWidget::setEnabled);
    // Prepare runs once every child exists. The version items are added after it, so the combo
    // pass, which rewrites existing items by index, leaves the version names untouched.
    Prepare();

    if (useSort) {
        rb_Version->setChecked(true);
        // If the choices cannot be read, the error is shown and the dialog still opens, with an
        // empty combo.
        const Result<QStringList> choices = TFileVersions(context.DM().Context()).Choices(file, design);
        if (choices)
            cb_Version->addItems(choices.value());
        else
            context.Dialogs().error(this, choices.message());
        // With no item selected the combo text starts empty, so setVersion makes the user pick a
        // version explicitly.
        cb_Version->setCurrentIndex(-1);
    } else {
        // A list without progress versions forces the backup option and disables the option box,
        // so the user cannot switch to versions.
        rb_Backup->setChecked(true);
        gb_Version->hide();
        gb_Option->setEnabled(false);
    }
}

bool TSortAndBackupFrm::Execute()
{
    return rb_Version->isChecked() ? setVersion() : backup();
}

void TSortAndBackupFrm::refused(const Status& status)
{
    // The known refusals get a non-blocking warning. Any other failure opens a modal error showing
    // the status message.
    if (status.is(TListError::VersionTaken))
        Context().Notices().Warning(Txt(TTextId::ProgressVersionTaken));
    else if (status.is(TListError::HasBackup))
        Context().Notices().Warning(Txt(TTextId::HasBackupAlready));
    else if (status.is(TListError::Vanished))
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
    else if (status.is(TListError::Audited))
        Context().Notices().Warning(Txt(TTextId::RecordAudited));
    else
        Context().Dialogs().error(this, status.message());
}

bool TSortAndBackupFrm::setVersion()
{
    const QString version = cb_Version->currentText().trimmed();
    if (version.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::ChooseProgressVersion));
        cb_Version->setFocus();
        return false;
    }
    // Picking the version the file already has returns false without a notice, so OK does nothing.
    if (version == FCurrentVersion)
        return false;
    // A blank note is replaced with the default note text. A non-blank note is passed untrimmed.
    const QString note =
        mm_Note->toPlainText().trimmed().isEmpty() ? Txt(TTextId::ProgressVersionNote) : mm_Note->toPlainText();
    const Status set = TFileVersions(Context().DM().Context()).SetVersion(FFileMid, version, note);
    if (!set) {
        refused(set);
        return false;
    }
    // "…由[%s]修改为[%s]": the former version, then the new one.
    const QStringList parts =
        Txt(FCurrentVersion.isEmpty() ? TTextId::ProgressVersionSet : TTextId::ProgressVersionChanged)
            .split(QStringLiteral("%s"));
    const QStringList values = FCurrentVersion.isEmpty() ? QStringList{version} : QStringList{FCurrentVersion, version};
    QString done = parts.value(0);
    for (int i = 1; i < parts.size(); ++i)
        done += values.value(i - 1) + parts.at(i);
    Context().Notices().Info(done);
    return true;
}

bool TSortAndBackupFrm::backup()
{
    // The note goes to the backup exactly as typed, even when it is empty.
    const Status made = TFileVersions(Context().DM().Context()).Backup(FFileMid, mm_Note->toPlainText());
    if (!made) {
        refused(made);
        return false;
    }
    Context().Notices().Info(Txt(TTextId::Done));
    return true;
}
