#pragma once

#include "base/Result.h"

#include <QStringList>

class TReport;

// The command line of pelmora-report: what to do with which template and data.
struct TReportCommand
{
    QString action; // render | preview | design
    QString templatePath;
    QStringList csvDatasets; // NAME=FILE.csv
    QStringList sqlDatasets; // NAME=QUERY
    QString outPath;
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString socket;
    QString user;
    QString database;
    QString passwordFile;

    static Result<TReportCommand> parse(const QStringList& arguments);
    static QString usage();

    // Loads the template and registers every dataset named on the command line.
    Status loadInto(TReport& report) const;
};
