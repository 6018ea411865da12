#pragma once

class QString;
class Status;

// Which command met a refusal: an audit lock reads differently for a deletion.
enum class TFileCommand
{
    Change,
    Delete
};

// The message for a refusal of the file store (TFileRefusal); empty for another failure,
// whose own message the caller shows as an error.
QString FileRefusalText(const Status& status, TFileCommand command = TFileCommand::Change);
