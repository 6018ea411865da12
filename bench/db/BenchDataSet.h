#pragma once

#include "db/schema/SchemaInstaller.h"

class TDMSystem;

// The data set of the database and list benchmarks on the private server, in databases
// named pb_*: 100,000 process sheets made by 50 users over three years, 10,000 stored
// files with 100 history copies each (1,000,000 history rows), product pictures for every
// other sheet (two for every tenth) and style and work-up drawings. Generated once with the
// server's sequence tables and kept between runs; PELMORA_BENCH_REBUILD=1 rebuilds it.
namespace BenchDataSet {

inline const SchemaNames Names{QStringLiteral("pb_smart"), QStringLiteral("pb_pic"), QStringLiteral("pb_web")};
constexpr int Sheets = 100000;
constexpr int Files = 10000;
constexpr int HistoryPerFile = 100;

// Creates what is missing and connects `dm` (user and password of PELMORA_DB_*) to the set.
bool Prepare(TDMSystem& dm);

} // namespace BenchDataSet
