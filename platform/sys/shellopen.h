#pragma once
#include <QString>
#include <functional>

namespace sys {

// Opens a file, folder or web address with the desktop's handler.
// Tests replace the opener to see what would have been opened.
bool shellOpen(const QString& pathOrUrl);
void setShellOpener(std::function<bool(const QString&)> opener);

} // namespace sys
