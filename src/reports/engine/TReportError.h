#pragma once

// The codes of the report engine's failures (Result/Status code()), grouped by
// what went wrong: files and exports, the template's format version, its
// content, its band structure, the data it needs, expressions, datasets.
enum class TReportError
{
    NotFound = 1,
    CannotRead = 2,
    CannotWrite = 3,
    NoPages = 4,
    UnknownExportType = 5,
    NotXml = 6,
    ForeignTemplate = 7,

    NoFormatVersion = 10,
    NewerFormatVersion = 11,
    NoUpgradeStep = 12,

    UnknownProperty = 20,
    BadPropertyValue = 21,
    UnexpectedElement = 22,
    BadEmbeddedPicture = 23,

    MisplacedBand = 30,

    MissingDataset = 40,
    MissingField = 41,
    BadAggregate = 42,

    BadExpression = 50,

    BadCsv = 60,
    QueryFailed = 61,
    NotAQuery = 62,
};
