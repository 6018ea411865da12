#pragma once

// Refusals of the list commands, told apart by the frames (the codes of Status and
// Result); database failures keep the data layer's codes.
enum class TListError : int
{
    Vanished = 93001, // the record was deleted meanwhile
    Audited,          // the record is audited (locked)
    NotAudited,       // un-audit of a record that is not audited
    SameState,        // the state already has the chosen value
    NotFinished,      // the process state is not "finished"
    NoPatternFile,    // the sheet has no pattern or grading file
    FileAudited,      // the sheet's pattern file is audited
    VersionTaken,     // the file has a history version of the chosen progress version
    HasBackup,        // the file's current content has its backup already
};
