#pragma once

// Codes of the failures the database layer detects itself. A failure the server reports
// keeps the server's error number as its code (DbErrorMessage::ServerError names the ones
// callers react to); these start far above every server and client number.
enum class TDbError : int
{
    NotConnected = 90001, // the connection is not open
    UnexpectedRowCount,   // a write changed another number of rows than expected
    BadIdentifier,        // a table or procedure name not in the fixed list
    NotFound,             // the record or table does not exist (any more)
    Refused,              // the server or the layer refused without a more precise reason
    UnknownColumn,        // a column name not in the list a statement may use
    NoRows,               // a statement that should return rows returned none
    Busy,                 // a lock held by another client did not come free in time
};
