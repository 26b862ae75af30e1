#pragma once

// Registers the express waybill windows by class name, for the navigation and the
// sales document query.
void registerKdddyWindows();
