#pragma once

// Registers the expense and income register, the financial statements and the fixed
// assets under the names the navigation opens.
void registerFyjsrWindows();
