#pragma once

#include <QString>

// The texts the update steps write to the log, with their built-in Chinese
// wording; the window replaces them from its language file (one key each).
// Each "%s" stands for the time, "%d"/"%1" for the values named.
struct UpdateTexts
{
    QString BuildingList = QStringLiteral("[%s] - 正在生成文件列表");
    QString ListBuilt = QStringLiteral("[%s] - 文件列表生成完成");
    QString CheckStarted = QStringLiteral("[%s] - 开始检查更新文件...");
    QString UpdateFound = QStringLiteral("[%s] - 检测到新版本, 需更新以下文件: ");
    QString UpToDate = QStringLiteral("[%s] - 当前已是最新版本,无需更新. ");
    QString PackageName = QStringLiteral("[%s] - 升级包: %1");
    QString Unreachable = QStringLiteral("[%s] - 无法连接更新服务器: %1");
    QString UpgradeStarted = QStringLiteral("[%s] - 开始升级操作...");
    QString WaitingForDownload = QStringLiteral("[%s] - 等待开始下载文件...");
    QString DownloadStarted = QStringLiteral("[%s] - 开始下载升级包: \r\n%1");
    QString DownloadDone = QStringLiteral("[%s] - 下载完成.");
    QString UnpackStarted = QStringLiteral("[%s] - 开始解压升级包...");
    QString UnpackDone = QStringLiteral("[%s] - 解压升级包完成.");
    QString StagingStarted = QStringLiteral("[%s] - 开始生成文件目录...");
    QString NoPackage = QStringLiteral("[%s] - 升级包下载失败, 无可解压的文件");
    QString StoppingMain = QStringLiteral("[%s] - 正在关闭主程序...");
    QString Applying = QStringLiteral("[%s] - 正在替换文件...");
    QString Applied = QStringLiteral("[%s] - 更新完成, 共替换 %1 个文件.");
    QString Unreadable = QStringLiteral("[%s] - 无法读取, 按已更改处理: %1");
    QString SelfUpdated = QStringLiteral("[%s] - 在线更新程序的 %1 个文件已替换, 下次启动时生效.");
    QString NotApplied = QStringLiteral("[%s] - 主程序仍在运行, 未替换文件.");
    QString Failed = QStringLiteral("[%s] - 更新失败, 安装未改变: %1");
    QString StartingMain = QStringLiteral("[%s] - 启动主程序: %1");
};
