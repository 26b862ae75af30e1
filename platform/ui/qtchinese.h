#pragma once

#include <QString>

class QFileDialog;

namespace ui {

// Makes Qt's own windows speak Chinese: the standard buttons, the file, folder, print
// and page set-up dialogs, the calendar pop-up and the editors' context menus.
// Loads Qt's Chinese translations from Qt's translations folder (Debian's
// qt6-translations-l10n) and the few words of the file dialogs they lack, makes
// Chinese (China) the default locale, and gives Qt an icon theme that has the file
// dialogs' toolbar icons when the desktop's has none.
// False when the translations are not installed: Qt's windows then stay in English.
bool useChineseForQt();

// Shows a file dialog's sizes and dates in the default locale's words. Qt writes them
// in the system locale, which on a machine set up without Chinese is English
// ("13 Dec 2026 16:20:04", cut off in its column).
void useChineseFileColumns(QFileDialog& dialog);
// A file's size as the file dialog shows it: "16.00 KB", "1.55 MB".
QString fileSizeText(qint64 bytes);

// Gives a file dialog the room its texts need: the toolbar's icons shown whatever the
// skin pads buttons with, the places pane wide enough for its names, the size and type
// columns for their values.
void fitFileDialog(QFileDialog& dialog);

} // namespace ui
