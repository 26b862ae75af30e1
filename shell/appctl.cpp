#include "shell/appctl.h"

#include <QCoreApplication>

static bool s_terminated = false;

void terminateApplication()
{
    s_terminated = true;
    // Leaves every running event loop, the nested ones of modal windows included.
    QCoreApplication::exit(0);
}

bool applicationTerminated() { return s_terminated; }
void resetApplicationTermination() { s_terminated = false; }
