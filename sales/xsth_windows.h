#pragma once

// Registers the customer return window and its dialogs.
void registerXsthWindows();
