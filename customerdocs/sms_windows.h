#pragma once

// Registers the SMS windows by class name.
void registerSmsWindows();
