#pragma once

// Registers the supplier and customer windows by class name (lists, add and modify
// dialogs, types, searches, short code, copy).
void registerPartyWindows();
