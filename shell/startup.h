#pragma once
#include <QFont>

// The program's start: one instance per session, the splash, the main window and
// the data module, then the message loop. Returns the process exit code.
int runProgram(int argc, char** argv);

// Creates the shared data module and connects the data file; a file that is missing
// or unreadable shows the generic error box and the program goes on unconnected.
bool startDataModule();

// The font every window is drawn in, set at start-up: the windows' sizes are made for
// the widths of their texts in it.
QFont programFont();
