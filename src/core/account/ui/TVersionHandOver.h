#pragma once

class QWidget;

// The version check of the main window's creation with its consequences: on a
// newer release the update client is started with this process's id and path
// (after telling the user), or the user is told that it is missing. Returns
// false when the program must end instead of showing the login.
namespace TVersionHandOver {
bool Run(QWidget* parent);
}
