#pragma once

// Registers the loss and overflow window with the navigation.
void registerBsbyWindows();
