#pragma once

// The program's start: one instance per session, the splash, the main window and
// the data module, then the message loop. Returns the process exit code.
int runProgram(int argc, char** argv);
