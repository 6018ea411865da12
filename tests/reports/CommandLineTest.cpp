/*
 * Runs the report program as a separate process from the samples directory and checks its exit
 * code, standard output and standard error. One test renders each sample report to three formats
 * from CSV datasets. Another covers error exits for bad input. A third reads SQL datasets with the
 * password taken from the environment. runReport collects one run, and sampleDatasets builds the
 * dataset arguments from the sample files.
 */
#include "ReportTestSupport.h"

#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ReportTestSupport;

namespace {

// exitCode stays -1 when the program timed out or did not exit normally, so a crash cannot match
// an expected code of 0, 1 or 2.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runReport(const QStringList& arguments,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(samplesDir());
    process.start(QStringLiteral(PELMORA_REPORT_PROGRAM), arguments);
    ProgramRun run;
    // After 60 seconds the run is given up, and out and err stay empty.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Turns each sample file Name.Dataset.csv into --dataset Dataset=file;
// SheetList.frxDB_Company.csv, for example, becomes frxDB_Company=SheetList.frxDB_Company.csv.
QStringList sampleDatasets(const QString& name)
{
    QStringList arguments;
    for (const QString& file : QDir(samplesDir()).entryList({name + QStringLiteral(".*.csv")}))
        arguments << QStringLiteral("--dataset") << file.section(u'.', 1, 1) + u'=' + file;
    return arguments;
}

} // namespace

TEST(PelmoraReportCommandTest, renders_every_sample_to_pdf_xlsx_and_jpeg)
{
    QTemporaryDir dir;
    for (const QString& name :
         {QStringLiteral("SheetList"), QStringLiteral("ProcessSheet"), QStringLiteral("Quotation")}) {
        for (const QString& suffix : {QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("jpg")}) {
            const QString out = dir.filePath(name + u'.' + suffix);
            const ProgramRun run = runReport(QStringList{QStringLiteral("render"), name + QStringLiteral(".fr3")}
                                             << sampleDatasets(name) << QStringLiteral("--out") << out);
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            // The program lists each written file on its own line; every listed file must exist
            // with content.
            const QStringList written = run.out.split(u'\n', Qt::SkipEmptyParts);
            ASSERT_FALSE(written.isEmpty());
            for (const QString& file : written)
                EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
        }
    }
    // Page 1 of the quotation PDF must show the fixed heading, the total 296.98 and 18.0%.
    const QString quotation = pdfText(pdfWords(dir.filePath(QStringLiteral("Quotation.pdf"))), 1);
    EXPECT_TRUE(quotation.contains(QStringLiteral("材料费用小计"))) << quotation.toStdString();
    EXPECT_TRUE(quotation.contains(QStringLiteral("296.98"))) << "243.20 + 37.13 + 10.80 + 5.85";
    EXPECT_TRUE(quotation.contains(QStringLiteral("18.0%")));
}

TEST(PelmoraReportCommandTest, explains_what_is_missing_with_an_error_exit)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.pdf"));
    // Each case gives the arguments, the expected exit code and a text standard error must
    // contain. Code 1 is for a missing report, dataset, file or column. Code 2 is for wrong usage:
    // no --out, an unsupported suffix or an unknown command.
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* mention;
    } cases[] = {
        {{"render", "NoSuch.fr3", "--out", out}, 1, "NoSuch.fr3"},
        {QStringList{"render", "SheetList.fr3", "--dataset", "frxDB_Company=SheetList.frxDB_Company.csv", "--out", out},
         1, "frxDB_List"},
        {{"render", "SheetList.fr3", "--dataset", "frxDB_List=missing.csv", "--out", out}, 1, "missing.csv"},
        {{"render", "SheetList.fr3", "--dataset", "frxDB_List=SheetList.frxDB_Company.csv", "--dataset",
          "frxDB_Company=SheetList.frxDB_Company.csv", "--out", out},
         1,
         "cTempleteNo"},
        {{"render", "SheetList.fr3"}, 2, "--out"},
        {{"render", "SheetList.fr3", "--out", dir.filePath(QStringLiteral("x.doc"))}, 2, ".pdf"},
        {{"explode", "SheetList.fr3"}, 2, "explode"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runReport(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.mention))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out)) << "nothing is written on failure";
}

TEST(PelmoraReportCommandTest, reads_sql_datasets_with_the_password_kept_off_the_command_line)
{
    // A fresh database holds two KmList rows; their amounts 10.5 and 2.25 add up to the 12.75 the
    // PDF must show, and the rows give the count of 2.
    TestDatabase server(QStringLiteral("reportcli"));
    const QString database = server.createDatabase();
    QSqlQuery q(server.connection(database));
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE KmList (cTempleteNo VARCHAR(20), cStyleNo VARCHAR(20), "
                                      "cStyleName VARCHAR(50), cCustomerName VARCHAR(50), iQty INT, "
                                      "dAmount DECIMAL(18,4)) DEFAULT CHARSET=utf8mb4")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO KmList VALUES ('GY1','S1','羽绒服','甲',3,10.5000),"
                                      "('GY2','S2','背包','乙',4,2.2500)")));
    // Socket, user and password come from the test environment's database server.
    const TestEnvironment::DbServer db = TestEnvironment::dbServer();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sql.pdf"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password reaches the program only through the environment; the argument list below
    // carries socket, user and database but no password.
    environment.insert(QStringLiteral("PELMORA_DB_PASSWORD"), db.password);
    const ProgramRun run = runReport(
        {QStringLiteral("render"), QStringLiteral("SheetList.fr3"), QStringLiteral("--sql"),
         QStringLiteral("frxDB_List=SELECT * FROM KmList ORDER BY cTempleteNo"), QStringLiteral("--dataset"),
         QStringLiteral("frxDB_Company=SheetList.frxDB_Company.csv"), QStringLiteral("--socket"), db.socket,
         QStringLiteral("--user"), db.user, QStringLiteral("--database"), database, QStringLiteral("--out"), out},
        environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdfText(pdfWords(out), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("羽绒服")));
    EXPECT_TRUE(text.contains(QStringLiteral("合计：2 条")));
    EXPECT_TRUE(text.contains(QStringLiteral("12.75")));

    const ProgramRun bad = runReport({QStringLiteral("render"), QStringLiteral("SheetList.fr3"),
                                      QStringLiteral("--sql"), QStringLiteral("frxDB_List=SELECT nosuch FROM KmList"),
                                      QStringLiteral("--socket"), db.socket, QStringLiteral("--user"), db.user,
                                      QStringLiteral("--database"), database, QStringLiteral("--out"), out},
                                     environment);
    // A query naming an unknown column fails with exit code 1, and the error names the dataset.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("frxDB_List"))) << bad.err.toStdString();
}
