#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TModuleContext;

// The stored-file commands of the record lists: editing a file in its program, making a
// new one, opening pattern files in the marker program. Provided by the files module.
class IStoredFileCommands
{
public:
    static constexpr const char* ServiceKey = "StoredFileCommands";
    virtual ~IStoredFileCommands() = default;

    // Edits the focused file (`selectedMids`: the selected rows' keys, the focused one
    // first; empty when there is no focused row) in its program.
    virtual void EditStoredFile(TModuleContext& context, QWidget* parent, const QStringList& selectedMids,
                                bool designMode, bool asTemplate) = 0;
    // Makes a new file of `extensionOrKind` (".enc", ".vsf", …, or a drawing kind "Spec" /
    // "WorkUp") for the process sheet `sheetMid` (may be empty). Returns the key of the
    // stored row it made, empty when none was made (or the program makes it).
    virtual QString NewStoredFile(TModuleContext& context, QWidget* parent, const QString& extensionOrKind,
                                  const QString& sheetMid, bool designMode) = 0;
    // Opens the chosen pattern files together in the marker program.
    virtual void OpenWithMarker(TModuleContext& context, QWidget* parent, const QStringList& mids) = 0;
    // Starts the program of an enabled marker file type.
    virtual void OpenMarkerProgram(TModuleContext& context, QWidget* parent) = 0;
    // Shows a process sheet in the sheet viewer beside the CAD.
    virtual void ShowSheetViewer(TModuleContext& context, QWidget* parent, const QString& sheetMid) = 0;
};
