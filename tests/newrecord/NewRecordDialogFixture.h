#pragma once

#include "NewSheetTestData.h"
#include "modulekit/ModuleTestContext.h"
#include "support/TestSchema.h"

#include "newrecord/ui/TNewRecordSeams.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>

// A module context on a pooled schema for the dialogs, with recorded notices and scripted
// user dialogs; seams start empty (no other module there).
class NewRecordDialogFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        Schema = std::make_unique<TestSchema>(QString::fromUtf8(suite ? suite->name() : "newrecord"));
    }
    static void TearDownTestSuite() { Schema.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(Schema->isValid()) << Schema->error().toStdString();
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        const Status s = Ctx->Dm.InitializeConnection();
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        Ctx->Dm.SetUserCode(QStringLiteral("u1"));
    }

    const SqlExecutor& Sql() const { return Ctx->Dm.Data(); }
    TModuleContext& Context() const { return Ctx->Context; }
    int Count(const QString& sql, const QVariantList& values = {}) const
    {
        return NewSheetTestData::Scalar(Sql(), sql, values).toInt();
    }
    QString PictureTable() const { return Ctx->Dm.PictureTable(QStringLiteral("KmPicture")); }
    // The notices shown since the last call.
    QStringList TakeNotices()
    {
        const QStringList shown = Ctx->Workspace.Notices;
        Ctx->Workspace.Notices.clear();
        return shown;
    }

    // An upload that stores a small picture under the key, as the picture module does.
    void ProvideUpload()
    {
        Seams.UploadSheetStylePicture = [this](TModuleContext&, QWidget*, const QString& key) -> Result<QByteArray> {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            const Result<int> r = Sql().exec(
                QStringLiteral("INSERT INTO %1 (MID, LID, cFileType, iMinPicture) VALUES (UUID(), ?, 'Plate', ?)")
                    .arg(PictureTable()),
                {key, bytes});
            if (!r)
                return Result<QByteArray>::failure(r.code(), r.message());
            return bytes;
        };
    }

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

    static inline std::unique_ptr<TestSchema> Schema;
    std::unique_ptr<ModuleTestContext> Ctx;
    TNewRecordSeams Seams;
};
