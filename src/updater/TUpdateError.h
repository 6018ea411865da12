#pragma once

// The codes of the update steps' failures (Result/Status code()).
enum class TUpdateError
{
    TransportError = 1, // sending or receiving failed
    Unreachable = 2,    // no connection to the server
    ProtocolError = 3,  // the peer sent something the protocol does not allow
    FileError = 4,      // a file or folder could not be read, written or moved
    Cancelled = 5,
    TimedOut = 6,   // the peer stopped answering
    BadPackage = 7, // a package that does not verify
    BadManifest = 8,
    BadInventory = 9,
    BadKey = 10,
    ArchiverFailed = 11, // 7zz
    NoRelease = 12,      // server: nothing published, or no such release or package
    NoPackage = 13,      // the server sent an empty transfer
    ProgramRunning = 14, // the main program did not end
};
