#pragma once

// Registers the goods receipt window and its line dialogs under the names the
// navigation opens.
void registerCgrkWindows();
