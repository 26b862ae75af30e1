#pragma once

namespace ui {

// Makes Qt's own windows speak Chinese: the standard buttons, the file, folder, print
// and page set-up dialogs, the calendar pop-up and the editors' context menus.
// Loads Qt's Chinese translations from Qt's translations folder (Debian's
// qt6-translations-l10n) and makes Chinese (China) the default locale.
// False when the translations are not installed: Qt's windows then stay in English.
bool useChineseForQt();

} // namespace ui
