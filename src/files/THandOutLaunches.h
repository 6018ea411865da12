#pragma once

#include "files/IProgramGateway.h"

#include <QByteArray>
#include <QString>

// What the drawing program is to open.
struct TDrawingRequest
{
    QString DrawingMid; // "NewProductStylePic" for a new style picture in design mode
    QString Role;       // cFileType; "ProductStyle" in design mode
    QString OwnerMid;   // the owning record; in design mode a fixed word takes its place
    bool DesignMode = false;
};

// The secret payloads of the Orlan programs and the drawing program (credentials
// inside), built by the programs' side of the files module from the session.
class IHandOverPayloads
{
public:
    virtual ~IHandOverPayloads() = default;
    // The Orlan parameter text for `command` ("New", "Edit", "View", "OpenDrawWithMark",
    // "NewTemplate", "EditTemplate", "Print") with its comma-separated arguments.
    virtual QByteArray OrlanText(const QString& command, const QString& arguments) const = 0;
    // The twelve drawing fields.
    virtual QByteArray DrawingFields(const TDrawingRequest& request) const = 0;
};

// The starts of the programs stored files are handed to. Paths are absolute, inside
// the installation.
namespace HandOutLaunch {
enum class TOrlanProgram
{
    PatternCad,
    Marker
};
// The marker program for ".men", the pattern CAD for anything else.
TOrlanProgram OrlanProgramFor(const QString& extension);
QString OrlanProgramPath(TOrlanProgram program);
QString TesselPath();
QString DrawingProgramPath();
QString SheetViewerPath();
// True for an existing regular file the user may execute.
bool IsProgram(const QString& path);

// An Orlan program, maximised; a running instance whose window title starts with
// "CAD -" or "MARK -" gets the text instead.
TProgramLaunch Orlan(TOrlanProgram program, const QByteArray& parameterText);
// The Tessel CAD on a local file: "/QUIT" and the path.
TProgramLaunch Tessel(const QString& localPath, bool maximized);
// The drawing program (or the design drawing program at `program`), maximised.
TProgramLaunch Drawing(const QString& program, const QByteArray& fields);
// The sheet viewer on a process sheet; a running viewer titled "板单信息查看器" gets
// the key instead.
TProgramLaunch SheetViewer(const QString& sheetMid);
// Any program with plain arguments.
TProgramLaunch Program(const QString& program, const QStringList& arguments = {});
} // namespace HandOutLaunch
