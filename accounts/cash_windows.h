#pragma once

// Registers the cash and bank journal under the name the navigation opens.
void registerCashWindows();
