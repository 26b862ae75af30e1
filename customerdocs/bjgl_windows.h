#pragma once

// Registers the quotation window by class name, for the navigation.
void registerBjglWindows();
