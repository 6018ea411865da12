/*
 * Holds the texts the history forms, the remark editor and the file store show themselves. Each
 * `TFormText` pairs a form name and a key with its default text. The version form and the backup
 * form each keep their own swap question, so the two can be translated separately even though
 * their defaults match.
 */
#pragma once

#include "lang/TFormText.h"

// Texts the history forms and the remark editor show by themselves.
namespace FileHistoryTexts {
inline const TFormText VersionSwapQuestion{"TFileHistoryVersionFrm", "msg_SwapQuestion",
                                           "该操作将对调更改管理中的文件与当前文件,是否继续操作?"};
inline const TFormText VersionRestoreHint{"TFileHistoryVersionFrm", "msg_RestoreHint", "还原"};

inline const TFormText BackupReplaceQuestion{
    "TFileBackupFrm", "msg_ReplaceQuestion",
    "该操作将使用更改管理中的文件替换当前文件,并删除更改管理记录,是否继续操作?"};
inline const TFormText BackupSwapQuestion{"TFileBackupFrm", "msg_SwapQuestion",
                                          "该操作将对调更改管理中的文件与当前文件,是否继续操作?"};
inline const TFormText BackupRestoreHint{"TFileBackupFrm", "msg_RestoreHint", "备份文件还原"};
// These four are the captions `TFileBackupFrm::Shown` gives the `cBakupType` codes Modify,
// OutputPrint, Grading and ExceptionModify.
inline const TFormText KindModify{"TFileBackupFrm", "val_Modify", "更改备份"};
inline const TFormText KindOutputPrint{"TFileBackupFrm", "val_OutputPrint", "打印输出备份"};
inline const TFormText KindGrading{"TFileBackupFrm", "val_Grading", "放码备份打版"};
inline const TFormText KindExceptionModify{"TFileBackupFrm", "val_ExceptionModify", "打版异样修改"};

inline const TFormText RemarkRequired{"TRemarkFrm", "msg_RemarkRequired", "请填写备注信息"};

// Keyed under TFileStore rather than a history form.
inline const TFormText NoViewer{"TFileStore", "msg_NoViewer", "该模块尚未提供"};
} // namespace FileHistoryTexts
