#pragma once

// Registers the barcode label window by class name.
void registerLabelWindows();
