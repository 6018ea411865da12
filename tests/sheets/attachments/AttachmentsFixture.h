#pragma once

#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"

#include "base/AppPaths.h"
#include "db/TDMSystem.h"
#include "modulekit/TModuleServices.h"
#include "pictures/IFolderExclusions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Scripted dialogs whose multi-select file dialog picks several files at once.
class TMultiPickDialogs : public ScriptedDialogs
{
public:
    // The choices of the next multi-select dialogs, in turn; then they are cancelled.
    QList<QStringList> Picks;
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        return Picks.isEmpty() ? QStringList() : Picks.takeFirst();
    }
};

// The watcher's exclusions as the forms use them, with what a test wants checked while a
// folder is held and when it is released.
class TRecordedExclusions : public IFolderExclusions
{
public:
    void Hold(const QString& folder, const QString&) override
    {
        Events << QStringLiteral("hold ") + folder;
        if (OnHold)
            OnHold(folder);
    }
    void Release(const QString& folder, const QString&) override
    {
        Events << QStringLiteral("release ") + folder;
        if (OnRelease)
            OnRelease(folder);
    }
    QStringList Events;
    std::function<void(const QString&)> OnHold;
    std::function<void(const QString&)> OnRelease;
};

// The attachment forms on a schema of their own, logged in as "u1", in a temporary
// installation folder, with scripted dialogs, recorded notices and recorded exclusions.
class AttachmentsFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        ASSERT_TRUE(Install.isValid() && Work.isValid());
        AppPaths::setInstallDir(Install.path());
        Dm->SetUserCode(QStringLiteral("u1"));
        Exclusions = std::make_shared<TRecordedExclusions>();
        Services.Provide<IFolderExclusions>(Exclusions);
        Context = std::make_unique<TModuleContext>(*Dm, Config, Dialogs, Workspace, Workspace);
        Context->SetServices(&Services);
    }
    void TearDown() override { AppPaths::setInstallDir(QString()); }

    QString PictureTable(const QString& table) const { return Dm->PictureTable(table); }
    QStringList TakeNotices() { return std::exchange(Workspace.Notices, {}); }

    void AddSheet(const QString& mid, const QString& styleNo, const QString& maker) const
    {
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cMaker) VALUES (?, ?, ?, ?)"),
             {mid, mid, styleNo, maker});
    }
    // An attachment written straight into the store.
    void AddAttachment(const QString& mid, const QString& owner, const QString& fileName, const QString& fileType,
                       const QByteArray& content, const QString& memo = QString()) const
    {
        Exec(QStringLiteral("INSERT INTO %1 (MID, LID, FileName, FileType, FileUser, FileDate, cMemo, Files) "
                            "VALUES (?, ?, ?, ?, 'u1', NOW(), ?, ?)")
                 .arg(PictureTable(QStringLiteral("KmFileStorage"))),
             {mid, owner, fileName, fileType, memo, content});
    }
    QVariant Stored(const QString& column, const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE MID = ?")
                          .arg(column, PictureTable(QStringLiteral("KmFileStorage"))),
                      {mid});
    }
    // A file of `size` bytes in the work folder.
    QString WorkFile(const QString& name, qsizetype size, char fill = 'x') const
    {
        const QString path = QDir(Work.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, fill));
        return path;
    }

    QTemporaryDir Install;
    QTemporaryDir Work;
    TSysConfig Config{Work.filePath(QStringLiteral("SoftConfig.ini"))};
    TMultiPickDialogs Dialogs;
    TRecordingWorkspace Workspace;
    TModuleServices Services;
    std::shared_ptr<TRecordedExclusions> Exclusions;
    std::unique_ptr<TModuleContext> Context;
};
