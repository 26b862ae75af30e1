#pragma once

// Registers the purchase and return query and its advanced search by class name.
void registerJthcxWindows();
