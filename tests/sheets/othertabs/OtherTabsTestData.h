#pragma once

#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"

#include "db/DbConstants.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QWidget>

// One process sheet (base size M) and a module context offscreen; the sub-tables, values and
// pictures of the suite's schema are emptied before each case.
class OtherTabsFixture : public SchemaFixture
{
protected:
    static inline const QString Sheet = QStringLiteral("{SHEET-OT}");

    void SetUp() override
    {
        SchemaFixture::SetUp();
        for (const char* table : {"KmTemplete", "KmStyleSize", "KmMeasure", "SubTemplate", "KmTempletPic"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("DELETE FROM %1").arg(Pictures()));
        Exec(QStringLiteral("DELETE FROM KmNormalType WHERE MID LIKE '{OT-%' OR PreMID LIKE '{OT-%'"));
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cStandardSize) VALUES (?, 'T1', 'M')"), {Sheet});
    }

    void TearDown() override
    {
        Forms.clear();
        Ctx.reset();
    }

    QString Pictures() const { return Dm->PictureTable(QStringLiteral("KmPicture")); }

    void SetSizes(const QStringList& sizes)
    {
        for (int i = 0; i < sizes.size(); ++i)
            Exec(QStringLiteral("INSERT INTO KmStyleSize (MID, LID, iSerialNo, cSize) VALUES (UUID(), ?, ?, ?)"),
                 {Sheet, i + 1, sizes.at(i)});
    }

    // A JPEG of w×h (a picture the forms accept) or a text file (one they refuse) in the
    // context's folder.
    QString WriteJpeg(const QString& name, int w = 300, int h = 200)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = Ctx->Dir.filePath(name);
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    QString WriteText(const QString& name)
    {
        const QString path = Ctx->Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        return path;
    }

    // Keeps a form for the case's lifetime (destroyed before the context).
    template <typename T> T& Keep(T* form)
    {
        Forms.emplace_back(form);
        form->resize(1000, 600);
        form->show();
        return *form;
    }

    static void Trigger(QWidget& form, const char* name)
    {
        QAction* action = form.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    int Count(const QString& sql, const QVariantList& values = {}) { return Scalar(sql, values).toInt(); }

    std::unique_ptr<ModuleTestContext> Ctx;
    std::vector<std::unique_ptr<QWidget>> Forms;
};
