#pragma once

// Registers the purchase return window under the name the navigation opens.
void registerCgthWindows();
