#pragma once

// Refusals of the file store and its history, told apart by the forms (the codes of
// Status and Result); database failures keep the data layer's codes.
enum class TFileRefusal : int
{
    Vanished = 94001,   // the file or the chosen copy no longer exists
    Audited,            // the file is locked by audit
    Stale,              // the file changed since the user read it
    EmptyContent,       // the stored content is empty (NULL)
    BadName,            // a stored name is not a plain file name
    OthersRecord,       // the record belongs to someone else and the user lacks the right
    GradingFromPattern, // a grading file cannot be restored from a pattern copy
    NoProgressVersion,  // the file has no progress version yet
    HasBackup,          // a copy of this state exists already
    SameAsCurrent,      // the chosen copy holds the current content
    GradingBackup,      // the pattern copy made when grading started cannot be deleted
    NameTaken,          // another stored file of the kind has that name
};
