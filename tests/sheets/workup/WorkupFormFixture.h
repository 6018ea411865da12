#pragma once

#include "WorkupFixture.h"

#include "modulekit/ModuleTestContext.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <functional>
#include <memory>

// The work-up forms offscreen on the fixture's data: a module context whose dialogs are
// scripted and whose notices are recorded, and picture files to choose.
class WorkupFormFixture : public WorkupFixture
{
protected:
    void SetUp() override
    {
        WorkupFixture::SetUp();
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(User);
    }

    void TearDown() override { Ctx.reset(); }

    // A file in the context's folder holding `bytes`; its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Ctx->Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    // Runs `act` on the modal dialog of type D once it is shown (from inside its exec()).
    template <typename D> static void WhenShown(std::function<void(D&)> act)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*dialog);
            }
        });
        timer->start();
    }

    std::unique_ptr<ModuleTestContext> Ctx;
};
