#pragma once

#include <QString>

// Names and defaults shared by the update client and server.
namespace UpdateProtocol {

inline constexpr quint16 DefaultPort = 10101;
inline constexpr quint16 DefaultHttpPort = 8008;
inline const QString CheckCommand = QStringLiteral("getIsUpdate");
inline const QString DownloadCommand = QStringLiteral("getUpdateFile");
inline const QString InventoryFileName = QStringLiteral("FileList_Cli.dat");
inline const QString UpdateListFileName = QStringLiteral("UpdateList.dat");
// Upper bound of an inventory the server accepts.
inline constexpr qint64 MaxInventoryBytes = 64 * 1024 * 1024;
// Upper bound of the changed-file list the client accepts.
inline constexpr qint64 MaxUpdateListBytes = 16 * 1024 * 1024;
// The server may build a package before it answers a check.
inline constexpr int CheckAnswerWaitMs = 10 * 60 * 1000;

// A name received over the wire that may become a file name: no separators,
// not "." or "..", no control characters.
bool isPlainFileName(const QString& name);

} // namespace UpdateProtocol
