#pragma once

#include "base/Result.h"
#include "modulekit/TModuleFrame.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
struct TStoredFile;

// "进度与备份" of a stored file: option 0 gives the file another progress version (the
// former one kept as a "Version" copy), option 1 backs its content up ("Modify" copy).
// A list that does not work with progress versions offers the backup only. OK closes the
// dialog when the change was made; a refusal keeps it open.
class TSortAndBackupFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TSortAndBackupFrm(TModuleContext& context, const TStoredFile& file, bool design, bool useSort,
                      QWidget* parent = nullptr);

    // Runs the chosen option; true when it changed the file.
    bool Execute();

    QGroupBox* gb_Option = nullptr;
    QRadioButton* rb_Version = nullptr;
    QRadioButton* rb_Backup = nullptr;
    QGroupBox* gb_Version = nullptr;
    QComboBox* cb_Version = nullptr;
    QPlainTextEdit* mm_Note = nullptr;

private:
    bool setVersion();
    bool backup();
    void refused(const Status& status);

    QString FFileMid;
    QString FCurrentVersion;
};
