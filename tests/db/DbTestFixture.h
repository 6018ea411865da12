#pragma once

#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"
#include "support/TestSchema.h"

#include <gtest/gtest.h>
#include <memory>

// A schema per test process (CTest runs every case in its own process) and a connected
// data module per case.
class DbTestFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Schema = std::make_unique<TestSchema>(QStringLiteral("db")); }
    static void TearDownTestSuite() { Schema.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(Schema->isValid()) << Schema->error().toStdString();
        Dm = std::make_unique<TDMSystem>();
        Schema->applyTo(*Dm);
        const Status s = Dm->InitializeConnection();
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
    }

    const SqlExecutor& Sql() const { return Dm->Data(); }

    // Runs a statement and fails the test on error; returns the affected rows.
    int Exec(const QString& sql, const QVariantList& values = {}) const
    {
        Result<int> r = Sql().exec(sql, values);
        EXPECT_TRUE(r.ok()) << sql.toStdString() << ": " << r.message().toStdString();
        return r.ok() ? r.value() : -1;
    }

    QVariant Scalar(const QString& sql, const QVariantList& values = {}) const
    {
        Result<QVariant> r = Sql().scalar(sql, values);
        EXPECT_TRUE(r.ok()) << sql.toStdString() << ": " << r.message().toStdString();
        return r.ok() ? r.value() : QVariant();
    }

    static inline std::unique_ptr<TestSchema> Schema;
    std::unique_ptr<TDMSystem> Dm;
};

// Texts that break naive quoting or narrow character sets.
inline const QStringList& TrickyTexts()
{
    static const QStringList texts = {
        QStringLiteral("O'Brien's \"best\""),
        QStringLiteral("back\\slash"),
        QStringLiteral("trailing\\"),
        QStringLiteral("款号-甲乙丙"),
        QStringLiteral("emoji 👗👜"),
        QStringLiteral("'; DROP TABLE KmTemplete; --"),
        QStringLiteral("50%_off"),
    };
    return texts;
}
