#pragma once

// Ending the program from inside a window (a dismissed login). The request is kept,
// so that start-up code that has not reached the message loop yet can see it too.
void terminateApplication();
bool applicationTerminated();
// Tests start each case with no pending request.
void resetApplicationTermination();
