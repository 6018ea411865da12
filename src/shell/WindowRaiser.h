#pragma once

// Restores and raises this application's active window: its modal dialog
// when one is open, else its main (first visible top-level) window. Answers a
// second start of the program.
void RaiseActiveWindow();
