#pragma once

#include "files/TFileStore.h"

#include <optional>

class IStoredFileOpener;
class QWidget;
class TModuleContext;

// The store commands with their questions and messages, for the lists and the capture.

// The foreign-edit question: the remark to give the copy ("" when the user owns and last
// changed the file), or none when the user said No or the file is gone (already said).
std::optional<QString> AskForeignEdit(TModuleContext& context, QWidget* parent, const QString& fileMid,
                                      const QString& operationCaption);

// Shows a read-only copy; refusals and failures are reported. True when shown.
bool ViewStoredFileWithMessages(TModuleContext& context, QWidget* parent, IStoredFileOpener* opener,
                                TViewWhich which, const QString& fileMid, int serialNo);

// Deletes a stored file after its checks and "您确定要执行删除操作吗？"; true when deleted.
bool DeleteStoredFileWithQuestion(TModuleContext& context, QWidget* parent, const QString& fileMid, bool designMode);

// Stores a new preview and thumbnail: asks before replacing a preview, then the
// foreign-edit question; true when stored.
bool ReplacePreviewWithQuestions(TModuleContext& context, QWidget* parent, const QString& fileMid,
                                 const QByteArray& preview, const QByteArray& thumbnail);

// The store of the context's session (its user and rights).
TFileStore StoreOf(const TModuleContext& context);
