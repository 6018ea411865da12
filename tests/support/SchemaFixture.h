#pragma once

#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"
#include "support/TestSchema.h"

#include <gtest/gtest.h>
#include <memory>

// A pooled schema per test suite (CTest runs every case in its own process) and a data
// module connected to it per case (pelmora_testsupport_db). A suite that needs a schema of
// its own replaces SetUpTestSuite and fills Schema itself.
class SchemaFixture : public ::testing::Test
{
protected:
    // Tagged with the suite's name, so that a fresh schema (when the pool is busy) tells
    // whose it is.
    static void SetUpTestSuite()
    {
        const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        Schema = std::make_unique<TestSchema>(QString::fromUtf8(suite ? suite->name() : "schema"));
    }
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
