#pragma once

// The stand-alone busy window that brackets long operations.

// Starts Assistant/Other/BusyPane and returns at once. A missing program is
// ignored: the operation it brackets goes on. `unused` is kept for callers
// that pass a flag.
void ShowWaitWindow(bool unused = false);

// Ends every running BusyPane of this user. Call it also when the work failed.
void CloseWaitWindow();
