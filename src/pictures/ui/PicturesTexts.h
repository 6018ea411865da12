#pragma once

#include "lang/TFormText.h"

// Texts the picture commands and the viewer show by themselves.
namespace PicturesTexts {
inline const TFormText DownloadDone{"TPictureViewerFrm", "msg_DownloadDone", "下载操作完成,是否打开文件所在目录？"};
inline const TFormText ModuleMissing{"TPictureViewerFrm", "msg_ModuleMissing", "该模块尚未提供"};
inline const TFormText NotExported{"TPictureViewerFrm", "msg_NotExported", "该图片格式不能导出"};
inline const TFormText UnsafeName{"TPictureViewerFrm", "msg_UnsafeName", "图片名称不是有效的文件名,无法继续操作"};
inline const TFormText NotAllowed{"TPictureViewerFrm", "msg_NotAllowed", "不能查看该数据表的图片"};
} // namespace PicturesTexts
