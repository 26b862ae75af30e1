#pragma once

// Registers the sales document query under the name the main window and the customer
// return window open it by.
void registerXsdjcxWindows();
