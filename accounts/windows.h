#pragma once

// Registers the accounts windows under the names the navigation opens.
void registerAccountsWindows();
