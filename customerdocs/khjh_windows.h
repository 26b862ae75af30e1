#pragma once

// Registers the goods-loan windows by class name, for the navigation.
void registerKhjhWindows();
