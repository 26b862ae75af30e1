#pragma once
#include <QString>

class QAbstractFileIconProvider;

namespace ui {

// True when a file dialog may list `folder`: it exists, can be read, and does not lie on
// one of the kernel's own file systems (proc, sys and the like), whose files stand for
// the kernel's state and may block whoever reads them, and whose folders hold thousands.
bool folderListsSafely(const QString& folder);

// The folder a file dialog opens at for `wanted` (a folder or a file in it): that one
// when it lists safely, else the user's home folder.
QString safeDialogFolder(const QString& wanted);

// Drops the folders Qt's file dialogs remember in the user's settings (the last one
// visited, the history) that do not list safely: a dialog would open there.
void forgetUnsafeDialogFolders();

// An icon provider for file dialogs that tells a file's kind by its name only: Qt's
// own reads a file whose name says nothing to guess its kind.
QAbstractFileIconProvider* nameOnlyIconProvider();

} // namespace ui
